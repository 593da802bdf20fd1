// The yardstick for tintor2-table's check and export: reads the same bytes
// (the WAD's header and directory, the player sprite lumps, the table), puts
// byte 120 at every record's position inside a lump, and with "export OUT"
// writes the same PWAD as `export --as "120 A"`, durably: a temporary file,
// fsync, rename, fsync of the directory. No checks beyond staying in bounds.
// Usage: minimal_export read | export OUT   (in the directory of doom2.wad)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A record's position counts from 1, so position 1 is byte 1484872 of the WAD and position 11 is
// byte 1484882. The 64-bit type makes the sum in PaintRecords 64-bit too, so a large position
// cannot overflow it.
constexpr int64_t kDoom2Base = 1484872;

// The bytes are a copy read from the WAD. Painting changes this copy, and doom2.wad is opened
// read-only.
struct Lump {
  std::string name;
  uint32_t offset = 0;
  uint32_t size = 0;
  std::vector<uint8_t> bytes;
};

// Copying with memcpy lets the four bytes start at any address. They are taken in the host's byte
// order, which matches the WAD's on a little-endian machine.
uint32_t Le32(const uint8_t* bytes) {
  uint32_t value;
  std::memcpy(&value, bytes, 4);
  return value;
}

void Append32(std::vector<uint8_t>& out, uint32_t value) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
  out.insert(out.end(), bytes, bytes + 4);
}

// A failed or short read ends the program with status 1, so callers can rely on getting exactly
// the size they asked for. A size of 0 gives an empty vector.
std::vector<uint8_t> ReadAt(int file, uint64_t offset, size_t size) {
  std::vector<uint8_t> bytes(size);
  if (pread(file, bytes.data(), size, static_cast<off_t>(offset)) != static_cast<ssize_t>(size))
    std::exit(1);
  return bytes;
}

std::vector<Lump> PlayerSpriteLumps(int wad) {
  std::vector<uint8_t> header = ReadAt(wad, 0, 12);
  // The count is widened to size_t before the multiplication, so 16 bytes an entry cannot wrap at
  // 32 bits. An entry holds the offset, the size and an 8-byte name.
  std::vector<uint8_t> directory = ReadAt(wad, Le32(&header[8]), 16 * size_t{Le32(&header[4])});
  std::vector<Lump> sprites;
  bool inside = false;
  for (size_t at = 0; at < directory.size(); at += 16) {
    std::string name(reinterpret_cast<const char*>(&directory[at + 8]), 8);
    // Short names are padded with zero bytes. Cutting at the first one turns the stored 8 bytes of
    // S_END into 5 characters, which the comparisons below need.
    name.resize(std::strlen(name.c_str()));
    if (name == "S_START" || name == "SS_START") {
      inside = true;
    } else if (name == "S_END" || name == "SS_END") {
      inside = false;
    } else if (inside && (name.starts_with("PLAY") || name.starts_with("PLYC")) &&
               name != "PLAYPAL") {
      Lump lump{name, Le32(&directory[at]), Le32(&directory[at + 4]), {}};
      lump.bytes = ReadAt(wad, lump.offset, lump.size);
      sprites.push_back(std::move(lump));
    }
  }
  return sprites;
}

// Finds the lump for a record by its file offset and paints the copy in memory. The pointers go
// into the caller's vector, so it must not grow while they are in use, and sorting them leaves the
// lumps in directory order for Pwad.
void PaintRecords(int table, std::vector<Lump>& lumps) {
  std::vector<Lump*> byOffset;
  for (Lump& lump : lumps) byOffset.push_back(&lump);
  std::sort(byOffset.begin(), byOffset.end(),
            [](const Lump* a, const Lump* b) { return a->offset < b->offset; });
  off_t size = lseek(table, 0, SEEK_END);
  std::vector<uint8_t> records = ReadAt(table, 0, static_cast<size_t>(size));
  Lump* last = nullptr;
  for (size_t at = 0; at + 5 <= records.size(); at += 5) {
    auto position = static_cast<int32_t>(Le32(&records[at]));
    if (position <= 0) continue;
    const int64_t offset = position + kDoom2Base - 1;
    // The lump of the previous hit is tried first, and the binary search runs only when the offset
    // lies outside it.
    if (last == nullptr || offset < last->offset || offset >= last->offset + last->size) {
      // This finds the first lump that starts behind the offset; the candidate is the one before
      // it. With lumps at 100 and 200, offset 150 gives the lump at 100, whose end must still be
      // checked.
      auto after = std::upper_bound(byOffset.begin(), byOffset.end(), offset,
                                    [](int64_t o, const Lump* lump) { return o < lump->offset; });
      if (after == byOffset.begin()) continue;
      last = *(after - 1);
      if (offset >= last->offset + last->size) continue;
    }
    last->bytes[static_cast<size_t>(offset - last->offset)] = 120;
  }
}

std::vector<uint8_t> Pwad(const std::vector<Lump>& lumps) {
  std::vector<uint8_t> data;
  std::vector<uint8_t> directory;
  auto add = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    // The offset is taken before the bytes are appended, and 12 is the header's size. With one
    // 30-byte lump, S_START and the lump are at 12, and S_END and the directory at 42.
    Append32(directory, static_cast<uint32_t>(12 + data.size()));
    Append32(directory, static_cast<uint32_t>(bytes.size()));
    std::string padded = name;
    padded.resize(8, '\0');
    directory.insert(directory.end(), padded.begin(), padded.end());
    data.insert(data.end(), bytes.begin(), bytes.end());
  };
  add("S_START", {});
  for (const Lump& lump : lumps) add(lump.name, lump.bytes);
  add("S_END", {});
  std::vector<uint8_t> out = {'P', 'W', 'A', 'D'};
  Append32(out, static_cast<uint32_t>(lumps.size() + 2));
  Append32(out, static_cast<uint32_t>(12 + data.size()));
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), directory.begin(), directory.end());
  return out;
}

void WriteDurably(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The order matters: the data is synced before the rename, so the final name never refers to
  // bytes that were not yet flushed.
  if (out < 0 || write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      fsync(out) != 0 || close(out) != 0 || rename(temporary.c_str(), path.c_str()) != 0)
    std::exit(1);
  int directory = open(".", O_RDONLY | O_DIRECTORY);
  if (directory < 0 || fsync(directory) != 0) std::exit(1);
  close(directory);
}

}  // namespace

int main(int argc, char** argv) {
  const bool exporting = argc == 3 && std::string(argv[1]) == "export";
  if (!exporting && !(argc == 2 && std::string(argv[1]) == "read")) return 2;
  int wad = open("doom2.wad", O_RDONLY);
  int table = open("play.dat", O_RDONLY);
  if (wad < 0 || table < 0) return 1;
  std::vector<Lump> lumps = PlayerSpriteLumps(wad);
  PaintRecords(table, lumps);
  if (exporting) WriteDurably(argv[2], Pwad(lumps));
  return 0;
}
