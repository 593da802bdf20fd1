// Waiting for one key of a single-key question.
#pragma once

#include <string>

namespace tool {

// One character for an ordinary key; NUL and the scan code for a special key.
using KeyText = std::string;

// Waits for exactly one key. Keys typed ahead answer first. With redirected
// input each wait takes the next byte; when none is left the run ends quietly.
KeyText WaitKey();

}  // namespace tool
