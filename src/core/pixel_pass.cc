#include "core/pixel_pass.h"

#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "core/failure_sites.h"

namespace core {
namespace {

constexpr int kIterationsPerDot = 1025;
// Whole records, so that only the table's end can cut one.
constexpr size_t kTableChunk = 13107 * kPixelRecordSize;
constexpr size_t kMaxPendingRun = 64 * 1024;

// Deviation: serves the table's field reads from large chunks, for speed
// only. The outcome is the same as reading each field on its own: a read that
// comes up short fills zeros and sets the end flag, and only a short read
// sets it.
class TableReader {
 public:
  explicit TableReader(PassIo& io) : io_(io), chunk_(kTableChunk) {}

  bool endFlag() const { return endFlag_; }

  // The records the chunk holds whole, taken all at once to be decoded in
  // place; the iterations at a chunk's start and at the table's end read
  // their fields one by one.
  std::span<const uint8_t> TakeWholeRecords() {
    size_t whole = (available_ - next_) / kPixelRecordSize * kPixelRecordSize;
    std::span<const uint8_t> records(chunk_.data() + next_, whole);
    next_ += whole;
    return records;
  }

  // Fills `size` bytes of `field`, or gives the table read's failure.
  Result<void> ReadField(uint8_t* field, size_t size) {
    size_t filled = 0;
    while (filled < size) {
      if (next_ == available_) {
        if (exhausted_) break;
        if (auto refilled = Refill(); !refilled) return refilled;
        if (available_ == 0) break;
      }
      size_t take = std::min(size - filled, available_ - next_);
      std::memcpy(field + filled, chunk_.data() + next_, take);
      next_ += take;
      filled += take;
    }
    if (filled < size) {
      std::memset(field + filled, 0, size - filled);
      endFlag_ = true;
    }
    return {};
  }

 private:
  Result<void> Refill() {
    Result<size_t> got = io_.ReadTable(chunk_.data(), chunk_.size());
    next_ = 0;
    available_ = got ? *got : 0;
    if (available_ < chunk_.size()) exhausted_ = true;
    if (!got) return std::move(got).failure();
    return {};
  }

  PassIo& io_;
  std::vector<uint8_t> chunk_;
  size_t next_ = 0;
  size_t available_ = 0;
  bool exhausted_ = false;
  bool endFlag_ = false;
};

// Deviation: gathers bytes for consecutive positions into one write, for
// speed only. Bytes go out in record order, and the loop flushes before each
// stop, so a write cut short, or a run killed at any moment, still leaves a
// prefix of the records.
class RunWriter {
 public:
  explicit RunWriter(PassIo& io) : io_(io), pending_(new uint8_t[kMaxPendingRun]) {}

  // The common case, kept apart so that the loop stays small: the byte
  // continues the pending run. Only end_ moves, so that the next record
  // reads back one plain store.
  bool TryExtend(uint32_t offset, uint8_t byte) {
    if (offset != end_ || end_ - start_ == kMaxPendingRun) return false;
    pending_[end_ - start_] = byte;
    ++end_;
    return true;
  }

  std::optional<NumberedFailure> Add(uint32_t offset, uint8_t byte) {
    if (TryExtend(offset, byte)) return std::nullopt;
    if (auto failure = Flush()) return failure;
    pending_[0] = byte;
    start_ = offset;
    end_ = start_ + 1;
    return std::nullopt;
  }

  std::optional<NumberedFailure> Flush() {
    if (end_ == start_) return std::nullopt;
    Result<void> written = io_.WriteWad(start_, pending_.get(), end_ - start_);
    start_ = end_ = kNoRun;
    if (!written) return NumberedFailure{written.failure().errorNumber, sites::kWriteByte};
    return std::nullopt;
  }

 private:
  // No byte's offset: offsets are below 2^32.
  static constexpr uint64_t kNoRun = UINT64_MAX;

  PassIo& io_;
  uint64_t start_ = kNoRun;  // the pending run's offsets: [start_, end_)
  uint64_t end_ = kNoRun;
  // On the heap, so that the loop's stores into it cannot touch the rest.
  std::unique_ptr<uint8_t[]> pending_;
};

std::optional<Failure> AsFailure(std::optional<NumberedFailure> stopped) {
  if (!stopped) return std::nullopt;
  return Failure(*stopped);
}

// The loop for any rule; the tool's own is called directly, not through a
// std::function, so its pass keeps its speed.
template <typename Rule>
std::optional<NumberedFailure> RunLoop(Rule rule, PassIo& io) {
  TableReader table(io);
  RunWriter wad(io);
  // Earlier records' bytes reach the file before any stop is reported; a
  // failing flush is the earlier failure and wins. A dot needs no flush: a
  // run killed at any moment still leaves a prefix of the records applied.
  auto stop = [&wad](NumberedFailure failure) -> std::optional<NumberedFailure> {
    if (auto earlier = wad.Flush()) return earlier;
    return failure;
  };
  auto apply = [&](const PixelOutcome& outcome) -> std::optional<NumberedFailure> {
    switch (outcome.kind) {
      case PixelOutcome::Kind::kSkip:
        return std::nullopt;
      case PixelOutcome::Kind::kFail:
        return stop(outcome.failure);
      case PixelOutcome::Kind::kWrite:
        return wad.Add(outcome.offset, outcome.byte);
    }
    return std::nullopt;
  };
  int dotCounter = 0;
  auto countIteration = [&] {
    if (++dotCounter >= kIterationsPerDot) {
      io.ShowDot();
      dotCounter = 0;
    }
  };

  while (!table.endFlag()) {
    std::span<const uint8_t> whole = table.TakeWholeRecords();
    while (!whole.empty()) {
      // The iterations before the next dot need no dot test of their own.
      size_t beforeDot = static_cast<size_t>(kIterationsPerDot - 1 - dotCounter);
      size_t count = std::min(whole.size() / kPixelRecordSize, beforeDot);
      for (size_t at = 0; at < count * kPixelRecordSize; at += kPixelRecordSize) {
        PixelOutcome outcome = rule(DecodeWholePixelRecord(whole.data() + at));
        if (outcome.kind == PixelOutcome::Kind::kSkip) continue;
        if (outcome.kind == PixelOutcome::Kind::kWrite &&
            wad.TryExtend(outcome.offset, outcome.byte))
          continue;
        if (auto failure = apply(outcome)) return failure;
      }
      dotCounter += static_cast<int>(count);
      whole = whole.subspan(count * kPixelRecordSize);
      if (whole.empty()) break;
      countIteration();
      if (auto failure = apply(rule(DecodeWholePixelRecord(whole.data())))) return failure;
      whole = whole.subspan(kPixelRecordSize);
    }
    countIteration();
    uint8_t bytes[kPixelRecordSize];
    if (auto read = table.ReadField(bytes, 4); !read) {
      return stop({read.failure().errorNumber, sites::kReadPosition});
    }
    if (auto read = table.ReadField(bytes + 4, 1); !read) {
      return stop({read.failure().errorNumber, sites::kReadColor});
    }
    if (auto failure = apply(rule(DecodePixelRecord(bytes, kPixelRecordSize)))) return failure;
  }
  return wad.Flush();
}

}  // namespace

std::optional<Failure> RunPixelPass(const PixelRule& rule, PassIo& io) {
  return AsFailure(RunLoop(rule, io));
}

namespace {

// The byte rule in the loop, with the settings that settingsOf() gives.
template <typename SettingsOf>
std::optional<Failure> RunByteRule(SettingsOf settingsOf, ColorRange keptBand, int32_t baseOffset,
                                   int16_t& camoPhase, PassIo& io) {
  // The phase as a local the loop may keep in a register: the pending run's
  // byte stores could alias the caller's variable.
  int16_t phase = camoPhase;
  auto failure = RunLoop(
      [settingsOf, keptBand, baseOffset, &phase](PixelRecord record) {
        return ApplyPixelRule(settingsOf(), keptBand, baseOffset, record, phase);
      },
      io);
  camoPhase = phase;
  return AsFailure(failure);
}

// With the coverage and camouflage flags fixed at compile time, so that the
// rule's tests of them fold away: one loop for each of their eight choices.
template <int16_t... kFlags>
std::optional<Failure> RunWithFixedFlags(const RunSettings& settings, ColorRange keptBand,
                                         int32_t baseOffset, int16_t& camoPhase, PassIo& io) {
  constexpr size_t kChosen = sizeof...(kFlags);
  if constexpr (kChosen == 3) {
    auto fixed = [color = settings.color] { return RunSettings{color, kFlags...}; };
    return RunByteRule(fixed, keptBand, baseOffset, camoPhase, io);
  } else {
    const int16_t flag =
        std::array{settings.wholeBody, settings.restore, settings.camouflage}[kChosen];
    if (flag == 1) {
      return RunWithFixedFlags<kFlags..., 1>(settings, keptBand, baseOffset, camoPhase, io);
    }
    return RunWithFixedFlags<kFlags..., 0>(settings, keptBand, baseOffset, camoPhase, io);
  }
}

bool FlagsAreZeroOrOne(const RunSettings& settings) {
  for (int16_t flag : {settings.wholeBody, settings.restore, settings.camouflage}) {
    if (flag != 0 && flag != 1) return false;
  }
  return true;
}

}  // namespace

std::optional<Failure> RunPixelPass(const RunSettings& settings, ColorRange keptBand,
                                    int32_t baseOffset, int16_t& camoPhase, PassIo& io) {
  // The options give the flags only 0 or 1; any other value takes the rule
  // as it stands.
  if (FlagsAreZeroOrOne(settings)) {
    return RunWithFixedFlags<>(settings, keptBand, baseOffset, camoPhase, io);
  }
  return RunByteRule([settings] { return settings; }, keptBand, baseOffset, camoPhase, io);
}

}  // namespace core
