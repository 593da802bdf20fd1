#include "core/wad_source.h"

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

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  FileWadSource file(path);
  return file.Read(0, file.size());
}

std::optional<std::vector<uint8_t>> ReadFileBytesIfPresent(const std::string& path) {
  if (!platform::Exists(path)) return std::nullopt;
  return ReadFileBytes(path);
}

}  // namespace table
