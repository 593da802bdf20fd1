/*
 * Splits paths with std::filesystem, converting text to a path and back through the platform's
 * functions.
 */
#include "core/file_names.h"

#include <filesystem>

#include "platform/path_names.h"

namespace core {

std::string FileNameOf(const std::string& path) {
  return platform::NameOfPath(platform::PathOfName(path).filename());
}

std::string StemOf(const std::string& path) {
  return platform::NameOfPath(platform::PathOfName(path).stem());
}

std::string TablePathFor(const std::string& tablePath, const std::string& wadPath) {
  if (!tablePath.empty()) return tablePath;
  // A bare "game.wad" has an empty parent, which gives plain "play.dat".
  return platform::NameOfPath(platform::PathOfName(wadPath).parent_path() / "play.dat");
}

}  // namespace core
