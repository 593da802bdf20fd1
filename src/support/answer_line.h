// Reading one typed answer after "? ": the line editor on a terminal, the
// bytes of a redirected input otherwise, and "Redo from start" until the line
// holds one text item.
#pragma once

#include <string>

namespace support {

std::string ReadAnswerLine();

}  // namespace support
