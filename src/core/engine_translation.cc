#include "core/engine_translation.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace core {
namespace {

constexpr int kFirstPick = 1;  // the engine never picks index 0 (transparent)
constexpr int kPickEnd = 255;  // nor 255

// The engine stores each channel of a computed colour in a byte: a whole
// number out of 0 to 255 wraps, as its conversion to a byte does.
uint8_t AsByte(int value) {
  return static_cast<uint8_t>(value & 0xff);
}

// Where the engine's own picture loading puts index 0: an index of the same
// colour (and, given the darkest colormap, the same darkest shade); else it
// makes the lower of the last pair of equal colours (in order of colour) a
// copy of colour 0 and sends that index's own pixels to its twin; else the
// nearest colour.
void ChooseStandInForZero(EnginePalette& palette,
                          const std::optional<std::span<const uint8_t, 256>>& lastColormap) {
  auto sameShade = [&lastColormap](size_t a, size_t b) {
    return !lastColormap || (*lastColormap)[a] == (*lastColormap)[b];
  };
  const Rgb zero = palette.colors[0];
  for (size_t i = 1; i < 256; ++i) {
    if (palette.colors[i] == zero && sameShade(i, 0)) {
      palette.standIn[0] = static_cast<uint8_t>(i);
      return;
    }
  }
  auto key = [&palette](size_t i) {
    const Rgb& c = palette.colors[i];
    return (c.red << 16) | (c.green << 8) | c.blue;
  };
  std::array<size_t, 256> order;
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
  for (size_t i = 255; i > 0; --i) {
    const size_t upper = order[i];
    const size_t lower = order[i - 1];
    if (key(upper) != key(lower) || !sameShade(upper, lower)) continue;
    const size_t made = std::min(upper, lower);
    palette.standIn[0] = static_cast<uint8_t>(made);
    palette.standIn[made] = static_cast<uint8_t>(std::max(upper, lower));
    palette.colors[made] = zero;
    return;
  }
  palette.standIn[0] =
      static_cast<uint8_t>(PickEngineColor(palette, zero.red, zero.green, zero.blue));
}

class TableWriter {
 public:
  TableWriter(EngineTable& table, const EnginePalette& palette)
      : table_(table), palette_(palette) {}

  void Apply(const TranslationPart& part, int number) {
    number_ = number;
    switch (part.form) {
      case PartForm::kIndexRange:
        return IndexRange(part.first, part.last, part.targetFirst, part.targetLast);
      case PartForm::kColorRange:
        return ColorRange(part.first, part.last, part.colorFirst, part.colorLast);
      case PartForm::kDesaturation:
        return Desaturation(part.first, part.last, part.grayFirst, part.grayLast);
      case PartForm::kColourise:
        return Colourise(part.first, part.last, part.colorFirst);
      case PartForm::kTint:
        return Tint(part.first, part.last, part.colorFirst, part.amount);
    }
  }

 private:
  // The engine writes the entry of an index's stand-in, never entry 0 itself.
  void Write(int index, int target) {
    const int entry = palette_.standIn[static_cast<size_t>(index)];
    table_.remap[static_cast<size_t>(entry)] = static_cast<uint8_t>(target);
    table_.decidedBy[static_cast<size_t>(entry)] = number_;
  }
  void WritePick(int index, uint8_t red, uint8_t green, uint8_t blue) {
    Write(index, PickEngineColor(palette_, red, green, blue));
  }
  int StandIn(int index) const { return palette_.standIn[static_cast<size_t>(index)]; }

  // One index takes the first target as it is; a range steps a double from
  // the first target to the last and rounds it, halves away from zero.
  void IndexRange(int start, int end, int first, int last) {
    if (start > end) {
      std::swap(start, end);
      std::swap(first, last);
    } else if (start == end) {
      return Write(start, StandIn(first));
    }
    double target = first;
    const double step = (last - target) / (end - start);
    for (int i = start; i <= end; ++i, target += step) {
      Write(i, StandIn(std::clamp(static_cast<int>(std::round(target)), 0, 255)));
    }
  }

  // Each channel steps as a double from its first value and is cut to a
  // whole number before the colour is matched.
  void ColorRange(int start, int end, const Rgb& first, const Rgb& last) {
    double red = first.red, green = first.green, blue = first.blue;
    double redStep = last.red - red, greenStep = last.green - green, blueStep = last.blue - blue;
    if (start > end) {
      std::swap(start, end);
      red = last.red, green = last.green, blue = last.blue;
      redStep = -redStep, greenStep = -greenStep, blueStep = -blueStep;
    }
    if (start < end) {
      redStep /= end - start;
      greenStep /= end - start;
      blueStep /= end - start;
    }
    for (int i = start; i <= end; ++i) {
      WritePick(i, AsByte(static_cast<int>(red)), AsByte(static_cast<int>(green)),
                AsByte(static_cast<int>(blue)));
      red += redStep;
      green += greenStep;
      blue += blueStep;
    }
  }

  // The source colour's intensity, (77 R + 143 G + 37 B) / 256, placed on the
  // ramp from the first colour (times 255) to the last, each channel cut to
  // a whole number and kept below 256.
  void Desaturation(int start, int end, const DecimalRgb& firstGray, const DecimalRgb& lastGray) {
    std::array<double, 3> first{}, span{};
    for (size_t c = 0; c < 3; ++c) {
      first[c] = std::clamp(ChannelValue(firstGray[c]), 0.0, 2.0);
      span[c] = std::clamp(ChannelValue(lastGray[c]), 0.0, 2.0);
    }
    if (start > end) {
      std::swap(start, end);
      std::swap(first, span);
    }
    for (size_t c = 0; c < 3; ++c) {
      span[c] -= first[c];
      first[c] *= 255;
    }
    for (int i = start; i <= end; ++i) {
      const Rgb& source = palette_.colors[static_cast<size_t>(i)];
      const double intensity = (source.red * 77 + source.green * 143 + source.blue * 37) / 256.0;
      auto channel = [&](size_t c) {
        return AsByte(std::min(255, static_cast<int>(first[c] + intensity * span[c])));
      };
      WritePick(i, channel(0), channel(1), channel(2));
    }
  }

  // The source's gray, 0.299 R + 0.587 G + 0.114 B over 255 and at most 1,
  // times the colour, each channel cut to a whole number.
  void Colourise(int start, int end, const Rgb& color) {
    for (int i = start; i < end; ++i) {
      const Rgb& source = palette_.colors[static_cast<size_t>(i)];
      double gray = (source.red * 0.299 + source.green * 0.587 + source.blue * 0.114) / 255.0;
      gray = std::min(gray, 1.0);
      WritePick(i, AsByte(static_cast<int>(color.red * gray)),
                AsByte(static_cast<int>(color.green * gray)),
                AsByte(static_cast<int>(color.blue * gray)));
    }
  }

  // The source moved `amount` percent of the way to the colour, in floats.
  void Tint(int start, int end, const Rgb& color, int amount) {
    const float share = static_cast<float>(amount) * 0.01f;
    const float rest = 1.0f - share;
    auto channel = [&](int source, int target) {
      const float mixed = static_cast<float>(source) * rest + static_cast<float>(target) * share;
      return AsByte(static_cast<int>(mixed));
    };
    for (int i = start; i < end; ++i) {
      const Rgb& source = palette_.colors[static_cast<size_t>(i)];
      WritePick(i, channel(source.red, color.red), channel(source.green, color.green),
                channel(source.blue, color.blue));
    }
  }

  EngineTable& table_;
  const EnginePalette& palette_;
  int number_ = -1;
};

}  // namespace

EnginePalette PrepareEnginePalette(std::span<const uint8_t, 768> playpal,
                                   std::optional<std::span<const uint8_t, 256>> lastColormap) {
  EnginePalette palette;
  for (size_t i = 0; i < 256; ++i) {
    palette.colors[i] = Rgb{playpal[i * 3], playpal[i * 3 + 1], playpal[i * 3 + 2]};
    palette.standIn[i] = static_cast<uint8_t>(i);
  }
  ChooseStandInForZero(palette, lastColormap);
  palette.colors[0] = Rgb{};
  return palette;
}

int PickEngineColor(const EnginePalette& palette, int red, int green, int blue) {
  int best = kFirstPick;
  int bestDistance = 3 * 257 * 257;
  for (int i = kFirstPick; i < kPickEnd; ++i) {
    const Rgb& c = palette.colors[static_cast<size_t>(i)];
    const int distance = (red - c.red) * (red - c.red) + (green - c.green) * (green - c.green) +
                         (blue - c.blue) * (blue - c.blue);
    if (distance == 0) return i;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

EngineTable BuildEngineTable(const Translation& translation, const EnginePalette& palette) {
  EngineTable table;
  std::iota(table.remap.begin(), table.remap.end(), 0);
  table.decidedBy.fill(-1);
  TableWriter writer(table, palette);
  for (size_t i = 0; i < translation.parts.size(); ++i) {
    writer.Apply(translation.parts[i], static_cast<int>(i));
  }
  return table;
}

ColorMap SpritePixelMap(const EngineTable& table, const EnginePalette& palette) {
  ColorMap map;
  for (size_t pixel = 0; pixel < 256; ++pixel) {
    const uint8_t standIn = palette.standIn[pixel];
    const uint8_t drawn = table.remap[standIn];
    map[pixel] = drawn == standIn ? static_cast<uint8_t>(pixel) : drawn;
  }
  return map;
}

}  // namespace core
