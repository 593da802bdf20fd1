// TRNSLATE lumps: named translations, one after another,
//   Name [: base] = "range", "range", ...
// with // and /* */ comments between them. A base is an earlier translation
// of the lump by name, or the engine's standard translation 0 to 6 (for DOOM
// 0 gray, 1 brown, 2 red, the rest as they are); its ranges apply first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/translation.h"

namespace core {

struct NamedTranslation {
  std::string name;
  Translation translation;  // the base's ranges first, then its own
};

// Every translation of the lump, in order; a later one of the same name
// (names ignore letter case, as the engine's do) replaces the earlier.
Parsed<std::vector<NamedTranslation>> ParseTranslationLump(std::string_view text);

// The translation named `name` (any letter case), or with an empty name the
// lump's only translation.
Parsed<Translation> FindTranslation(const std::vector<NamedTranslation>& translations,
                                    std::string_view name);

}  // namespace core
