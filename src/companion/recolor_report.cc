#include "companion/recolor_report.h"

#include "companion/sprite_file.h"
#include "core/game_profile.h"

namespace companion {

void ReportSuitTranslation(const core::PreparedRecolor& prepared, std::ostream& out) {
  if (prepared.suitPixelsUntranslated == 0) return;
  const core::ColorRange suit = core::GameOf(prepared.directory).suit;
  out << prepared.suitPixelsUntranslated << " suit pixels leave " << suit.first << "-" << suit.last
      << ", the range the game recolors for players 2 to 4: in a multiplayer game they look "
         "the same on every player (preview --players shows it).\n";
}

void ReportOriginals(const core::PreparedRecolor& prepared, std::ostream& out) {
  switch (prepared.originals) {
    case core::Originals::kSprites:
      out << "Original colours: the file's own sprites (" << prepared.tablePath
          << (prepared.emptyTableBeside ? " is empty" : " is not there") << ")\n";
      return;
    case core::Originals::kTableBeside:
    case core::Originals::kNamedTable:
      out << "Original colours: " << prepared.tablePath << "\n";
      DescribeBase(prepared.base, out);
      return;
  }
}

bool ReportPrepared(const core::PreparedRecolor& prepared, std::ostream& out) {
  ReportOriginals(prepared, out);
  if (!prepared.refusal) return true;
  out << "Nothing written: " << *prepared.refusal << ".\n";
  return false;
}

}  // namespace companion
