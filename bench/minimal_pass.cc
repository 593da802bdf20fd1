// The yardstick for tintor2's pass: reads the table in 64 KiB chunks and
// writes each run of consecutive positions with one pwrite. It knows only the
// three benchmarked arguments and makes no checks, so it shows what the work
// itself costs.
// Usage: minimal_pass "120 A" | R | "C A"   (in the directory of doom2.wad)
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int64_t kDoom2Base = 1484872;
constexpr size_t kRecordSize = 5;

enum class Mode { kPaint, kRestore, kCamouflage };

Mode ModeOf(const std::string& argument) {
  if (argument == "R") return Mode::kRestore;
  if (argument == "C A") return Mode::kCamouflage;
  return Mode::kPaint;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const Mode mode = ModeOf(argv[1]);
  const auto paint = static_cast<uint8_t>(std::atoi(argv[1]));
  int table = open("play.dat", O_RDONLY);
  int wad = open("doom2.wad", O_WRONLY);
  if (table < 0 || wad < 0) return 1;

  std::vector<uint8_t> run;
  int64_t runStart = 0;
  auto flush = [&] {
    if (!run.empty() && pwrite(wad, run.data(), run.size(), runStart) < 0) std::exit(1);
    run.clear();
  };
  uint8_t camoPhase = 0;
  uint8_t chunk[64 * 1024 + kRecordSize];
  size_t kept = 0;  // bytes of a record cut by the chunk's end
  for (ssize_t got; (got = read(table, chunk + kept, 64 * 1024)) > 0;) {
    size_t end = kept + static_cast<size_t>(got);
    size_t at = 0;
    for (; at + kRecordSize <= end; at += kRecordSize) {
      int32_t position;
      std::memcpy(&position, chunk + at, 4);
      if (position <= 0) continue;
      const uint8_t stored = chunk[at + 4];
      uint8_t byte = paint;
      if (mode == Mode::kRestore) byte = static_cast<uint8_t>(stored - 1);
      if (mode == Mode::kCamouflage) byte = (camoPhase ^= 1) ? 0 : 3;
      const int64_t offset = position + kDoom2Base - 1;
      if (run.empty() || offset != runStart + static_cast<int64_t>(run.size())) {
        flush();
        runStart = offset;
      }
      run.push_back(byte);
    }
    kept = end - at;
    std::memmove(chunk, chunk + at, kept);
  }
  flush();
  return 0;
}
