/*
 * Turns one WAD into a numbered PNG chart of its palette and reports what was marked. The
 * directory is read first and given its game's conventions, then the palette and player sprites
 * are decoded through it, drawn, and written.
 */
#include "companion/palette_command.h"

#include "companion/command_error.h"
#include "companion/file_io.h"
#include "companion/palette_chart.h"
#include "companion/sprite_file.h"
#include "core/picture.h"

namespace companion {
namespace {

std::array<bool, 256> SpriteColors(const core::PlayerSprites& sprites) {
  std::array<bool, 256> used{};
  for (const core::Picture& picture : sprites.pictures) {
    for (int x = 0; x < picture.width; ++x) {
      // Setting a flag makes repeats harmless: pixels 4, 4 and 120 leave two entries true, so the
      // count reported later is of distinct colours.
      for (const core::ColumnPixel& pixel : picture.ColumnAt(x)) used[pixel.index] = true;
    }
  }
  return used;
}

}  // namespace

int RunPalette(const Arguments& arguments, std::ostream& out) {
  const core::FileWadSource file = OrThrow(core::FileWadSource::Open(arguments.wadPath));
  core::Wad directory = OrThrow(core::ReadWadDirectory(file));
  const core::SpriteConventions& game = GameFor(arguments);
  directory.game = &game;
  const core::Palette palette =
      OrThrow(core::ChoosePalette(directory, file, arguments.wadPath, arguments.palettePath));
  // Sprites come from the WAD even when another file supplies the palette. Decoding them before
  // the write means a failure here leaves the output path untouched.
  ChartMarks marks{game.suit, game.keptBand,
                   SpriteColors(OrThrow(core::DecodePlayerSprites(directory, file)))};
  WriteFileAtomically(arguments.outputPath,
                      EncodeInkPng(DrawPaletteChart(palette, marks, arguments.scale)));
  const auto marked = std::count(marks.spriteColors.begin(), marks.spriteColors.end(), true);
  // Names the file given for the palette, or the WAD itself when none was.
  const std::string& source =
      arguments.palettePath.empty() ? arguments.wadPath : arguments.palettePath;
  out << "Wrote " << arguments.outputPath << ": the 256 colours of " << source << "'s "
      << game.paletteLump << ", numbered; the suit " << game.suit.first << "-" << game.suit.last
      << " and the kept band " << game.keptBand.first << "-" << game.keptBand.last
      << " outlined, the " << marked << " colours of " << arguments.wadPath
      << "'s player sprites marked\n";
  return kStatusSuccess;
}

}  // namespace companion
