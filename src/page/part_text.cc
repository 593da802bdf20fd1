/*
 * Builds the text of one pick as source range, equals sign and target, and joins it to the map
 * text already there.
 */
#include "page/part_text.h"

#include "platform/ascii.h"

namespace page {
namespace {

std::string Range(int first, int last) {
  std::string text = std::to_string(first);
  // Equal ends collapse to one number, so 4 and 4 give 4, while 127 and 112 keep their order as
  // 127:112.
  if (last != first) text.append(":").append(std::to_string(last));
  return text;
}

std::string Color(const core::Palette& palette, int index) {
  // Three bytes make a colour, so index 2 reads bytes 6 to 8; the index must lie inside the
  // palette.
  size_t at = static_cast<size_t>(index) * 3;
  std::string text = "[";
  text.append(std::to_string(palette[at])).append(",");
  text.append(std::to_string(palette[at + 1])).append(",");
  return text.append(std::to_string(palette[at + 2])).append("]");
}

std::string Target(const PalettePick& pick, const core::Palette& palette) {
  if (!pick.gradient) return Range(pick.a, pick.b);
  std::string text = Color(palette, pick.a);
  if (pick.b != pick.a) text.append(":").append(Color(palette, pick.b));
  return text;
}

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (!platform::IsBlank(c)) return false;
  return true;
}

}  // namespace

std::string AppendPick(std::string_view map, const PalettePick& pick,
                       const core::Palette& palette) {
  std::string part = Range(pick.first, pick.last);
  part.append("=").append(Target(pick, palette));
  // A map of blanks alone is dropped, so that no separator precedes the first part.
  if (IsBlank(map)) return part;
  return std::string(map).append(", ").append(part);
}

}  // namespace page
