// What each host's terminal file gives the shared console code: its screen
// device and a plain write to standard output.
#pragma once

#include <string_view>

#include "platform/terminal.h"

namespace platform::detail {

ConsoleDevice& ScreenConsoleDevice();
void WriteStandardOutput(std::string_view bytes);

}  // namespace platform::detail
