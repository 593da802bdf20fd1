// The one text item of a typed answer line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace support {

// The single text item of a typed line; nullopt when anything but the end of
// the line follows the item, and the line must be typed anew.
std::optional<std::string> ExtractAnswerItem(std::string_view line);

}  // namespace support
