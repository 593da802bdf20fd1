#include "page/page_session.h"

#include <numeric>

#include "core/input_error.h"
#include "core/map_pass.h"
#include "core/recolor_map.h"
#include "core/sprite_pwad.h"
#include "platform/error_numbers.h"

namespace page {
namespace {

// The directory as far as the page needs it: the sprite markers around the
// player sprite lumps, which stand at their offsets in the file.
table::Wad SpriteDirectory(const PageData& data) {
  table::Wad wad{"PWAD", {{"S_START", 0, 0}}};
  wad.lumps.insert(wad.lumps.end(), data.lumps.begin(), data.lumps.end());
  wad.lumps.push_back({"S_END", 0, 0});
  return wad;
}

}  // namespace

PageSession::PageSession(PageData data)
    : data_(std::move(data)),
      directory_(SpriteDirectory(data_)),
      lumps_(table::PlayerSpriteLumps(directory_)),
      before_(lumps_, [this](uint64_t offset,
                             uint64_t size) { return ReadHeldBytes(data_, offset, size); }),
      after_(before_) {
  std::vector<std::string> names;
  for (const table::Lump& lump : lumps_) {
    pictures_.push_back(table::DecodePictureBytes(before_.LumpBytes(lump), lump));
    names.push_back(lump.name);
  }
  grid_ = table::ArrangeFrames(names);
  for (std::string_view preset : table::PresetNames())
    players_.push_back(table::ResolveRecolorMap(table::ParseRecolorMap(preset), data_.palette));
}

std::optional<std::string> PageSession::SetMap(std::string_view map) {
  try {
    table::RecolorMap parsed = table::ParseRecolorMap(map);
    table::FileSpans after = before_;
    table::SpansPassIo io(data_.table, after);
    if (auto failure = table::RunMapPass(parsed, data_.baseOffset, data_.palette, io)) {
      return "--map " + std::string(map) + " would stop with error " +
             std::to_string(failure->errorNumber) + " (" +
             std::string(platform::errors::ErrorMessage(failure->errorNumber)) + ")";
    }
    after_ = std::move(after);
    map_ = std::string(map);
    return std::nullopt;
  } catch (const table::InputError& error) {
    return error.what();
  }
}

std::vector<uint8_t> PageSession::Pwad() const {
  return table::PlayerSpritePwad(directory_, after_);
}

CommandLines PageSession::Commands(Shell shell) const {
  return MakeCommandLines(data_.inputs, map_, shell);
}

std::vector<uint8_t> PageSession::Draw(size_t lump, bool after, int player) const {
  const table::Picture& shape = pictures_[lump];
  table::Picture drawn = after ? table::DecodePictureBytes(LumpAfter(lump), lumps_[lump]) : shape;
  const tool::ColorMap& translation = players_[static_cast<size_t>(player - 1)];
  std::vector<uint8_t> rgba(static_cast<size_t>(drawn.width) * static_cast<size_t>(drawn.height) *
                            4);
  for (int x = 0; x < drawn.width; ++x) {
    for (const table::ColumnPixel& pixel : drawn.ColumnAt(x)) {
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
