/*
 * Gives three kinds of source the same reading rule: a span in memory, a file opened by its path,
 * and a file that is already open. Each Read tests the range with Inside before it allocates or
 * copies, and turns trouble into a message that names the file. ReadFileBytes and
 * ReadFileBytesIfPresent are shortcuts over FileWadSource for callers that want everything at
 * once.
 */
#include "core/wad_source.h"

#include "core/failure.h"

namespace core {
namespace {

Failure Refused(const std::string& path, const platform::ReadRefusal& refusal) {
  return Failure::Message("cannot " + refusal.action + " " + path + ": " + refusal.reason);
}

Failure PastTheEnd(const std::string& path, uint64_t offset, uint64_t size) {
  return Failure::Message("cannot read " + path + ": " + std::to_string(size) + " bytes at " +
                          std::to_string(offset) + " lie past its end");
}

// Wrapped in a Failure so that the wording comes from DescribeFailure, as for other failures that
// carry an error number.
std::string DescribeErrorNumber(int errorNumber) {
  return DescribeFailure(Failure(errorNumber));
}

}  // namespace

Result<std::vector<uint8_t>> MemoryWadSource::Read(uint64_t offset, uint64_t size) const {
  // The check has to come before subspan, which is undefined for a range outside the span.
  if (!Inside(offset, size, bytes_.size())) return PastTheEnd("the file", offset, size);
  std::span<const uint8_t> part = bytes_.subspan(offset, size);
  // A copy, so the result may outlive the caller's bytes.
  return std::vector<uint8_t>(part.begin(), part.end());
}

Result<FileWadSource> FileWadSource::Open(const std::string& path) {
  FileWadSource source(path);
  if (auto refusal = source.file_.Open(path)) return Refused(path, *refusal);
  return source;
}

Result<std::vector<uint8_t>> FileWadSource::Read(uint64_t offset, uint64_t size) const {
  // Checked before the allocation below, so a size taken from damaged data cannot ask for more
  // memory than the file is long.
  if (!Inside(offset, size, file_.size())) return PastTheEnd(path_, offset, size);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (auto refusal = file_.ReadAt(offset, bytes)) return Refused(path_, *refusal);
  return bytes;
}

// The length measured here becomes size_, which bounds each later Read and is what
// RequireUnchangedSize compares with.
Result<OpenFileWadSource> OpenFileWadSource::Over(platform::FileId file, std::string path) {
  uint64_t size = 0;
  platform::TransferResult measured = platform::MeasureLength(file, &size);
  if (measured.errorNumber != 0) {
    return Failure::Message("cannot measure " + path + ": " +
                            DescribeErrorNumber(measured.errorNumber));
  }
  return OpenFileWadSource(file, std::move(path), size);
}

Result<std::vector<uint8_t>> OpenFileWadSource::Read(uint64_t offset, uint64_t size) const {
  if (!Inside(offset, size, size_)) return PastTheEnd(path_, offset, size);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  platform::TransferResult got = platform::ReadAt(file_, offset, bytes.data(), bytes.size());
  if (got.errorNumber != 0) {
    return Failure::Message("cannot read " + path_ + ": " + DescribeErrorNumber(got.errorNumber));
  }
  // Inside tested the range against the length measured in Over, so a file cut since then can pass
  // it and still deliver fewer bytes, with no error number.
  if (got.count != bytes.size()) {
    return Failure::Message("cannot read " + path_ + ": it has become shorter since it was opened");
  }
  return bytes;
}

// Compares lengths, not contents. A length that cannot be measured is a failure as well, since
// nothing is then known, and both messages end with `written`.
Result<void> OpenFileWadSource::RequireUnchangedSize(const std::string& written) const {
  uint64_t now = 0;
  platform::TransferResult measured = platform::MeasureLength(file_, &now);
  if (measured.errorNumber != 0) {
    return Failure::Message("cannot measure " + path_ + ": " +
                            DescribeErrorNumber(measured.errorNumber) + "; " + written);
  }
  if (now != size_) {
    return Failure::Message(path_ + " changed from " + std::to_string(size_) + " to " +
                            std::to_string(now) + " bytes since it was checked; " + written);
  }
  return {};
}

Result<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
  Result<FileWadSource> file = FileWadSource::Open(path);
  if (!file) return std::move(file).failure();
  return file->Read(0, file->size());
}

// An absent file is a success that holds nullopt; a file that is present but cannot be read stays
// a failure, so callers can tell the two apart.
Result<std::optional<std::vector<uint8_t>>> ReadFileBytesIfPresent(const std::string& path) {
  if (!platform::Exists(path)) return std::optional<std::vector<uint8_t>>();
  Result<std::vector<uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) return std::move(bytes).failure();
  return std::optional<std::vector<uint8_t>>(std::move(bytes).value());
}

}  // namespace core
