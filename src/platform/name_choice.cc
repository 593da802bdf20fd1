/*
 * Picks a directory entry for a name in one pass: an exact match returns at once, while matches
 * differing in case compete for the smallest.
 */
#include "platform/name_choice.h"

#include <algorithm>

#include "platform/ascii.h"

namespace platform {

std::string ChooseEntry(std::string_view name, const std::vector<std::string>& entries) {
  const std::string* chosen = nullptr;
  for (const std::string& entry : entries) {
    if (entry == name) return entry;
    if (EqualIgnoringAsciiCase(entry, name) && (chosen == nullptr || entry < *chosen)) {
      chosen = &entry;
    }
  }
  return chosen != nullptr ? *chosen : std::string(name);
}

}  // namespace platform
