#include "page/file_opening.h"

#include "core/failure.h"
#include "core/file_names.h"
#include "core/game_profile.h"
#include "core/sprite_pwad.h"
#include "page/page_limits.h"

namespace page {
namespace {

// The profile the core chose for the file, by its name.
std::string GameOf(const core::PreparedRecolor& prepared) {
  return std::string(core::GameOf(prepared.directory).gameName);
}

}  // namespace

std::string OutputNameFor(const std::string& wadPath) {
  return core::StemOf(wadPath) + "-recolored.wad";
}

core::Result<PageData> PageDataFrom(CommandInputs inputs, const core::PreparedRecolor& prepared,
                                    uint64_t fileSize) {
  PageData data;
  data.inputs = std::move(inputs);
  data.game = GameOf(prepared);
  data.fileSize = fileSize;
  data.baseOffset = prepared.base.baseOffset;
  data.baseReason = prepared.base.reason;
  data.palette = prepared.palette;  // a map always reads it, from another file if given
  data.table = prepared.table;
  data.lumps = core::PlayerSpriteLumps(prepared.directory);
  for (const core::Lump& lump : data.lumps) {
    auto bytes = prepared.before.Read(lump.offset, lump.size);
    if (!bytes) return std::move(bytes).failure();
    data.lumpBytes.push_back(std::move(bytes).value());
  }
  return data;
}

std::vector<SpriteSize> SpriteSizes(const core::PlayerSprites& sprites) {
  std::vector<SpriteSize> sizes;
  for (const core::SpriteFrame& frame : sprites.frames) {
    const core::Picture& picture = sprites.PictureOf(frame);
    sizes.push_back({frame.name, picture.width, picture.height});
  }
  return sizes;
}

namespace {

// What `page WAD` refuses, in the same order and words, for a file whose
// every slice the readers need is held. With `palette` (from another file)
// the recolor needs none of the file's own.
core::Result<PageData> Gather(const std::string& name, const core::WadSource& file,
                              const std::optional<core::Palette>& palette,
                              const std::string& paletteName) {
  auto neutral =
      palette ? core::ChooseRecolor(std::string("R"), std::nullopt)
              : core::ChooseRecolor(std::nullopt, core::MapSource{"green", std::nullopt, ""});
  if (!neutral) return std::move(neutral).failure();
  auto directory = core::ReadWadDirectory(file);
  if (!directory) return std::move(directory).failure();
  if (auto plan = core::PlanPlayerSpritePwad(*directory, file); !plan)
    return std::move(plan).failure();
  auto prepared =
      core::PrepareRecolor(file, name, "", std::nullopt, *neutral, core::Misfits::kRefused);
  if (!prepared) return std::move(prepared).failure();
  if (auto drawable = RequireDrawable(SpriteSizes(prepared->sprites)); !drawable)
    return std::move(drawable).failure();
  if (prepared->refusal) return core::Failure::Message(*prepared->refusal);
  if (palette) prepared->palette = *palette;
  return PageDataFrom({name, "", std::nullopt, paletteName, OutputNameFor(name)}, *prepared,
                      file.size());
}

}  // namespace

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

std::variant<FileOpening::Wanted, PageData, FileOpening::Refused> FileOpening::Next() const {
  auto directory = core::ReadWadDirectory(file_);
  std::vector<Slice> missing = file_.TakeMissing();
  if (!missing.empty()) return Wanted{Of::kFile, missing};
  std::optional<core::Palette> palette;
  if (directory) {
    std::vector<Slice> lumps = LumpsToRead(*directory, file_);
    if (!lumps.empty()) return Wanted{Of::kFile, lumps};
    const std::string_view paletteLump = core::GameOf(*directory).paletteLump;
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
      if (paletteDirectory) {
        std::vector<core::Lump> wanted;
        if (auto lump = core::FindLump(*paletteDirectory, paletteLump)) wanted.push_back(*lump);
        missing = paletteFile_->Lacking(wanted);
        if (!missing.empty()) return Wanted{Of::kPalette, missing};
      }
      auto read = core::ReadPalette(*paletteFile_);
      missing = paletteFile_->TakeMissing();
      if (!missing.empty()) return Wanted{Of::kPalette, missing};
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
