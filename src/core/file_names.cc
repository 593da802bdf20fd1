#include "core/file_names.h"

#include <filesystem>

namespace table {

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string TablePathFor(const std::string& tablePath, const std::string& wadPath) {
  if (!tablePath.empty()) return tablePath;
  return (std::filesystem::path(wadPath).parent_path() / "play.dat").string();
}

}  // namespace table
