#include "core/base_offset.h"

#include "core/input_error.h"
#include "core/release.h"
#include "platform/ascii.h"

namespace table {
using platform::EqualIgnoringAsciiCase;

BaseChoice ChooseBaseOffset(std::string_view fileName, uint64_t length,
                            std::optional<int32_t> override) {
  if (override) return {*override, "given with --base"};
  if (EqualIgnoringAsciiCase(fileName, "doom.wad")) {
    auto release = tool::DoomReleaseForLength(length);
    if (!release) {
      throw InputError(std::string(fileName) + " is " + std::to_string(length) +
                       " bytes long, which is none of the DOOM releases tintor2 recognises "
                       "(10396254, 10399316, 11159840); give --base N to build anyway");
    }
    return {release->baseOffset, std::string(release->foundLine)};
  }
  if (EqualIgnoringAsciiCase(fileName, "doom2.wad")) {
    return {tool::Doom2Release().baseOffset, std::string(tool::Doom2Release().foundLine)};
  }
  throw InputError(
      "tintor2 only patches files named doom.wad or doom2.wad, so the base offset of " +
      std::string(fileName) + " is unknown; give --base N");
}

}  // namespace table
