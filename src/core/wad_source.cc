#include "core/wad_source.h"

#include "core/failure.h"
#include "core/input_error.h"

namespace table {
namespace {

InputError Refused(const std::string& path, const platform::ReadRefusal& refusal) {
  return InputError("cannot " + refusal.action + " " + path + ": " + refusal.reason);
}

InputError PastTheEnd(const std::string& path, uint64_t offset, uint64_t size) {
  return InputError("cannot read " + path + ": " + std::to_string(size) + " bytes at " +
                    std::to_string(offset) + " lie past its end");
}

}  // namespace

std::vector<uint8_t> MemoryWadSource::Read(uint64_t offset, uint64_t size) const {
  if (!Inside(offset, size, bytes_.size())) throw PastTheEnd("the file", offset, size);
  std::span<const uint8_t> part = bytes_.subspan(offset, size);
  return std::vector<uint8_t>(part.begin(), part.end());
}

FileWadSource::FileWadSource(const std::string& path) : path_(path) {
  if (auto refusal = file_.Open(path)) throw Refused(path, *refusal);
}

std::vector<uint8_t> FileWadSource::Read(uint64_t offset, uint64_t size) const {
  if (!Inside(offset, size, file_.size())) throw PastTheEnd(path_, offset, size);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (auto refusal = file_.ReadAt(offset, bytes)) throw Refused(path_, *refusal);
  return bytes;
}

OpenFileWadSource::OpenFileWadSource(platform::FileId file, std::string path)
    : file_(file), path_(std::move(path)) {
  platform::TransferResult measured = platform::MeasureLength(file_, &size_);
  if (measured.errorNumber != 0) {
    throw InputError("cannot measure " + path_ + ": " +
                     support::DescribeError(measured.errorNumber));
  }
}

std::vector<uint8_t> OpenFileWadSource::Read(uint64_t offset, uint64_t size) const {
  if (!Inside(offset, size, size_)) throw PastTheEnd(path_, offset, size);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  platform::TransferResult got = platform::ReadAt(file_, offset, bytes.data(), bytes.size());
  if (got.errorNumber != 0) {
    throw InputError("cannot read " + path_ + ": " + support::DescribeError(got.errorNumber));
  }
  if (got.count != bytes.size()) {
    throw InputError("cannot read " + path_ + ": it has become shorter since it was opened");
  }
  return bytes;
}

void OpenFileWadSource::RequireUnchangedSize(const std::string& written) const {
  uint64_t now = 0;
  platform::TransferResult measured = platform::MeasureLength(file_, &now);
  if (measured.errorNumber != 0) {
    throw InputError("cannot measure " + path_ + ": " +
                     support::DescribeError(measured.errorNumber) + "; " + written);
  }
  if (now != size_) {
    throw InputError(path_ + " changed from " + std::to_string(size_) + " to " +
                     std::to_string(now) + " bytes since it was checked; " + written);
  }
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  FileWadSource file(path);
  return file.Read(0, file.size());
}

std::optional<std::vector<uint8_t>> ReadFileBytesIfPresent(const std::string& path) {
  if (!platform::Exists(path)) return std::nullopt;
  return ReadFileBytes(path);
}

}  // namespace table
