/*
 * Takes the device and inode numbers from stat, which follows links; a failed stat gives no
 * identity.
 */
#include <sys/stat.h>

#include "platform/file_identity.h"

namespace platform {

std::optional<FileIdentity> IdentityOf(const std::string& name) {
  struct stat info;
  if (stat(name.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

}  // namespace platform
