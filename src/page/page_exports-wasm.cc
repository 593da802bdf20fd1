// The page's script calls the core through these: one session, made from the
// data the page carries, and views into what it holds. Every result stays
// valid until the next call that changes the session.
#include <emscripten/emscripten.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "core/game_profile.h"
#include "page/page_session.h"
#include "page/part_text.h"

namespace {

std::unique_ptr<page::PageSession> session;
std::string text;            // the last text handed out
std::vector<uint8_t> bytes;  // the last bytes handed out

const char* Hand(std::string value) {
  text = std::move(value);
  return text.c_str();
}

const uint8_t* Hand(std::vector<uint8_t> value) {
  bytes = std::move(value);
  return bytes.data();
}

}  // namespace

extern "C" {

// Null when the session is made, else why not.
EMSCRIPTEN_KEEPALIVE const char* t2_open(const uint8_t* data, size_t size) {
  try {
    session = std::make_unique<page::PageSession>(page::DecodePageData({data, size}));
    return nullptr;
  } catch (const std::bad_alloc&) {
    return Hand("out of memory");
  } catch (const std::exception& error) {
    return Hand(error.what());
  }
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

// Line 0 export and 1 apply, for shell 0 POSIX or 1 cmd.
EMSCRIPTEN_KEEPALIVE const char* t2_command(int shell, int line) {
  page::CommandLines lines =
      session->Commands(shell == 0 ? page::Shell::kPosix : page::Shell::kCmd);
  return Hand(line == 0 ? lines.exportLine : lines.applyLine);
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
  const core::SpriteConventions& sprites = core::DoomSprites();
  const int fields[] = {sprites.suit.first, sprites.suit.last, sprites.keptBand.first,
                        sprites.keptBand.last};
  return fields[static_cast<size_t>(field)];
}
EMSCRIPTEN_KEEPALIVE size_t t2_preset_count() {
  return core::DoomSprites().suitPresets.size();
}
EMSCRIPTEN_KEEPALIVE const char* t2_preset(size_t preset) {
  return Hand(std::string(core::DoomSprites().suitPresets[preset].name));
}

// `map` with a palette pick's part added: `first`:`last` onto indices
// `a`:`b` (gradient 0) or onto the colours of indices `a` and `b` (1).
EMSCRIPTEN_KEEPALIVE const char* t2_append_pick(const char* map, size_t size, int first, int last,
                                                int gradient, int a, int b) {
  return Hand(
      page::AppendPick({map, size}, {first, last, gradient != 0, a, b}, session->data().palette));
}

}  // extern "C"
