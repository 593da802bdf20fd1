#include "platform/temporary_name.h"

namespace platform {

std::string TemporaryNameBeside(const std::string& path, std::string_view separators,
                                uint64_t processId, int attempt) {
  const size_t slash = path.find_last_of(separators);
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, nameStart) + "." + path.substr(nameStart) + "." +
         std::to_string(processId) + "-" + std::to_string(attempt) + ".tmp";
}

}  // namespace platform
