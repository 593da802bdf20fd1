// The yardstick for the pass: reads the whole table once and writes each run
// of consecutive positions with one system call. No rules, no checks.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

int main() {
  constexpr int32_t kBase = 1484872;
  int table = open("play.dat", O_RDONLY);
  int wad = open("doom2.wad", O_WRONLY);
  if (table < 0 || wad < 0) return 1;
  std::vector<uint8_t> records;
  uint8_t chunk[1 << 16];
  for (ssize_t got; (got = read(table, chunk, sizeof chunk)) > 0;) {
    records.insert(records.end(), chunk, chunk + got);
  }
  std::vector<uint8_t> run;
  int64_t runStart = -1;
  auto flush = [&] {
    if (!run.empty()) pwrite(wad, run.data(), run.size(), runStart);
    run.clear();
  };
  for (size_t at = 0; at + 5 <= records.size(); at += 5) {
    int32_t position;
    std::memcpy(&position, &records[at], 4);
    if (position <= 0) continue;
    int64_t offset = int64_t{position} + kBase - 1;
    if (run.empty() || offset != runStart + static_cast<int64_t>(run.size())) {
      flush();
      runStart = offset;
    }
    run.push_back(static_cast<uint8_t>(records[at + 4] - 1));
  }
  flush();
  return 0;
}
