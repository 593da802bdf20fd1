// What preview, apply, export and page print of the prepared recolor: where
// the original colours come from, the base offset, why nothing may be
// written, and the suit pixels the game's player translations miss.
#pragma once

#include <ostream>
#include <string>

#include "core/prepared_recolor.h"

namespace companion {

// The one line that says the recolor takes suit pixels out of the range the
// game translates for the other players; nothing when it takes none.
void ReportSuitTranslation(const core::RecolorInputs& inputs, const core::PreparedRecolor& prepared,
                           std::ostream& out);

// Prints where the original colours come from and, with a table, the base
// offset.
void ReportOriginals(const core::TableOrigin& origin, std::ostream& out);

// Prints where the original colours were to come from and why nothing is
// written; `label` names what runs (RecolorLabel), for a pass that would stop.
void ReportRefusal(const core::Refusal& refusal, const std::string& label, std::ostream& out);

}  // namespace companion
