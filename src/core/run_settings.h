#pragma once

#include <cstdint>

namespace core {

// The run's choices. One instance lives for the whole run; the options step
// fills it and the pass only reads it.
struct RunSettings {
  int16_t color = 4;
  int16_t wholeBody = 0;
  int16_t restore = 0;
  int16_t camouflage = 0;
};

}  // namespace core
