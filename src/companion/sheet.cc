/*
 * Draws the preview pictures on an ink canvas: RenderSheet puts each frame before and after a pass
 * side by side, RenderPlayers shows frame A as each player sees it. Both first compute a layout,
 * then check that the scaled image fits, and only then create the canvas and draw. Sprite shapes
 * come from the decoded pictures in either case, while recolored pixels are read from `after` at
 * the offset each pixel has in the file.
 */
#include "companion/sheet.h"

#include <algorithm>
#include <string>

#include "companion/input_error.h"
#include "companion/sheet_layout.h"

namespace companion {
namespace {

// A title is cut only where it is wider than the sprites' half and than the
// game's screen (a long map), so the sheet keeps the sprites' size.
constexpr int64_t kWidestTitle = 320;

// The trial layout gets a title width of 0, so the room depends on the sprites and the swatch and
// not on the titles to be cut. With a half 200 wide the room is 320 and a title of 400 is cut;
// with a half 500 wide the same title stays whole.
SheetLabels FitTitles(const core::PlayerSprites& sprites, const SheetLabels& labels) {
  const int64_t room =
      std::max(LayOutSheet(sprites, labels.font, 0, labels.swatch.size()).halfWidth, kWidestTitle);
  SheetLabels fitted = labels;
  fitted.before = labels.font.Cut(labels.before, room);
  fitted.after = labels.font.Cut(labels.after, room);
  return fitted;
}

// Both halves are equally wide, so the wider of the two titles sets the room for each.
SheetLayout LayOutLabelled(const core::PlayerSprites& sprites, const SheetLabels& labels) {
  return LayOutSheet(sprites, labels.font,
                     std::max(labels.font.Width(labels.before), labels.font.Width(labels.after)),
                     labels.swatch.size());
}

// One picture on its checkered box, bottom-aligned and centred, as the game
// stands sprites on the floor; `inkOf` colours each pixel.
template <typename InkOf>
void DrawBoxedSprite(Canvas& canvas, const SheetLayout& layout, const core::Picture& picture,
                     int64_t left, int64_t top, bool mirrored, InkOf inkOf) {
  canvas.Fill(left, top, layout.boxWidth, layout.boxHeight, kCheckerInk);
  // In a box 80 high with a padding of 4, a picture 56 high starts 20 below the box's top and ends
  // 4 above its bottom.
  int64_t spriteLeft = left + (layout.boxWidth - picture.width) / 2;
  int64_t spriteTop = top + layout.boxHeight - layout.padding - picture.height;
  for (int x = 0; x < picture.width; ++x) {
    // Mirroring reverses the columns: in a picture 5 wide, column 0 is drawn at 4 and column 4 at
    // 0.
    int64_t drawX = spriteLeft + (mirrored ? picture.width - 1 - x : x);
    // A column lists just the pixels it has, so the checkerboard filled in before shows through
    // the gaps.
    for (const core::ColumnPixel& pixel : picture.ColumnAt(x)) {
      canvas.Put(drawX, spriteTop + pixel.y, inkOf(pixel));
    }
  }
}

// `after` must cover the file offset of each sprite pixel drawn; a failed read throws and ends the
// rendering.
uint8_t ByteAfter(const core::WadSource& after, const core::ColumnPixel& pixel) {
  return OrThrow(after.Read(pixel.fileOffset, 1))[0];
}

// In the font's own colours, which carry its outline and shading.
void DrawText(Canvas& canvas, const SheetFont& font, std::string_view text, int64_t left,
              int64_t top) {
  font.Draw(text, left, top, [&](int64_t x, int64_t y, uint8_t index) { canvas.Put(x, y, index); });
}

// A rule down the middle with an arrow beside each row: the left half
// becomes the right half, readable without any text.
void DrawDivider(Canvas& canvas, const SheetLayout& layout) {
  int64_t centre = layout.dividerLeft + layout.dividerWidth / 2;
  canvas.Fill(centre - 1, 0, 2, layout.height, kHighlightInk);
  for (int64_t rowTop : layout.rowTops) {
    int64_t middle = rowTop + layout.boxHeight / 2;
    // The five columns are 9, 7, 5, 3 and 1 pixels high, so both arrows point right. They take
    // centre - 6 to centre - 2 and centre + 2 to centre + 6, which keeps them off the rule at
    // centre - 1 and centre.
    for (int64_t i = 0; i < 5; ++i) {
      canvas.Fill(centre + 2 + i, middle - (4 - i), 1, 2 * (4 - i) + 1, kHighlightInk);
      canvas.Fill(centre - 6 + i, middle - (4 - i), 1, 2 * (4 - i) + 1, kHighlightInk);
    }
  }
}

// Source colours above, their targets below, left to right from the margin.
void DrawSwatch(Canvas& canvas, const SheetLayout& layout, const SheetSwatch& swatch) {
  for (size_t i = 0; i < swatch.size(); ++i) {
    const int64_t at = static_cast<int64_t>(i);
    // Cells fill a row before the next one starts: with 4 per row, entry 5 goes to column 1 of row
    // 1.
    const int64_t left = layout.swatchLeft + (at % layout.swatchPerRow) * layout.swatchCellWidth;
    const int64_t top = layout.swatchTop + (at / layout.swatchPerRow) * layout.swatchRowHeight;
    canvas.Fill(left, top, layout.swatchCellWidth, layout.swatchCellHeight, swatch[i].first);
    canvas.Fill(left, top + layout.swatchCellHeight, layout.swatchCellWidth,
                layout.swatchCellHeight, swatch[i].second);
  }
}

}  // namespace

Sheet RenderSheet(const core::PlayerSprites& sprites, const core::WadSource& after,
                  const core::Palette& palette, const SheetLabels& fullLabels, int scale) {
  // The titles are cut before the final layout, or a long one would widen the whole sheet.
  const SheetLabels labels = FitTitles(sprites, fullLabels);
  const SheetLayout layout = LayOutLabelled(sprites, labels);
  RequireImageFits(layout.width, layout.height, scale, "preview");
  Sheet sheet{Canvas(layout.width, layout.height, kBackgroundInk), palette, scale, {}};
  // A cut title differs from the full one, and only then is the full text kept as the description.
  if (labels.after != fullLabels.after) sheet.description = fullLabels.after;
  Canvas& canvas = sheet.canvas;
  DrawDivider(canvas, layout);
  DrawSwatch(canvas, layout, labels.swatch);
  for (int half = 0; half < 2; ++half) {
    int64_t shift = half * layout.afterShift;
    if (!labels.font.empty()) {
      // With the divider at 200 and 20 wide, a title 60 wide starts at 70 in the left half and at
      // 290 in the right one.
      int64_t halfLeft = half == 0 ? 0 : layout.dividerLeft + layout.dividerWidth;
      int64_t halfWidth = layout.dividerLeft;  // margins included, the same on both sides
      const std::string& title = half == 0 ? labels.before : labels.after;
      DrawText(canvas, labels.font, title, halfLeft + (halfWidth - labels.font.Width(title)) / 2,
               layout.titleTop);
    }
    for (const SheetBox& box : layout.boxes) {
      const core::SpriteFrame& frame = sprites.frames[box.frame];
      int64_t left = box.left + shift;
      DrawBoxedSprite(canvas, layout, sprites.PictureOf(frame), left, box.top, box.mirrored,
                      [&](const core::ColumnPixel& pixel) -> Ink {
                        // Both halves walk the same decoded pixels; just the source of the colour
                        // differs, so the shapes match exactly.
                        return half == 1 ? ByteAfter(after, pixel) : pixel.index;
                      });
      if (!labels.font.empty()) {
        DrawText(canvas, labels.font, frame.name,
                 left + (layout.boxWidth - labels.font.Width(frame.name)) / 2,
                 box.top + layout.boxHeight + 2);
      }
    }
  }
  return sheet;
}

Sheet RenderPlayers(const core::PlayerSprites& sprites, const core::WadSource& after,
                    const core::Palette& palette, const SheetFont& font,
                    std::span<const PlayerView> players, int scale,
                    std::string_view standingPrefix) {
  core::PlayerSprites frameA;
  // All pictures are carried over, not those of frame A alone, so that the frames picked below
  // still find theirs through PictureOf.
  frameA.pictures = sprites.pictures;
  // The standing player, else the first prefix the file has.
  std::string prefix = sprites.frames.empty() ? "" : sprites.frames.front().name.substr(0, 4);
  for (const core::SpriteFrame& frame : sprites.frames) {
    if (frame.name.starts_with(standingPrefix)) prefix = standingPrefix;
  }
  for (const core::SpriteFrame& frame : sprites.frames) {
    std::optional<core::FrameName> name = core::ParseFrameName(frame.name);
    // Names that do not parse are skipped, and the prefix test keeps a second set of player
    // sprites out of the rows.
    if (name && name->letter == 'A' && name->prefix == prefix) {
      frameA.frames.push_back(frame);
    }
  }
  if (frameA.empty()) throw InputError("the file has no frame A of its player sprites to show");
  int64_t titleWidth = 0;
  for (const PlayerView& player : players)
    titleWidth = std::max(titleWidth, font.Width(player.title));
  // The before half of a sheet of frame A alone, once for each player.
  const SheetLayout layout = LayOutSheet(frameA, font, titleWidth);
  const int64_t rowHeight = layout.height;
  const auto rows = static_cast<int64_t>(players.size());
  // The canvas is as wide as the left half and stacks one layout per player: 4 players at a row
  // height of 100 give 400.
  RequireImageFits(layout.dividerLeft, rows * rowHeight, scale, "preview");
  Sheet sheet{Canvas(layout.dividerLeft, rows * rowHeight, kBackgroundInk), palette, scale, {}};
  for (int64_t row = 0; row < rows; ++row) {
    const PlayerView& player = players[static_cast<size_t>(row)];
    const int64_t top = row * rowHeight;
    DrawText(sheet.canvas, font, player.title, (layout.dividerLeft - font.Width(player.title)) / 2,
             top + layout.titleTop);
    for (const SheetBox& box : layout.boxes) {
      const core::SpriteFrame& frame = frameA.frames[box.frame];
      DrawBoxedSprite(sheet.canvas, layout, frameA.PictureOf(frame), box.left, top + box.top,
                      box.mirrored, [&](const core::ColumnPixel& pixel) -> Ink {
                        // The translation applies on top of the recolor: where the pass left 200
                        // and the player's table maps 200 to 64, the pixel is drawn in 64.
                        return player.translation[ByteAfter(after, pixel)];
                      });
      DrawText(sheet.canvas, font, frame.name,
               box.left + (layout.boxWidth - font.Width(frame.name)) / 2,
               top + box.top + layout.boxHeight + 2);
    }
  }
  return sheet;
}

}  // namespace companion
