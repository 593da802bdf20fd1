// Preloaded into an apply run to change its game data file between the check
// and the writes, every time: when the run opens its table after the game
// data file (the last file it opens before it writes), the file named by
// TINTOR2_CHANGED_WAD is replaced by the file TINTOR2_REPLACE_WITH names,
// or cut to TINTOR2_TRUNCATE_TO bytes, as another program would do it
// meanwhile.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "open_interposer.h"

namespace {

const char* NameOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? path : slash + 1;
}

// Once the run has opened the game data file, its next open of the table is
// the one that reads the table for the check.
void ChangeWadOnce(const char* path) {
  static bool wadOpened = false;
  static bool changed = false;
  const char* wad = std::getenv("TINTOR2_CHANGED_WAD");
  if (changed || wad == nullptr) return;
  if (std::strcmp(NameOf(path), NameOf(wad)) == 0) wadOpened = true;
  if (!wadOpened || std::strcmp(NameOf(path), "play.dat") != 0) return;
  changed = true;
  if (const char* replacement = std::getenv("TINTOR2_REPLACE_WITH")) rename(replacement, wad);
  if (const char* length = std::getenv("TINTOR2_TRUNCATE_TO")) {
    if (truncate(wad, static_cast<off_t>(std::strtoll(length, nullptr, 10))) != 0) std::abort();
  }
}

using FopenFunction = FILE* (*)(const char*, const char*);

FILE* FopenVia(const char* symbol, const char* path, const char* mode) {
  auto real = reinterpret_cast<FopenFunction>(dlsym(RTLD_NEXT, symbol));
  ChangeWadOnce(path);
  return real(path, mode);
}

}  // namespace

void BeforeOpen(const char* path, int /*flags*/) {
  ChangeWadOnce(path);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" FILE* fopen(const char* path, const char* mode) {
  return FopenVia("fopen", path, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" FILE* fopen64(const char* path, const char* mode) {
  return FopenVia("fopen64", path, mode);
}
