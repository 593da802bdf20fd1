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

  int ReadTable(uint8_t* buffer, size_t size, size_t* got) override {
    *got = std::min(size, table_.size() - next_);
    if (*got > 0) std::memcpy(buffer, table_.data() + next_, *got);  // an empty table has no data
    next_ += *got;
    return 0;
  }

  // Bytes past the end would only lengthen the file; no sprite pixel lies
  // there, so they are counted instead of growing the copy without bound.
  int WriteWad(uint64_t offset, const uint8_t* bytes, size_t size, size_t* written) override {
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

struct SheetLayout {
  int cellWidth = 1;
  int cellHeight = 1;
  int columns = 1;
  int rows = 1;  // rows of frames; each holds a before and an after line
};

SheetLayout LayOut(const std::vector<Picture>& sprites) {
  SheetLayout layout;
  for (const Picture& sprite : sprites) {
    layout.cellWidth = std::max(layout.cellWidth, sprite.width);
    layout.cellHeight = std::max(layout.cellHeight, sprite.height);
  }
  int count = static_cast<int>(sprites.size());
  layout.columns = std::clamp(count, 1, kFramesPerRow);
  layout.rows = std::max(1, (count + kFramesPerRow - 1) / kFramesPerRow);
  return layout;
}

class Canvas {
 public:
  Canvas(int width, int height, int scale) : scale_(scale) {
    image_.width = width * scale;
    image_.height = height * scale;
    image_.rgba.resize(static_cast<size_t>(image_.width) * image_.height * 4);
    for (size_t i = 0; i < image_.rgba.size(); i += 4) std::memcpy(&image_.rgba[i], kBackground, 4);
  }

  // One unscaled pixel, drawn as a scale x scale block.
  void Put(int x, int y, const uint8_t rgba[4]) {
    for (int dy = 0; dy < scale_; ++dy) {
      for (int dx = 0; dx < scale_; ++dx) {
        size_t at = (static_cast<size_t>(y * scale_ + dy) * image_.width + (x * scale_ + dx)) * 4;
        std::memcpy(&image_.rgba[at], rgba, 4);
      }
    }
  }

  RgbaImage Take() { return std::move(image_); }

 private:
  int scale_;
  RgbaImage image_;
};

void DrawFrame(Canvas& canvas, const Picture& sprite, int left, int top,
               std::span<const uint8_t> file, const Palette& palette) {
  static constexpr uint8_t kTransparent[4] = {0, 0, 0, 0};
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < sprite.width; ++x) canvas.Put(left + x, top + y, kTransparent);
  }
  for (const PicturePixel& pixel : sprite.pixels) {
    const uint8_t* rgb = &palette[file[pixel.fileOffset] * 3];
    const uint8_t color[4] = {rgb[0], rgb[1], rgb[2], 255};
    canvas.Put(left + pixel.x, top + pixel.y, color);
  }
}

}  // namespace

tool::RunSettings SettingsForArgument(std::string_view argument) {
  std::string text = tool::NormaliseCommandTail(argument);
  if (text.empty())
    throw InputError("--as needs the argument tintor2 would get, such as \"120 A\"");
  tool::CommandChoice choice = tool::InterpretCommandText(text, tool::RunSettings{});
  switch (choice.kind) {
    case tool::CommandChoice::Kind::kSettings:
      return choice.settings;
    case tool::CommandChoice::Kind::kFailure:
      throw InputError("tintor2 " + std::string(argument) + " stops with error " +
                       std::to_string(choice.failure.errorNumber) + " (" +
                       std::string(support::ErrorMessage(choice.failure.errorNumber)) +
                       ") before it patches anything");
    default:
      throw InputError("tintor2 " + std::string(argument) + " patches nothing");
  }
}

PreviewPass RunPassInMemory(const tool::RunSettings& settings, int32_t baseOffset,
                            std::span<const uint8_t> tableBytes, std::span<const uint8_t> file) {
  PreviewPass result;
  result.after.assign(file.begin(), file.end());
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

RgbaImage RenderSheet(const std::vector<Picture>& sprites, std::span<const uint8_t> before,
                      std::span<const uint8_t> after, const Palette& palette, int scale) {
  SheetLayout layout = LayOut(sprites);
  int stepX = layout.cellWidth + kMargin;
  int stepY = 2 * (layout.cellHeight + kMargin);
  Canvas canvas(kMargin + layout.columns * stepX, kMargin + layout.rows * stepY, scale);
  for (size_t i = 0; i < sprites.size(); ++i) {
    int left = kMargin + static_cast<int>(i) % kFramesPerRow * stepX;
    int top = kMargin + static_cast<int>(i) / kFramesPerRow * stepY;
    DrawFrame(canvas, sprites[i], left, top, before, palette);
    DrawFrame(canvas, sprites[i], left, top + layout.cellHeight + kMargin, after, palette);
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
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
    throw InputError(std::string("cannot encode the PNG: ") + png.message);
  }
  std::vector<uint8_t> encoded(size);
  if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
    throw InputError(std::string("cannot encode the PNG: ") + png.message);
  }
  encoded.resize(size);
  return encoded;
}

}  // namespace table
