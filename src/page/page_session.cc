#include "page/page_session.h"

#include "core/base_offset.h"
#include "core/failure.h"
#include "core/file_names.h"
#include "core/game_profile.h"
#include "core/recolor_choice.h"
#include "core/sprite_pwad.h"
#include "page/page_error.h"
#include "page/page_limits.h"

namespace page {
namespace {

// With no table, apply first builds one beside the file at the base its
// name and length give: a DOOM name at a length tintor2 does not know gives
// none, and the base tintor2 will read it at is the player's to say.
std::optional<std::string> ApplyNeeds(const PageData& data) {
  if (data.originals != core::Originals::kSprites) return std::nullopt;
  const std::string& wadPath = data.inputs.sources.wadPath;
  const core::Result<core::BaseChoice> base =
      core::ChooseBaseOffset(core::FileNameOf(wadPath), data.fileSize, data.inputs.sources.base);
  if (base) return std::nullopt;
  return "apply needs a table beside " + wadPath +
         ": open its play.dat here, or build one with tintor2-table build (" +
         core::DescribeFailure(base.failure()) + ")";
}

// A map as --map gives it.
core::MapSource MapText(std::string_view text) {
  return {std::string(text), std::nullopt, ""};
}

}  // namespace

PageSession::PageSession(PageData data)
    : data_(std::move(data)),
      game_(&GameOf(data_)),
      directory_(SpriteDirectory(data_)),
      lumps_(core::PlayerSpriteLumps(directory_)),
      applyNeeds_(ApplyNeeds(data_)) {
  // The inputs export gathers from the file, as the page command gathered
  // them into the page.
  pass_.table = data_.table;
  pass_.palette = data_.palette;
  pass_.before = OrRefuse(core::FileSpans::Hold(lumps_, HeldSource(data_)));
  pass_.misfits = core::Misfits::kRefused;
  recolored_.after = pass_.before;
  std::vector<std::string> names;
  std::vector<SpriteSize> sizes;
  for (const core::Lump& lump : lumps_) {
    pictures_.push_back(OrRefuse(
        core::DecodePictureBytes(OrRefuse(pass_.before.Read(lump.offset, lump.size)), lump)));
    names.push_back(lump.name);
    sizes.push_back({lump.name, pictures_.back().width, pictures_.back().height});
  }
  OrRefuse(RequireDrawable(sizes));
  grid_ = core::ArrangeFrames(names);
  for (const core::SuitPreset& preset : game_->suitPresets) {
    core::RecolorChoice translation =
        OrRefuse(core::ChooseRecolor(std::nullopt, MapText(preset.name), *game_));
    players_.push_back(core::ResolveTranslation(*translation.map, data_.palette));
  }
}

std::optional<std::string> PageSession::SetMap(std::string_view map) {
  core::Result<core::RecolorChoice> chosen =
      core::ChooseRecolor(std::nullopt, MapText(map), *game_);
  if (!chosen) return DescribePageFailure(chosen.failure());
  core::Result<core::PreparedRecolor, core::Stop> run =
      core::RunRecolor(pass_, data_.baseOffset, *chosen);
  if (!run) return DescribePageStop(run.failure());
  recolored_ = std::move(run).value();
  map_ = std::string(map);
  return std::nullopt;
}

std::vector<uint8_t> PageSession::Pwad() const {
  return OrRefuse(core::PlayerSpritePwad(directory_, recolored_.after));
}

CommandLines PageSession::Commands(Shell shell) const {
  return MakeCommandLines(data_.inputs, map_, shell, applyNeeds_);
}

std::vector<uint8_t> PageSession::Draw(size_t lump, bool after, int player) const {
  // Decoded afresh from the recolored bytes, so the drawing is of the lump
  // itself; the shape cannot differ, as only pixel bytes are written.
  core::Picture recolored;
  if (after) recolored = OrRefuse(core::DecodePictureBytes(LumpAfter(lump), lumps_[lump]));
  const core::Picture& drawn = after ? recolored : pictures_[lump];
  if (player < 1 || player > playerCount())
    throw PageError("no player " + std::to_string(player) + ": the game has " +
                    std::to_string(playerCount()));
  const core::ColorMap& translation = players_[static_cast<size_t>(player - 1)];
  std::vector<uint8_t> rgba(static_cast<size_t>(drawn.width) * static_cast<size_t>(drawn.height) *
                            4);
  for (int x = 0; x < drawn.width; ++x) {
    for (const core::ColumnPixel& pixel : drawn.ColumnAt(x)) {
      size_t at = (static_cast<size_t>(pixel.y) * static_cast<size_t>(drawn.width) +
                   static_cast<size_t>(x)) *
                  4;
      size_t color = static_cast<size_t>(translation[pixel.index]) * 3;
      rgba[at] = data_.palette[color];
      rgba[at + 1] = data_.palette[color + 1];
      rgba[at + 2] = data_.palette[color + 2];
      rgba[at + 3] = 255;
    }
  }
  return rgba;
}

}  // namespace page
