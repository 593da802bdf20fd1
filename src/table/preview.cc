/*
 * Runs the tool's pixel pass on a copy of the file in memory and draws the sprite frames before
 * and after it. SettingsForArgument supplies the settings, RunPassInMemory returns the changed
 * copy, RenderSheet draws both states and EncodePng packs the sheet. The after images look up each
 * pixel by its file offset without a bounds check, so the sprites and the changed copy must come
 * from the same file.
 */
#include "table/preview.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "support/error_report.h"
#include "table/input_error.h"
#include "table/wad.h"
#include "tool/options.h"

namespace table {
namespace {

constexpr int kFramesPerRow = 8;
constexpr int kMargin = 8;  // around the sheet and between frames, before scaling
constexpr uint8_t kBackground[4] = {128, 128, 128, 255};

// The table and the file copy in memory, behind the pass's I/O interface.
class MemoryPassIo : public tool::PassIo {
 public:
  MemoryPassIo(std::span<const uint8_t> table, std::vector<uint8_t>& file)
      : table_(table), file_(file) {}

  // Hands out the table in sequence; once it is used up, `*got` is 0 with status 0, which is how
  // the end shows.
  int ReadTable(uint8_t* buffer, size_t size, size_t* got) override {
    *got = std::min(size, table_.size() - next_);
    std::memcpy(buffer, table_.data() + next_, *got);
    next_ += *got;
    return 0;
  }

  // Bytes past the end would only lengthen the file; no sprite pixel lies
  // there, so they are counted instead of growing the copy without bound.
  int WriteWad(uint64_t offset, const uint8_t* bytes, size_t size, size_t* written) override {
    // With a file of 100 bytes, a 4-byte write at 98 stores two bytes and counts two, yet reports
    // all four as written.
    for (size_t i = 0; i < size; ++i) {
      if (offset + i < file_.size()) {
        file_[offset + i] = bytes[i];
      } else {
        ++bytesPastEnd_;
      }
    }
    *written = size;
    return 0;
  }

  void ShowDot() override {}

  uint64_t bytesPastEnd() const { return bytesPastEnd_; }

 private:
  std::span<const uint8_t> table_;
  size_t next_ = 0;
  std::vector<uint8_t>& file_;
  uint64_t bytesPastEnd_ = 0;
};

// Bounds a sheet well above any real sprite set, so a hostile picture size
// is refused before anything is allocated.
constexpr int64_t kMaxSheetSide = 1 << 15;
// Tighter than the side limit alone: 32768 x 2048 just fits, a full square of 32768 does not.
constexpr int64_t kMaxSheetPixels = int64_t{1} << 26;

struct SheetLayout {
  int cellWidth = 1;
  int cellHeight = 1;
  int columns = 1;
  int rows = 1;  // rows of frames; each holds a before and an after line
};

// Cells take the largest width and the largest height among the pictures. Ten frames give 8
// columns and (10 + 7) / 8 = 2 rows; no frames still give one cell.
SheetLayout LayOut(const PlayerSprites& sprites) {
  SheetLayout layout;
  for (const Picture& picture : sprites.pictures) {
    layout.cellWidth = std::max(layout.cellWidth, picture.width);
    layout.cellHeight = std::max(layout.cellHeight, picture.height);
  }
  int count = static_cast<int>(sprites.frames.size());
  layout.columns = std::clamp(count, 1, kFramesPerRow);
  layout.rows = std::max(1, (count + kFramesPerRow - 1) / kFramesPerRow);
  return layout;
}

class Canvas {
 public:
  // Sizes in unscaled pixels, computed wide so no picture can overflow them.
  Canvas(int64_t width, int64_t height, int scale) : scale_(scale) {
    int64_t scaledWidth = width * scale;
    int64_t scaledHeight = height * scale;
    // The sides are tested first, so the product is formed only from values up to 32768 and cannot
    // overflow.
    if (scaledWidth > kMaxSheetSide || scaledHeight > kMaxSheetSide ||
        scaledWidth * scaledHeight > kMaxSheetPixels) {
      throw InputError("the preview would be " + std::to_string(scaledWidth) + " x " +
                       std::to_string(scaledHeight) + " pixels, more than the " +
                       std::to_string(kMaxSheetSide) + " a side and " +
                       std::to_string(kMaxSheetPixels) + " in all that it may have");
    }
    image_.width = static_cast<int>(scaledWidth);
    image_.height = static_cast<int>(scaledHeight);
    image_.rgba.resize(static_cast<size_t>(scaledWidth * scaledHeight) * 4);
    for (size_t i = 0; i < image_.rgba.size(); i += 4) std::memcpy(&image_.rgba[i], kBackground, 4);
  }

  // One unscaled pixel, drawn as a scale x scale block.
  void Put(int x, int y, const uint8_t rgba[4]) {
    // No bounds check: callers must stay within the size given to the constructor.
    for (int dy = 0; dy < scale_; ++dy) {
      for (int dx = 0; dx < scale_; ++dx) {
        size_t row = static_cast<size_t>(y) * static_cast<size_t>(scale_) + static_cast<size_t>(dy);
        size_t column =
            static_cast<size_t>(x) * static_cast<size_t>(scale_) + static_cast<size_t>(dx);
        std::memcpy(&image_.rgba[(row * static_cast<size_t>(image_.width) + column) * 4], rgba, 4);
      }
    }
  }

  // Moves the pixels out, so the canvas must not be drawn on afterwards.
  RgbaImage Take() { return std::move(image_); }

 private:
  int scale_;
  RgbaImage image_;
};

// `after` is null for the before image, which shows the indices as decoded.
void DrawFrame(Canvas& canvas, const Picture& picture, int left, int top,
               const std::span<const uint8_t>* after, const Palette& palette) {
  // The whole picture area is cleared first, so pixels that no post covers show as transparent
  // against the opaque grey sheet.
  static constexpr uint8_t kTransparent[4] = {0, 0, 0, 0};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) canvas.Put(left + x, top + y, kTransparent);
  }
  for (int x = 0; x < picture.width; ++x) {
    for (const ColumnPixel& pixel : picture.ColumnAt(x)) {
      uint8_t index = after ? (*after)[pixel.fileOffset] : pixel.index;
      // Three bytes a colour: index 255 starts at 765 and ends at 767, the palette's last byte.
      const uint8_t* rgb = &palette[index * 3];
      const uint8_t color[4] = {rgb[0], rgb[1], rgb[2], 255};
      canvas.Put(left + x, top + pixel.y, color);
    }
  }
}

}  // namespace

tool::RunSettings SettingsForArgument(std::string_view argument) {
  // Trailing blanks are dropped before the empty check, so they cannot make an argument count as
  // given.
  std::string text = tool::NormaliseCommandTail(argument);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty())
    throw InputError("--as needs the argument tintor2 would get, such as \"120 A\"");
  tool::CommandChoice choice = tool::InterpretCommandText(text, tool::RunSettings{});
  switch (choice.kind) {
    case tool::CommandChoice::Kind::kSettings:
      return choice.settings;
    case tool::CommandChoice::Kind::kFailure:
      throw InputError("tintor2 " + std::string(argument) + " stops with error " +
                       std::to_string(choice.errorNumber) + " (" +
                       std::string(support::ErrorMessage(choice.errorNumber)) +
                       ") before it patches anything");
    default:
      throw InputError("tintor2 " + std::string(argument) + " patches nothing");
  }
}

PreviewPass RunPassInMemory(const tool::RunSettings& settings, int32_t baseOffset,
                            std::span<const uint8_t> tableBytes, std::span<const uint8_t> file) {
  PreviewPass result;
  result.after.assign(file.begin(), file.end());
  // `io` keeps a reference to `result.after`, so the pass changes the returned copy directly;
  // after a failure it holds the writes made until then.
  MemoryPassIo io(tableBytes, result.after);
  int16_t camoPhase = 0;  // a fresh run
  result.failure = tool::RunPixelPass(settings, baseOffset, camoPhase, io);
  result.bytesPastEnd = io.bytesPastEnd();
  return result;
}

Palette ReadPalette(std::span<const uint8_t> file) {
  std::optional<Lump> playpal = FindLump(ReadWadDirectory(file), "PLAYPAL");
  Palette palette;
  if (!playpal) throw InputError("the file has no PLAYPAL lump");
  if (playpal->size < palette.size()) throw InputError("PLAYPAL is shorter than one palette");
  std::memcpy(palette.data(), file.data() + playpal->offset, palette.size());
  return palette;
}

RgbaImage RenderSheet(const PlayerSprites& sprites, std::span<const uint8_t> after,
                      const Palette& palette, int scale) {
  SheetLayout layout = LayOut(sprites);
  int64_t stepX = layout.cellWidth + kMargin;
  int64_t stepY = 2 * (int64_t{layout.cellHeight} + kMargin);
  // For 10 frames in cells of 40 x 56, the steps are 48 and 128 and the sheet is 8 + 8 * 48 = 392
  // by 8 + 2 * 128 = 264 before scaling. The constructor refuses oversized sheets, which keeps the
  // int casts below in range.
  Canvas canvas(kMargin + layout.columns * stepX, kMargin + layout.rows * stepY, scale);
  for (size_t i = 0; i < sprites.frames.size(); ++i) {
    const Picture& picture = sprites.PictureOf(sprites.frames[i]);
    // With those numbers, frame 9 sits in column 1 of row 1: left 56, top 136, and its after image
    // at 136 + 56 + 8 = 200.
    int left = kMargin + static_cast<int>((i % kFramesPerRow) * static_cast<size_t>(stepX));
    int top = kMargin + static_cast<int>((i / kFramesPerRow) * static_cast<size_t>(stepY));
    DrawFrame(canvas, picture, left, top, nullptr, palette);
    DrawFrame(canvas, picture, left, top + layout.cellHeight + kMargin, &after, palette);
  }
  return canvas.Take();
}

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // A null buffer makes this call only compute the size; the zero stride means rows without
  // padding.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
    throw InputError(std::string("cannot encode the PNG: ") + png.message);
  }
  std::vector<uint8_t> encoded(size);
  if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
    throw InputError(std::string("cannot encode the PNG: ") + png.message);
  }
  // `size` now holds the bytes actually written, so the vector ends with the PNG data.
  encoded.resize(size);
  return encoded;
}

}  // namespace table
