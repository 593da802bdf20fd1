/*
 * Turns the command line's texts into one recolor, either the tool's settings or a color map, and
 * runs it through the tool's pixel pass. RunRecolorPass works over any PassIo; RunRecolorInMemory
 * gives it one that streams the table from memory and writes into the caller's buffer in place. A
 * choice must hold settings or a map, as ChooseRecolor ensures, because the map is used unchecked
 * when settings are absent.
 */
#include "table/recolor_choice.h"

#include <algorithm>
#include <cstring>

#include "table/input_error.h"
#include "table/preview.h"
#include "tool/map_rule.h"

namespace table {
namespace {

// The table and the file copy in memory, behind the pass's I/O interface.
class MemoryPassIo : public tool::PassIo {
 public:
  // Both are borrowed and must outlive this object.
  MemoryPassIo(std::span<const uint8_t> table, std::vector<uint8_t>& file)
      : table_(table), file_(file) {}

  // Hands out the table in order: a 12-byte table read 5 bytes at a time gives 5, 5, 2 and then 0,
  // still without an error.
  int ReadTable(uint8_t* buffer, size_t size, size_t* got) override {
    *got = std::min(size, table_.size() - next_);
    // The source pointer of an empty span may be null, which memcpy does not allow even for zero
    // bytes.
    if (*got > 0) std::memcpy(buffer, table_.data() + next_, *got);
    next_ += *got;
    return 0;
  }

  // Bytes past the end would only lengthen the file; no sprite pixel lies
  // there, so they are counted instead of growing the copy without bound.
  int WriteWad(uint64_t offset, const uint8_t* bytes, size_t size, size_t* written) override {
    // Each byte is tested by itself, so a write across the end keeps its first part: 3 bytes at
    // offset 99 of a 100-byte file store one and count two.
    for (size_t i = 0; i < size; ++i) {
      if (offset + i < file_.size()) {
        file_[offset + i] = bytes[i];
      } else {
        ++bytesPastEnd_;
      }
    }
    *written = size;
    // Counted bytes are reported as written too, so the pass does not take them for a short write.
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

}  // namespace

bool RecolorChoice::NeedsPalette() const {
  return map && std::any_of(map->parts.begin(), map->parts.end(),
                            [](const MapPart& part) { return part.gradient; });
}

RecolorChoice ChooseRecolor(const std::optional<std::string>& argument,
                            const std::optional<std::string>& mapText) {
  // Equal answers mean both were given or neither was.
  if (argument.has_value() == mapText.has_value()) {
    throw InputError("give either --as \"ARGUMENT\" (as tintor2 takes it) or --map MAP");
  }
  RecolorChoice choice;
  if (argument) {
    choice.settings = SettingsForArgument(*argument);
    choice.label = "tintor2 " + *argument;
  } else {
    choice.map = ParseRecolorMap(*mapText);
    choice.label = "--map " + *mapText;
  }
  return choice;
}

std::optional<tool::PassFailure> RunRecolorPass(const RecolorChoice& choice, int32_t baseOffset,
                                                const Palette& palette, tool::PassIo& io) {
  if (choice.settings) {
    // Starts at 0 on each call, so no phase carries over from an earlier run.
    int16_t camoPhase = 0;
    return tool::RunPixelPass(*choice.settings, baseOffset, camoPhase, io);
  }
  // Resolved once, before the pass. The lambda holds it by reference, so it must live until the
  // pass returns.
  const tool::ColorMap colors = ResolveRecolorMap(*choice.map, palette);
  return tool::RunPixelPass(
      [&colors, baseOffset](tool::PixelRecord record) {
        return tool::ApplyMapRule(colors, baseOffset, record);
      },
      io);
}

MemoryPass RunRecolorInMemory(const RecolorChoice& choice, int32_t baseOffset,
                              const Palette& palette, std::span<const uint8_t> tableBytes,
                              std::vector<uint8_t>& file) {
  MemoryPassIo io(tableBytes, file);
  MemoryPass pass;
  pass.failure = RunRecolorPass(choice, baseOffset, palette, io);
  // Read only after the pass, which is what raises the count; it is valid after a failure too.
  pass.bytesPastEnd = io.bytesPastEnd();
  return pass;
}

}  // namespace table
