// The page's script calls the core through these: one session, made from the
// data the page carries, and views into what it holds. Every result stays
// valid until the next call that changes the session.
#include <emscripten/emscripten.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "core/game_profile.h"
#include "core/recolor_choice.h"
#include "core/sprite_census.h"
#include "page/file_opening.h"
#include "page/frame_view.h"
#include "page/map_parts.h"
#include "page/page_session.h"
#include "page/part_text.h"

namespace {

std::unique_ptr<page::PageSession> session;
page::PastedTranslations pasted;             // the editor's TRNSLATE text and choice
std::unique_ptr<page::FileOpening> opening;  // a file being read from the disk
page::FileOpening::Wanted wanted;            // what it asks for next
std::string text;                            // the last text handed out
std::vector<uint8_t> bytes;                  // the last bytes handed out

const char* Hand(std::string value) {
  text = std::move(value);
  return text.c_str();
}

const uint8_t* Hand(std::vector<uint8_t> value) {
  bytes = std::move(value);
  return bytes.data();
}

// The file's pixels by index, for the editor's counts: the sprites do not
// change with the map, so once per session.
const core::PixelCounts& Counts() {
  static const page::PageSession* counted = nullptr;
  static core::PixelCounts counts{};
  if (counted != session.get()) {
    std::vector<const core::Picture*> pictures;
    for (size_t i = 0; i < session->lumps().size(); ++i) pictures.push_back(&session->picture(i));
    counts = core::CountPixels(pictures);
    counted = session.get();
  }
  return counts;
}

// The editor's map: a blank box is a list with no parts yet, which the
// session refuses but the rows show as empty.
core::Result<core::Translation, core::TranslationError> ParseMap(std::string_view map) {
  if (map.find_first_not_of(" \t\r\n") == std::string_view::npos) return core::Translation{};
  return core::ParseTranslation(map);
}

std::string ErrorJson(const core::TranslationError& error) {
  return "{\"error\":" + page::JsonString(core::DescribeTranslationError(error)) +
         ",\"part\":" + std::to_string(error.part) + "}";
}

// An edited map as the editor takes it: its canonical text, or the error.
std::string MapJson(const core::Result<core::Translation, core::TranslationError>& map) {
  if (!map.ok()) return ErrorJson(map.failure());
  return "{\"map\":" + page::JsonString(core::CanonicalTranslation(map.value())) + "}";
}

// Null when the session is made, else why not; the session it replaces
// stays when it is not.
const char* MakeSession(page::PageData data) {
  try {
    auto made = std::make_unique<page::PageSession>(std::move(data));
    session = std::move(made);
    return nullptr;
  } catch (const std::bad_alloc&) {
    return Hand("out of memory");
  } catch (const std::exception& error) {
    return Hand(error.what());
  }
}

}  // namespace

extern "C" {

// The data a page carries of the file it was made from.
EMSCRIPTEN_KEEPALIVE const char* t2_open(const uint8_t* data, size_t size) {
  try {
    return MakeSession(page::DecodePageData({data, size}));
  } catch (const std::exception& error) {
    return Hand(error.what());
  }
}

// A file from the player's disk, named as the disk names it: the script
// asks t2_file_next what to read, hands each slice to t2_file_add, and asks
// again until the file is open or refused.
EMSCRIPTEN_KEEPALIVE void t2_file_begin(const char* name, size_t nameSize, double size) {
  opening =
      std::make_unique<page::FileOpening>(std::string(name, nameSize), static_cast<uint64_t>(size));
  wanted = {};
}
// The file the one begun takes its palette from.
EMSCRIPTEN_KEEPALIVE void t2_file_palette(const char* name, size_t nameSize, double size) {
  opening->TakePaletteFrom(std::string(name, nameSize), static_cast<uint64_t>(size));
}
// `of` as t2_slice's field 2 gives it.
EMSCRIPTEN_KEEPALIVE void t2_file_add(int of, double offset, const uint8_t* data, size_t size) {
  opening->Add(of == 0 ? page::FileOpening::Of::kFile : page::FileOpening::Of::kPalette,
               static_cast<uint64_t>(offset), std::vector<uint8_t>(data, data + size));
}

// 0: read the slices t2_slice gives; 1: the file is open; 2: refused, in
// the words t2_file_words gives; 3: the same, and a palette's file would
// help (t2_file_palette, after beginning the file again).
EMSCRIPTEN_KEEPALIVE int t2_file_next() {
  try {
    auto next = opening->Next();
    if (auto* asked = std::get_if<page::FileOpening::Wanted>(&next)) {
      wanted = std::move(*asked);
      return 0;
    }
    if (auto* refused = std::get_if<page::FileOpening::Refused>(&next)) {
      opening.reset();
      Hand(refused->words);
      return refused->needsPalette ? 3 : 2;
    }
    const char* refusal = MakeSession(std::move(std::get<page::PageData>(next)));
    opening.reset();
    return refusal == nullptr ? 1 : 2;
  } catch (const std::bad_alloc&) {
    opening.reset();
    Hand("out of memory");
    return 2;
  }
}
EMSCRIPTEN_KEEPALIVE const char* t2_file_words() {
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE size_t t2_slice_count() {
  return wanted.slices.size();
}
// Field 0 the slice's offset, 1 its size, 2 its file (0 the file itself, 1
// the palette's).
EMSCRIPTEN_KEEPALIVE double t2_slice(size_t slice, int field) {
  const page::Slice& at = wanted.slices[slice];
  if (field == 2) return wanted.of == page::FileOpening::Of::kFile ? 0 : 1;
  return static_cast<double>(field == 0 ? at.offset : at.size);
}

// Whether a file starting with these bytes is a game data file; else it is
// taken for the open file's pixel table.
EMSCRIPTEN_KEEPALIVE int t2_starts_like_wad(const uint8_t* start, size_t size) {
  return page::StartsLikeWad({start, size}) ? 1 : 0;
}

// A pixel table for the open file, named as the disk names it: null when
// taken (the session is made anew with it, the map to be set again), else
// the core's words for why not, the session kept.
EMSCRIPTEN_KEEPALIVE const char* t2_table(const char* name, size_t nameSize, const uint8_t* data,
                                          size_t size) {
  try {
    auto taken = page::WithTable(session->data(), std::string(name, nameSize),
                                 std::vector<uint8_t>(data, data + size));
    if (auto* words = std::get_if<std::string>(&taken)) return Hand(std::move(*words));
    return MakeSession(std::move(std::get<page::PageData>(taken)));
  } catch (const std::bad_alloc&) {
    return Hand("out of memory");
  }
}

// Where the open file's original colours come from.
EMSCRIPTEN_KEEPALIVE const char* t2_origin() {
  return Hand(session->data().originWords);
}

// The game profile the open file was taken for, "" with none open.
EMSCRIPTEN_KEEPALIVE const char* t2_game() {
  return Hand(session ? session->data().game : std::string());
}

// Null when the map is taken, else the core's words for what is wrong. A
// text comes with its length in bytes, so that a NUL in it reaches the core
// and is refused there rather than cutting the text short.
EMSCRIPTEN_KEEPALIVE const char* t2_set_map(const char* map, size_t size) {
  auto refusal = session->SetMap({map, size});
  return refusal ? Hand(*refusal) : nullptr;
}

EMSCRIPTEN_KEEPALIVE size_t t2_lump_count() {
  return session->lumps().size();
}
EMSCRIPTEN_KEEPALIVE const char* t2_lump_name(size_t lump) {
  return Hand(session->lumps()[lump].name);
}
EMSCRIPTEN_KEEPALIVE int t2_lump_width(size_t lump) {
  return session->picture(lump).width;
}
EMSCRIPTEN_KEEPALIVE int t2_lump_height(size_t lump) {
  return session->picture(lump).height;
}
EMSCRIPTEN_KEEPALIVE int t2_lump_left(size_t lump) {
  return session->picture(lump).leftOffset;
}
EMSCRIPTEN_KEEPALIVE int t2_lump_top(size_t lump) {
  return session->picture(lump).topOffset;
}

// The last text's length in bytes, for a text that may hold a NUL.
EMSCRIPTEN_KEEPALIVE size_t t2_text_size() {
  return text.size();
}

// Bytes come with their count in t2_size().
EMSCRIPTEN_KEEPALIVE size_t t2_size() {
  return bytes.size();
}
EMSCRIPTEN_KEEPALIVE const uint8_t* t2_lump_after(size_t lump) {
  return Hand(session->LumpAfter(lump));
}
EMSCRIPTEN_KEEPALIVE const uint8_t* t2_draw(size_t lump, int after, int player) {
  return Hand(session->Draw(lump, after != 0, player));
}
EMSCRIPTEN_KEEPALIVE const uint8_t* t2_pwad() {
  return Hand(session->Pwad());
}
EMSCRIPTEN_KEEPALIVE const uint8_t* t2_palette() {
  const core::Palette& palette = session->data().palette;
  return Hand(std::vector<uint8_t>(palette.begin(), palette.end()));
}

// The grid: cells of (row, column, lump, mirrored).
EMSCRIPTEN_KEEPALIVE size_t t2_cell_count() {
  return session->grid().cells.size();
}
EMSCRIPTEN_KEEPALIVE int t2_cell(size_t cell, int field) {
  const core::GridCell& at = session->grid().cells[cell];
  const int fields[] = {at.row, at.column, static_cast<int>(at.frame), at.mirrored ? 1 : 0};
  return fields[field];
}

// Line 0 export, 1 apply ("" where apply would refuse) and 2 what apply
// then needs, for shell 0 POSIX, 1 cmd at its prompt or 2 in a batch file.
EMSCRIPTEN_KEEPALIVE const char* t2_command(int shell, int line) {
  const page::Shell shells[] = {page::Shell::kPosix, page::Shell::kCmd, page::Shell::kCmdBatch};
  page::CommandLines lines = session->Commands(shells[shell]);
  const std::string* texts[] = {&lines.exportLine, &lines.applyLine, &lines.applyNeeds};
  return Hand(std::move(*texts[line]));
}
EMSCRIPTEN_KEEPALIVE const char* t2_output_name() {
  return Hand(session->data().inputs.outputPath);
}
EMSCRIPTEN_KEEPALIVE const char* t2_wad_name() {
  return Hand(session->data().inputs.sources.wadPath);
}
EMSCRIPTEN_KEEPALIVE double t2_changed_bytes() {
  return static_cast<double>(session->changedBytes());
}

// What the palette marks: 0 the suit's first and 1 its last index, 2 and 3
// the kept band's.
EMSCRIPTEN_KEEPALIVE int t2_band(int field) {
  const core::SpriteConventions& sprites = session->game();
  const int fields[] = {sprites.suit.first, sprites.suit.last, sprites.keptBand.first,
                        sprites.keptBand.last};
  return fields[static_cast<size_t>(field)];
}
EMSCRIPTEN_KEEPALIVE int t2_player_count() {
  return session->playerCount();
}
EMSCRIPTEN_KEEPALIVE size_t t2_preset_count() {
  return core::PresetNames(session->game()).size();
}
EMSCRIPTEN_KEEPALIVE const char* t2_preset(size_t preset) {
  return Hand(std::string(core::PresetNames(session->game()).at(preset)));
}

// `map` with a palette pick's part added: `first`:`last` onto indices
// `a`:`b` (gradient 0) or onto the colours of indices `a` and `b` (1).
EMSCRIPTEN_KEEPALIVE const char* t2_append_pick(const char* map, size_t size, int first, int last,
                                                int gradient, int a, int b) {
  return Hand(
      page::AppendPick({map, size}, {first, last, gradient != 0, a, b}, session->data().palette));
}

// The editor's rows of `map` as JSON: {"parts", "line"}, or {"error",
// "part"} with the 1-based part that is wrong (0: none).
EMSCRIPTEN_KEEPALIVE const char* t2_parts(const char* map, size_t size) {
  core::Result<core::Translation, core::TranslationError> parsed = ParseMap({map, size});
  if (!parsed.ok()) return Hand(ErrorJson(parsed.failure()));
  const core::Translation& translation = parsed.value();
  return Hand("{\"parts\":" +
              page::PartsJson(translation, session->data().palette, Counts(),
                              pasted.BaseParts(translation)) +
              ",\"line\":" + page::JsonString(page::TranslationLine(translation)) + "}");
}

// One edit of part `index` (page::PartEdit's order) of `map`, as MapJson.
EMSCRIPTEN_KEEPALIVE const char* t2_edit(const char* map, size_t size, size_t index, int edit) {
  core::Result<core::Translation, core::TranslationError> parsed = ParseMap({map, size});
  if (!parsed.ok()) return Hand(ErrorJson(parsed.failure()));
  return Hand(MapJson(
      page::EditPart(parsed.value(), index, static_cast<page::PartEdit>(edit), session->game())));
}

// Part `index`'s field set to `value`, as MapJson.
EMSCRIPTEN_KEEPALIVE const char* t2_set_field(const char* map, size_t size, size_t index,
                                              const char* field, const char* value,
                                              size_t valueSize) {
  core::Result<core::Translation, core::TranslationError> parsed = ParseMap({map, size});
  if (!parsed.ok()) return Hand(ErrorJson(parsed.failure()));
  return Hand(MapJson(page::SetPartField(parsed.value(), index, field, {value, valueSize},
                                         session->data().palette)));
}

// A pasted line, list or TRNSLATE text: {"names"} (none for a line), or
// {"error"}.
EMSCRIPTEN_KEEPALIVE const char* t2_paste(const char* value, size_t size) {
  if (auto refusal = pasted.Paste({value, size}))
    return Hand("{\"error\":" + page::JsonString(*refusal) + "}");
  std::string names;
  for (const std::string& name : pasted.Names())
    names += (names.empty() ? "" : ",") + page::JsonString(name);
  return Hand("{\"names\":[" + names + "]}");
}

// The pasted translation of that name (empty: a pasted line's), as MapJson.
EMSCRIPTEN_KEEPALIVE const char* t2_choose(const char* name, size_t size) {
  return Hand(MapJson(pasted.Choose({name, size})));
}
EMSCRIPTEN_KEEPALIVE void t2_detach() {
  pasted.Detach();
}

// A TRNSLATE entry of `map` under `name`: {"entry"} or {"error"}.
EMSCRIPTEN_KEEPALIVE const char* t2_entry(const char* map, size_t size, const char* name,
                                          size_t nameSize) {
  core::Result<core::Translation, core::TranslationError> parsed = ParseMap({map, size});
  if (!parsed.ok()) return Hand(ErrorJson(parsed.failure()));
  core::Result<std::string, core::TranslationError> entry =
      pasted.Entry(parsed.value(), {name, nameSize});
  if (!entry.ok()) return Hand(ErrorJson(entry.failure()));
  return Hand("{\"entry\":" + page::JsonString(entry.value()) + "}");
}

// The index each pixel of each palette index becomes under `map`, as the
// pass writes it (256 bytes), or no bytes for a map that does not parse.
EMSCRIPTEN_KEEPALIVE const uint8_t* t2_remap(const char* map, size_t size) {
  core::Result<core::Translation, core::TranslationError> parsed = ParseMap({map, size});
  if (!parsed.ok()) return Hand(std::vector<uint8_t>());
  const core::ColorMap remap = core::ResolveTranslation(parsed.value(), session->data().palette);
  return Hand(std::vector<uint8_t>(remap.begin(), remap.end()));
}

// The large view's pixels: IndexPlane of the lump before or after the map,
// with its count in t2_size().
EMSCRIPTEN_KEEPALIVE const uint8_t* t2_index_plane(size_t lump, int after) {
  if (after == 0) return Hand(page::IndexPlane(session->picture(lump)));
  const core::Picture recolored =
      page::OrRefuse(core::DecodePictureBytes(session->LumpAfter(lump), session->lumps()[lump]));
  return Hand(page::IndexPlane(recolored));
}

}  // extern "C"
