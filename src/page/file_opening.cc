/*
 * Turns a game data file, held only in the slices read so far, into the page's data.
 * FileOpening::Next starts over from the directory on every call and stops at the first stage that
 * lacks bytes; the caller passes the slices it names to Add and calls again, until Next gives data
 * or a refusal. The progress between calls lies in the two sparse sources alone. WithTable takes
 * the other way in, gathering again from data already complete, and both ways end in PageDataFrom.
 */
#include "page/file_opening.h"

#include <algorithm>

#include "core/base_offset.h"
#include "core/failure.h"
#include "core/file_names.h"
#include "core/game_profile.h"
#include "core/sprite_pwad.h"
#include "page/page_error.h"
#include "page/page_limits.h"

namespace page {

// For example, freedoom2.wad gives freedoom2-recolored.wad.
std::string OutputNameFor(const std::string& wadPath) {
  return core::StemOf(wadPath) + "-recolored.wad";
}

// Fails when the directory's offset or a sprite lump cannot be read, so a caller never gets data
// with some lumps left out.
core::Result<PageData> PageDataFrom(CommandInputs inputs, const core::RecolorInputs& gathered,
                                    const core::WadSource& file, std::string originWords) {
  PageData data;
  data.inputs = std::move(inputs);
  data.game = std::string(core::GameOf(gathered.directory).gameName);
  data.fileSize = file.size();
  data.baseOffset = gathered.origin.base.baseOffset;
  data.palette = gathered.pass.palette;  // a map always reads it, from another file if given
  data.table = gathered.pass.table;
  data.originals = gathered.origin.originals;
  data.originWords = std::move(originWords);
  auto directoryOffset = DirectoryOffsetOf(file);
  if (!directoryOffset) return std::move(directoryOffset).failure();
  data.directoryOffset = *directoryOffset;
  data.lumps = core::PlayerSpriteLumps(gathered.directory);
  // lumpBytes runs parallel to lumps: the bytes at index i are those of the lump at index i, so
  // both must keep the same order.
  for (const core::Lump& lump : data.lumps) {
    auto bytes = gathered.pass.before.Read(lump.offset, lump.size);
    if (!bytes) return std::move(bytes).failure();
    data.lumpBytes.push_back(std::move(bytes).value());
  }
  return data;
}

namespace {

// How the base was chosen, in the page's words: it has no options to name.
std::string BaseWords(const core::BaseChoice& base) {
  return core::DescribeBaseChoice(base, {"given when the page was written",
                                         "tintor2-table's own, for a file tintor2 does not read"});
}

}  // namespace

std::string OriginWords(const core::TableOrigin& origin, bool besideLooked) {
  if (origin.originals != core::Originals::kSprites) {
    return "Original colours: " + origin.tablePath + ", at base offset " +
           std::to_string(origin.base.baseOffset) + " (" + BaseWords(origin.base) + ")";
  }
  // This must come before the last return: without a look beside the file, saying that the table
  // is empty or not there would claim something nobody checked.
  if (!besideLooked) {
    return "Original colours: the file's own sprites (no table opened: open its play.dat to take "
           "them from there)";
  }
  return "Original colours: the file's own sprites (" + origin.tablePath +
         (origin.emptyTableBeside ? " is empty)" : " is not there)");
}

// Taking at most four bytes keeps a shorter start from being read past its end; a start of two
// bytes gives a two-character view, which equals neither word.
bool StartsLikeWad(std::span<const uint8_t> start) {
  const std::string_view magic(reinterpret_cast<const char*>(start.data()),
                               std::min<size_t>(start.size(), 4));
  return magic == "IWAD" || magic == "PWAD";
}

// Leaves `data` untouched and builds a new PageData, so a refused table costs the caller nothing.
// The base, palette path and output path stay as they were given; only the table's name and bytes
// are new.
std::variant<PageData, std::string> WithTable(const PageData& data, std::string name,
                                              std::vector<uint8_t> bytes) {
  const HeldSource file(data);
  core::RecolorRequest request;
  request.sources = data.inputs.sources;
  request.sources.tablePath = std::move(name);
  request.game = &GameOf(data);
  request.misfits = core::Misfits::kRefused;
  request.tableBytes = std::move(bytes);
  auto gathered = core::GatherRecolor(file, request);
  if (!gathered) return DescribePageStop(gathered.failure());
  core::RecolorInputs& inputs = *gathered;
  // Must precede PageDataFrom, which copies the palette out of the pass.
  inputs.pass.palette = data.palette;  // the file's, or the one taken from another file
  auto taken = PageDataFrom({request.sources, data.inputs.outputPath}, inputs, file,
                            OriginWords(inputs.origin, false));
  if (!taken) return core::DescribeFailure(taken.failure());
  return std::move(taken).value();
}

std::vector<SpriteSize> SpriteSizes(const core::PlayerSprites& sprites) {
  std::vector<SpriteSize> sizes;
  for (const core::SpriteFrame& frame : sprites.frames) {
    const core::Picture& picture = sprites.PictureOf(frame);
    sizes.push_back({frame.name, picture.width, picture.height});
  }
  return sizes;
}

// The plan is made only to learn whether it fails, then dropped. As it comes first, a file that
// breaks both rules is refused in the export's words.
core::Result<void> RequirePageDirectory(const core::Wad& directory, const core::WadSource& file) {
  if (auto plan = core::PlanPlayerSpritePwad(directory, file); !plan)
    return std::move(plan).failure();
  return RequireDrawableLumpSizes(directory);
}

namespace {

// What `page WAD` refuses, in the same order and words, for a file whose
// every slice the readers need is held. With `palette` (from another file)
// the recolor needs none of the file's own.
core::Result<PageData> Gather(const std::string& name, const core::WadSource& file,
                              const std::optional<core::Palette>& palette,
                              const std::string& paletteName) {
  // Next may come here with a directory that could not be read: this second reading then supplies
  // the failure's words. The directory check is likewise repeated, so Gather holds by itself
  // whatever its caller has checked.
  auto directory = core::ReadWadDirectory(file);
  if (!directory) return std::move(directory).failure();
  if (auto fit = RequirePageDirectory(*directory, file); !fit) return std::move(fit).failure();
  core::RecolorRequest request;
  request.sources = {name, "", std::nullopt, paletteName};
  request.runsMap = !palette;  // a palette from another file stands for the file's own
  request.misfits = core::Misfits::kRefused;
  request.requireSprites = [](const core::PlayerSprites& sprites) {
    return RequireDrawable(SpriteSizes(sprites));
  };
  auto gathered = core::GatherRecolor(file, request);
  if (!gathered) {
    core::Stop stop = std::move(gathered).failure();
    // A refusal is put into the page's own words before it becomes a plain failure; a failure
    // passes through as it is.
    if (const core::Refusal* refusal = std::get_if<core::Refusal>(&stop))
      return core::Failure::Message(DescribePageRefusal(*refusal));
    return std::get<core::Failure>(std::move(stop));
  }
  core::RecolorInputs& inputs = *gathered;
  if (palette) inputs.pass.palette = *palette;
  return PageDataFrom({request.sources, OutputNameFor(name)}, inputs, file,
                      OriginWords(inputs.origin, false));
}

}  // namespace

// A second call replaces the earlier palette file along with every slice held of it, so its
// reading starts again.
void FileOpening::TakePaletteFrom(std::string name, uint64_t size) {
  paletteName_ = std::move(name);
  paletteFile_.emplace(size);
}

void FileOpening::Add(Of of, uint64_t offset, std::vector<uint8_t> bytes) {
  if (of == Of::kPalette && paletteFile_) {
    paletteFile_->Add(offset, std::move(bytes));
  } else {
    file_.Add(offset, std::move(bytes));
  }
}

// Each stage needs the bytes of the one before: the directory, the lumps it names, a palette from
// the other file if this one has none, then the full gathering.
std::variant<FileOpening::Wanted, PageData, FileOpening::Refused> FileOpening::Next() const {
  auto directory = core::ReadWadDirectory(file_);
  // Asked before looking at whether the directory was read: a reading that failed for want of
  // bytes is no fault of the file, and must lead to another round instead of a refusal.
  std::vector<Slice> missing = file_.TakeMissing();
  if (!missing.empty()) return Wanted{Of::kFile, missing};
  std::optional<core::Palette> palette;
  if (directory) {
    // Refusing here, before any lump is asked for, spares reading a large file that could not be
    // opened anyway.
    if (auto fit = RequirePageDirectory(*directory, file_); !fit)
      return Refused{core::DescribeFailure(fit.failure())};
    std::vector<Slice> lumps = LumpsToRead(*directory, file_);
    if (!lumps.empty()) return Wanted{Of::kFile, lumps};
    const std::string_view paletteLump = core::GameOf(*directory).paletteLump;
    // Only a file with player sprites is asked for a palette. Without them another file would not
    // help, so it goes on to Gather to be judged there.
    if (!core::FindLump(*directory, paletteLump) && !core::PlayerSpriteLumps(*directory).empty()) {
      if (!paletteFile_) {
        return Refused{name_ + " has no palette of its own (no " + std::string(paletteLump) +
                           " lump): open the game data file it is played with, such as its "
                           "IWAD, to take the palette from",
                       true};
      }
      auto paletteDirectory = core::ReadWadDirectory(*paletteFile_);
      missing = paletteFile_->TakeMissing();
      if (!missing.empty()) return Wanted{Of::kPalette, missing};
      // Neither an unreadable directory nor an absent palette lump is reported here; ReadPalette
      // below meets the same fault and gives the words for it.
      if (paletteDirectory) {
        std::vector<core::Lump> wanted;
        if (auto lump = core::FindLump(*paletteDirectory, paletteLump))
          wanted.push_back(FirstPaletteOf(*lump));
        missing = paletteFile_->Lacking(wanted);
        if (!missing.empty()) return Wanted{Of::kPalette, missing};
      }
      auto read = core::ReadPalette(*paletteFile_);
      missing = paletteFile_->TakeMissing();
      if (!missing.empty()) return Wanted{Of::kPalette, missing};
      // needsPalette stays true, since opening a different palette file may still succeed.
      if (!read) return Refused{paletteName_ + ": " + core::DescribeFailure(read.failure()), true};
      palette = *read;
    }
  }
  core::Result<PageData> data = Gather(name_, file_, palette, paletteName_);
  // Any slice a reader still lacked is read before its words are believed.
  missing = file_.TakeMissing();
  if (!missing.empty()) return Wanted{Of::kFile, missing};
  if (!data) return Refused{core::DescribeFailure(data.failure())};
  return std::move(data).value();
}

}  // namespace page
