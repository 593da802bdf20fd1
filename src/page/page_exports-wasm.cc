#include <emscripten/emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE int t2_probe() {
  return 42;
}
