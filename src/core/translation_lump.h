// TRNSLATE lumps: named translations, one after another,
//   Name [: base] = "range", "range", ...
// with // and /* */ comments between them. A base is an earlier translation
// of the lump by name, or the engine's standard translation 0 to 6 (for DOOM
// 0 gray, 1 brown, 2 red, the rest as they are); its ranges apply first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/translation.h"

namespace core {

// One translation as written: its own ranges (a standard base's first) and
// the earlier entry it is based on, whose ranges come before them. Held so,
// a chain of bases costs what its text does; only the translation used is
// resolved into one list of ranges.
struct NamedTranslation {
  std::string name;
  std::optional<size_t> base;  // an earlier entry of the lump
  Translation own;
};

struct TranslationLump {
  std::vector<NamedTranslation> entries;  // in order, a replaced one kept
  // Each name's last entry, by its letters in upper case (names ignore
  // letter case, as the engine's do).
  std::unordered_map<std::string, size_t> lastOfName;

  // The entry a name means now: the last of that name, or none.
  std::optional<size_t> Lookup(std::string_view name) const;
  // The entry's ranges with its bases', the first base's first.
  Translation Resolve(size_t entry) const;
};

// Every translation of the lump, in order; a later one of the same name
// replaces the earlier.
Result<TranslationLump, TranslationError> ParseTranslationLump(std::string_view text);

// The translation named `name` (any letter case), or with an empty name the
// lump's only translation.
Result<Translation, TranslationError> FindTranslation(const TranslationLump& lump,
                                                      std::string_view name);

}  // namespace core
