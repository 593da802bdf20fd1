#include "core/pixel_pass.h"

#include <array>
#include <cstring>
#include <memory>
#include <optional>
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

  // Fills `size` bytes of `field`; false when the table's read failed, its
  // failure kept whole in ioFailure(), placed at `site`.
  bool ReadField(uint8_t* field, size_t size, FailureSite site) {
    size_t filled = 0;
    while (filled < size) {
      if (next_ == available_) {
        if (exhausted_) break;
        if (Result<void> refilled = Refill(); !refilled) {
          ioFailure_ = std::move(refilled).failure().At(site);
          return false;
        }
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
    return true;
  }

  const std::optional<Failure>& ioFailure() const { return ioFailure_; }
  NumberedFailure Stopped() const { return {ioFailure_->errorNumber, ioFailure_->site}; }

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
  std::optional<Failure> ioFailure_;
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

  // A failing write stops the pass with kWriteByte as its number's site;
  // the failure itself, words and all, waits in failure() for the pass's end.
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
    if (!written) {
      failure_ = std::move(written).failure().At(sites::kWriteByte);
      return NumberedFailure{failure_->errorNumber, sites::kWriteByte};
    }
    return std::nullopt;
  }

  const std::optional<Failure>& failure() const { return failure_; }

 private:
  // No byte's offset: offsets are below 2^32.
  static constexpr uint64_t kNoRun = UINT64_MAX;

  PassIo& io_;
  uint64_t start_ = kNoRun;  // the pending run's offsets: [start_, end_)
  uint64_t end_ = kNoRun;
  // On the heap, so that the loop's stores into it cannot touch the rest.
  std::unique_ptr<uint8_t[]> pending_;
  std::optional<Failure> failure_;
};

// The records' loop for any rule. It carries a stop as its number and site
// alone, so that each record's outcome stays in registers; the I/O's own
// failure waits whole in the reader or the writer.
template <typename Rule>
std::optional<NumberedFailure> RunRecords(Rule& rule, PassIo& io, TableReader& table,
                                          RunWriter& wad) {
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
    if (!table.ReadField(bytes, 4, sites::kReadPosition)) return stop(table.Stopped());
    if (!table.ReadField(bytes + 4, 1, sites::kReadColor)) return stop(table.Stopped());
    if (auto failure = apply(rule(DecodePixelRecord(bytes, kPixelRecordSize)))) return failure;
  }
  return wad.Flush();
}

// The loop for any rule; the tool's own is called directly, not through a
// std::function, so its pass keeps its speed.
template <typename Rule>
Result<void> RunLoop(Rule rule, PassIo& io) {
  TableReader table(io);
  RunWriter wad(io);
  const std::optional<NumberedFailure> stopped = RunRecords(rule, io, table, wad);
  if (!stopped) return {};
  // The I/O's failure, where the stop was its own, keeps its words.
  if (wad.failure()) return *wad.failure();
  if (table.ioFailure()) return *table.ioFailure();
  return Failure(*stopped);
}

}  // namespace

Result<void> RunPixelPass(const PixelRule& rule, PassIo& io) {
  return RunLoop(rule, io);
}

namespace {

// The byte rule in the loop, with the settings that settingsOf() gives.
template <typename SettingsOf>
Result<void> RunByteRule(SettingsOf settingsOf, ColorRange keptBand, int32_t baseOffset,
                         int16_t& camoPhase, PassIo& io) {
  // The phase as a local the loop may keep in a register: the pending run's
  // byte stores could alias the caller's variable.
  int16_t phase = camoPhase;
  Result<void> ran = RunLoop(
      [settingsOf, keptBand, baseOffset, &phase](PixelRecord record) {
        return ApplyPixelRule(settingsOf(), keptBand, baseOffset, record, phase);
      },
      io);
  camoPhase = phase;
  return ran;
}

// With the coverage and camouflage flags fixed at compile time, so that the
// rule's tests of them fold away: one loop for each of their eight choices.
template <int16_t... kFlags>
Result<void> RunWithFixedFlags(const RunSettings& settings, ColorRange keptBand, int32_t baseOffset,
                               int16_t& camoPhase, PassIo& io) {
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

Result<void> RunPixelPass(const RunSettings& settings, ColorRange keptBand, int32_t baseOffset,
                          int16_t& camoPhase, PassIo& io) {
  // The options give the flags only 0 or 1; any other value takes the rule
  // as it stands.
  if (FlagsAreZeroOrOne(settings)) {
    return RunWithFixedFlags<>(settings, keptBand, baseOffset, camoPhase, io);
  }
  return RunByteRule([settings] { return settings; }, keptBand, baseOffset, camoPhase, io);
}

}  // namespace core
