// Waiting for one key of a single-key question.
#pragma once

#include "platform/keyboard_keys.h"

namespace tool {

// Waits for exactly one key. Keys typed ahead answer first. With redirected
// input each wait takes the next byte; when none is left the run ends quietly.
platform::Key WaitKey();

}  // namespace tool
