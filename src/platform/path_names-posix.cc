/*
 * Passes the bytes through unchanged both ways, since POSIX paths are narrow strings.
 */
#include "platform/path_names.h"

namespace platform {

std::filesystem::path PathOfName(const std::string& name) {
  return std::filesystem::path(name);
}

std::string NameOfPath(const std::filesystem::path& path) {
  return path.string();
}

}  // namespace platform
