#include "core/pixel_pass.h"

#include <array>
#include <cstring>
#include <vector>

#include "core/failure_sites.h"

namespace tool {
namespace {

constexpr int kIterationsPerDot = 1025;
constexpr size_t kTableChunk = 64 * 1024;
constexpr size_t kMaxPendingRun = 64 * 1024;

// Deviation (speed only): serves the table's field reads from large chunks.
// The outcome is the same
// as reading each field on its own: a read that comes up short fills zeros
// and sets the end flag, and only a short read sets it.
class TableReader {
 public:
  explicit TableReader(PassIo& io) : io_(io), chunk_(kTableChunk) {}

  bool endFlag() const { return endFlag_; }

  // Fills `size` bytes of `field`; returns 0 or an error number.
  int ReadField(uint8_t* field, size_t size) {
    size_t filled = 0;
    while (filled < size) {
      if (next_ == available_) {
        if (exhausted_) break;
        if (int error = Refill()) return error;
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
    return 0;
  }

 private:
  int Refill() {
    size_t got = 0;
    int error = io_.ReadTable(chunk_.data(), chunk_.size(), &got);
    next_ = 0;
    available_ = got;
    if (got < chunk_.size()) exhausted_ = true;
    return error;
  }

  PassIo& io_;
  std::vector<uint8_t> chunk_;
  size_t next_ = 0;
  size_t available_ = 0;
  bool exhausted_ = false;
  bool endFlag_ = false;
};

// Gathers bytes for consecutive positions into one write. Bytes go out in
// record order, so a write cut short still leaves a prefix of the records.
class RunWriter {
 public:
  explicit RunWriter(PassIo& io) : io_(io) { pending_.reserve(kMaxPendingRun); }

  std::optional<support::Failure> Add(uint32_t offset, uint8_t byte) {
    bool continuesRun =
        !pending_.empty() && offset == start_ + pending_.size() && pending_.size() < kMaxPendingRun;
    if (!continuesRun) {
      if (auto failure = Flush()) return failure;
      start_ = offset;
    }
    pending_.push_back(byte);
    return std::nullopt;
  }

  std::optional<support::Failure> Flush() {
    if (pending_.empty()) return std::nullopt;
    size_t written = 0;
    int error = io_.WriteWad(start_, pending_.data(), pending_.size(), &written);
    pending_.clear();
    if (error != 0) return support::Failure{error, sites::kWriteByte};
    return std::nullopt;
  }

 private:
  PassIo& io_;
  uint64_t start_ = 0;
  std::vector<uint8_t> pending_;
};

// The loop for any rule; the tool's own is called directly, not through a
// std::function, so its pass keeps its speed.
template <typename Rule>
std::optional<support::Failure> RunLoop(Rule&& rule, PassIo& io) {
  TableReader table(io);
  RunWriter wad(io);
  // Earlier records' bytes reach the file before any stop is reported; a
  // failing flush is the earlier failure and wins.
  auto stop = [&wad](support::Failure failure) -> std::optional<support::Failure> {
    if (auto earlier = wad.Flush()) return earlier;
    return failure;
  };

  int16_t dotCounter = 0;
  while (!table.endFlag()) {
    if (++dotCounter >= kIterationsPerDot) {
      if (auto failure = wad.Flush()) return failure;
      io.ShowDot();
      dotCounter = 0;
    }
    uint8_t bytes[kPixelRecordSize];
    if (int error = table.ReadField(bytes, 4)) {
      return stop({error, sites::kReadPosition});
    }
    if (int error = table.ReadField(bytes + 4, 1)) {
      return stop({error, sites::kReadColor});
    }
    PixelOutcome outcome = rule(DecodePixelRecord(bytes, kPixelRecordSize));
    switch (outcome.kind) {
      case PixelOutcome::Kind::kSkip:
        break;
      case PixelOutcome::Kind::kFail:
        return stop(outcome.failure);
      case PixelOutcome::Kind::kWrite:
        if (auto failure = wad.Add(outcome.offset, outcome.byte)) return failure;
        break;
    }
  }
  return wad.Flush();
}

}  // namespace

std::optional<support::Failure> RunPixelPass(const PixelRule& rule, PassIo& io) {
  return RunLoop(rule, io);
}

std::optional<support::Failure> RunPixelPass(const RunSettings& settings, int32_t baseOffset,
                                             int16_t& camoPhase, PassIo& io) {
  return RunLoop(
      [&](PixelRecord record) { return ApplyPixelRule(settings, baseOffset, record, camoPhase); },
      io);
}

}  // namespace tool
