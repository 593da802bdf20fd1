/*
 * Converts between UTF-8 names and UTF-16 paths, because the library's native path here is wide.
 */
#include "platform/path_names.h"
#include "platform/utf16-win32.h"

namespace platform {

std::filesystem::path PathOfName(const std::string& name) {
  return std::filesystem::path(win32::Utf16From(name));
}

std::string NameOfPath(const std::filesystem::path& path) {
  return win32::Utf8From(path.native());
}

}  // namespace platform
