/*
 * Words the results of a prepared recolor for the command line, writing to the given stream and
 * changing nothing else. ReportRefusal first says where the original colours come from, through
 * ReportOriginals, and then why nothing is written.
 */
#include "companion/recolor_report.h"

#include "companion/sprite_file.h"
#include "core/game_profile.h"

namespace companion {

void ReportSuitTranslation(const core::RecolorInputs& inputs, const core::PreparedRecolor& prepared,
                           std::ostream& out) {
  const uint64_t untranslated = core::CountSuitPixelsUntranslated(inputs, prepared);
  if (untranslated == 0) return;
  const core::ColorRange suit = core::GameOf(inputs.directory).suit;
  out << untranslated << " suit pixels leave " << suit.first << "-" << suit.last
      << ", the range the game recolors for players 2 to 4: in a multiplayer game they look "
         "the same on every player (preview --players shows it).\n";
}

void ReportOriginals(const core::TableOrigin& origin, std::ostream& out) {
  switch (origin.originals) {
    case core::Originals::kSprites:
      // An empty table and a missing one both leave the sprites as the source of the colours, so
      // the flag only changes the wording.
      out << "Original colours: the file's own sprites (" << origin.tablePath
          << (origin.emptyTableBeside ? " is empty" : " is not there") << ")\n";
      return;
    case core::Originals::kTableBeside:
    case core::Originals::kNamedTable:
      out << "Original colours: " << origin.tablePath << "\n";
      DescribeBase(origin.base, out);
      return;
  }
}

namespace {

// A stopped pass is worded from `label` and the failure, not from `why`, so `stop` must be set for
// that kind. The other kinds keep their own words, and two of them add a command to run.
std::string RefusalWords(const core::Refusal& refusal, const std::string& label) {
  switch (refusal.kind) {
    case core::Refusal::Kind::kMisfit:
      return refusal.why + " (tintor2-table check tells more)";
    case core::Refusal::Kind::kEmptyTable:
      return refusal.why + " (tintor2-table build writes a table)";
    case core::Refusal::Kind::kStoppedPass:
      return label + " would stop with " + core::DescribeFailure(*refusal.stop);
  }
  return refusal.why;
}

}  // namespace

void ReportRefusal(const core::Refusal& refusal, const std::string& label, std::ostream& out) {
  ReportOriginals(refusal.origin, out);
  out << "Nothing written: " << RefusalWords(refusal, label) << ".\n";
}

}  // namespace companion
