#include "core/prepared_recolor.h"

#include "core/file_names.h"
#include "core/game_profile.h"
#include "core/palette.h"
#include "core/picture.h"
#include "core/pixel_rule.h"
#include "core/table_build.h"
#include "core/table_check.h"

namespace core {
namespace {

std::optional<std::string> Misfit(const CheckCounts& counts, const std::string& wadPath) {
  if (counts.Fits()) return std::nullopt;
  std::string why = "the table does not fit " + wadPath + ": ";
  if (counts.outside > 0) {
    why += std::to_string(counts.outside) + " of its " + std::to_string(counts.records) +
           " records would write outside player sprite pixels";
  }
  if (counts.storedZero > 0) {
    if (counts.outside > 0) why += ", and ";
    why +=
        std::to_string(counts.storedZero) + " store color 0, on which tintor2 stops with error 5";
  }
  return why + " (tintor2-table check tells more)";
}

// The table and where the originals come from; with none, a table built
// from the sprites at base 0 (it lands where it was read, whatever the name).
Result<void> ReadOriginals(const std::string& tablePath, const std::string& wadPath,
                           PreparedRecolor& prepared) {
  prepared.tablePath = TablePathFor(tablePath, wadPath);
  if (!tablePath.empty()) {
    prepared.originals = Originals::kNamedTable;
    Result<std::vector<uint8_t>> named = ReadFileBytes(prepared.tablePath);
    if (!named) return std::move(named).failure();
    prepared.table = std::move(named).value();
    if (prepared.table.empty()) {
      prepared.refusal = tablePath +
                         " is empty: it holds no pixels, so it recolors nothing (tintor2-table "
                         "build writes a table)";
    }
    return {};
  }
  Result<std::optional<std::vector<uint8_t>>> read = ReadFileBytesIfPresent(prepared.tablePath);
  if (!read) return std::move(read).failure();
  std::optional<std::vector<uint8_t>>& beside = *read;
  if (beside && !beside->empty()) {
    prepared.originals = Originals::kTableBeside;
    prepared.table = std::move(*beside);
    return {};
  }
  prepared.originals = Originals::kSprites;
  prepared.emptyTableBeside = beside.has_value();
  Result<BuiltTable> built = BuildTable(prepared.sprites, 0);
  if (!built) return std::move(built).failure();
  prepared.table = std::move(built->bytes);
  prepared.base = {0, "the file's own sprites: there is no table"};
  return {};
}

// Each applied record's original colour against the byte the recolor leaves
// at its pixel.
uint64_t CountSuitPixelsUntranslated(const PreparedRecolor& prepared) {
  const ColorRange suit = DoomSprites().suit;
  uint64_t count = 0;
  for (size_t at = 0; at + kPixelRecordSize <= prepared.table.size(); at += kPixelRecordSize) {
    PixelRecord record = DecodeWholePixelRecord(&prepared.table[at]);
    if (record.relativePosition <= 0 || !suit.Holds(record.storedColor - 1)) continue;
    WadTarget target = TargetOfRecord(record.relativePosition, prepared.base.baseOffset);
    if (target.errorNumber != 0) continue;
    const uint8_t* byte = prepared.after.Find(target.offset);
    if (byte && !suit.Holds(*byte)) ++count;
  }
  return count;
}

}  // namespace

Result<PreparedRecolor> PrepareRecolor(const WadSource& file, const std::string& wadPath,
                                       const std::string& tablePath, std::optional<int32_t> base,
                                       const RecolorChoice& choice, Misfits misfits,
                                       const std::string& palettePath) {
  const bool refuseMisfits = misfits == Misfits::kRefused;
  PreparedRecolor prepared;
  auto directory = ReadWadDirectory(file);
  if (!directory) return std::move(directory).failure();
  prepared.directory = std::move(directory).value();
  auto held = FileSpans::Hold(PlayerSpriteLumps(prepared.directory), file);
  if (!held) return std::move(held).failure();
  prepared.before = std::move(held).value();
  auto sprites = DecodePlayerSprites(prepared.directory, prepared.before);
  if (!sprites) return std::move(sprites).failure();
  prepared.sprites = std::move(sprites).value();
  if (refuseMisfits) {
    if (auto present = RequirePlayerSprites(prepared.sprites, wadPath); !present) {
      return std::move(present).failure();
    }
  }
  if (auto originals = ReadOriginals(tablePath, wadPath, prepared); !originals) {
    return std::move(originals).failure();
  }
  if (prepared.refusal) return prepared;
  if (prepared.originals != Originals::kSprites) {
    auto baseChoice = ChooseBaseForTable(FileNameOf(wadPath), file.size(), base, prepared.sprites,
                                         prepared.table);
    if (!baseChoice) return std::move(baseChoice).failure();
    prepared.base = std::move(baseChoice).value();
  }
  prepared.counts = CheckTable(prepared.sprites, prepared.table, prepared.base.baseOffset);
  if (refuseMisfits) {
    prepared.refusal = Misfit(prepared.counts, wadPath);
    if (prepared.refusal) return prepared;
  }

  if (choice.NeedsPalette()) {
    auto palette = ChoosePalette(prepared.directory, file, wadPath, palettePath);
    if (!palette) return std::move(palette).failure();
    prepared.palette = *palette;
  }
  prepared.after = prepared.before;
  SpansPassIo io(prepared.table, prepared.after);
  prepared.failure = RunRecolorPass(choice, prepared.base.baseOffset, prepared.palette, io);
  prepared.bytesOutside = io.bytesOutside();
  prepared.bytesPastEnd = io.bytesPastEnd();
  if (refuseMisfits && prepared.failure) {
    prepared.refusal = DescribeStoppedPass(choice, *prepared.failure);
    return prepared;
  }
  // A table that fits lands every record on a sprite pixel, so the lumps
  // hold every byte its pass writes.
  if (refuseMisfits && io.bytesOutside() > 0) {
    return Failure::Message("the pass would write " + std::to_string(io.bytesOutside()) +
                            " bytes outside the player sprite lumps, which check found none of");
  }
  prepared.changedBytes = prepared.after.CountDifferences(prepared.before);
  prepared.suitPixelsUntranslated = CountSuitPixelsUntranslated(prepared);
  return prepared;
}

void ReportSuitTranslation(const PreparedRecolor& prepared, std::ostream& out) {
  if (prepared.suitPixelsUntranslated == 0) return;
  const ColorRange suit = DoomSprites().suit;
  out << prepared.suitPixelsUntranslated << " suit pixels leave " << suit.first << "-" << suit.last
      << ", the range the game recolors for players 2 to 4: in a multiplayer game they look "
         "the same on every player (preview --players shows it).\n";
}

void ReportOriginals(const PreparedRecolor& prepared, std::ostream& out) {
  switch (prepared.originals) {
    case Originals::kSprites:
      out << "Original colours: the file's own sprites (" << prepared.tablePath
          << (prepared.emptyTableBeside ? " is empty" : " is not there") << ")\n";
      return;
    case Originals::kTableBeside:
    case Originals::kNamedTable:
      out << "Original colours: " << prepared.tablePath << "\n";
      out << "Base offset " << prepared.base.baseOffset << " (" << prepared.base.reason << ")\n";
      return;
  }
}

bool ReportPrepared(const PreparedRecolor& prepared, std::ostream& out) {
  ReportOriginals(prepared, out);
  if (!prepared.refusal) return true;
  out << "Nothing written: " << *prepared.refusal << ".\n";
  return false;
}

}  // namespace core
