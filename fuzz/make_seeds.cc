// Writes the committed seed corpora (fuzz/corpus/NAME/) from the unit tests'
// fixtures: the example texts, key sequences and escape sequences of the
// tests, and the companion's test WADs and tables. Run it again when the
// fixtures change: make_seeds fuzz/corpus
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "companion/demo_wad.h"
#include "core/byte_order.h"
#include "core/picture.h"
#include "core/table_build.h"
#include "core/test_fixture.h"
#include "core/wad.h"
#include "core/wad_writer.h"
#include "page/page_data.h"
#include "page/page_test_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Set once by main, before the first Write, which puts its files under it.
fs::path root;

// Creates the corpus directory if needed and replaces a file of the same name. Binary mode keeps
// line feeds and zero bytes as they are, and empty input gives an empty file.
void Write(const std::string& corpus, const std::string& name, const Bytes& bytes) {
  const fs::path dir = root / corpus;
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Files are numbered by their place in the list, so a text inserted in the middle shifts the names
// of those behind it, and a shortened list leaves the old last files on disk.
void WriteTexts(const std::string& corpus, std::initializer_list<std::string> texts) {
  int index = 0;
  for (const std::string& text : texts) {
    Write(corpus, "text-" + std::to_string(index++), Bytes(text.begin(), text.end()));
  }
}

// Puts the choice byte in front of the payload, the form used for the wad seeds and most of the
// table_check seeds.
Bytes WithChoice(uint8_t choice, const Bytes& rest) {
  Bytes bytes{choice};
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

// Keys as the line editor harness reads them: a width byte, then pairs of
// character and scan code.
Bytes Keys(uint8_t width, std::initializer_list<std::pair<uint8_t, uint8_t>> keys) {
  // The harness models 1 + width % 132 columns, so a width byte of 79 gives 80 columns and 7 gives
  // 8.
  Bytes bytes{width};
  for (auto [character, scanCode] : keys) {
    bytes.push_back(character);
    bytes.push_back(scanCode);
  }
  return bytes;
}

// A typed character has scan code 0, so "120" becomes seven bytes: the width and three pairs.
Bytes TypedText(uint8_t width, const std::string& text) {
  Bytes bytes{width};
  for (char c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
  }
  return bytes;
}

// Has player sprites inside both kinds of marker pair, S_ and SS_, and between the first pair a
// TROO lump, which is not a player sprite.
Bytes TwoMarkerWad() {
  const int t = core::kTransparentPixel;
  const Bytes picture = core::EncodePicture(2, 3, 0, 0, {10, t, t, t, 11, 12});
  core::WadWriter writer;
  writer.AddLump("PLAYPAL", Bytes(768, 7));
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", picture);
  writer.AddLump("TROOA1", picture);
  writer.AddLump("S_END", {});
  writer.AddLump("SS_START", {});
  writer.AddLump("PLAYC1", picture);
  writer.AddLump("SS_END", {});
  return writer.Finish("PWAD").value();
}

// Two frames of the demo's marine and its palette, without the gap that puts
// them past DOOM II's base offset: real-shaped pictures in a small file.
Bytes DemoFrames() {
  // The demo bytes must stay alive for the whole function, because bytesOf cuts lumps out of them
  // by the offsets in the directory.
  const Bytes demo = companion::MakeDemoWad();
  const core::Wad wad = core::ReadWadDirectory(core::MemoryWadSource(demo)).value();
  auto bytesOf = [&demo](const core::Lump& lump) {
    return Bytes(demo.begin() + static_cast<long>(lump.offset),
                 demo.begin() + static_cast<long>(lump.offset + lump.size));
  };
  core::WadWriter writer;
  // The lookup result is dereferenced at once, so the demo WAD has to contain a PLAYPAL.
  writer.AddLump("PLAYPAL", bytesOf(*core::FindLump(wad, "PLAYPAL")));
  writer.AddLump("S_START", {});
  const std::vector<core::Lump> sprites = core::PlayerSpriteLumps(wad);
  for (size_t i = 0; i < sprites.size() && i < 2; ++i) {
    writer.AddLump(sprites[i].name, bytesOf(sprites[i]));
  }
  writer.AddLump("S_END", {});
  return writer.Finish().value();
}

// The amplification case, small: one sprite lump listed again and again under
// its own name and under others, and a second name for another lump's bytes.
Bytes RepeatedDirectory() {
  const int t = core::kTransparentPixel;
  core::WadWriter writer;
  writer.AddLump("S_START", {});
  // AddLump returns the handle that AddAlias needs to list the same bytes again without storing
  // them twice.
  const size_t first =
      writer.AddLump("PLAYA1", core::EncodePicture(2, 3, 0, 0, {10, t, t, t, 11, 12}));
  // Of the 150 aliases, 50 are named PLAYB1 (i = 0, 3, 6 and so on) and 100 PLAYA1.
  for (int i = 0; i < 150; ++i) writer.AddAlias(i % 3 == 0 ? "PLAYB1" : "PLAYA1", first);
  writer.AddLump("PLAYC1", core::EncodePicture(1, 1, 0, 0, {13}));
  // This repeat comes after a different lump, so the entries for the same bytes do not all stand
  // together.
  writer.AddAlias("PLAYA1", first);
  writer.AddLump("S_END", {});
  return writer.Finish("PWAD").value();
}

// A picture of the greatest height a header can claim and a wide one, its
// columns two shared ones, one of them empty: what is drawn is small,
// whatever the size. (The widest, 32767, would make a 128 KB seed.)
Bytes GiantPicture() {
  constexpr int16_t kWidth = 4096, kHeight = 32767;
  Bytes picture;
  // The header is width, height and two zero offsets, 8 bytes in all, and the table of 4-byte
  // column offsets follows it.
  for (int16_t field : {kWidth, kHeight, int16_t{0}, int16_t{0}}) {
    core::AppendInt16(picture, field);
  }
  // The column data starts behind the header and the table: 8 + 4 * 4096 = 16392 for the empty
  // column. That column is one byte long, so the other starts at 16393.
  const int32_t empty = 8 + 4 * int32_t{kWidth}, post = empty + 1;
  // Bands of 32 empty and 32 drawn columns alternate, all pointing at the same two columns.
  for (int x = 0; x < kWidth; ++x) core::AppendInt32(picture, x % 64 < 32 ? empty : post);
  // The byte 0xFF ends a column, so a column that starts with it has no posts.
  picture.push_back(0xFF);
  // One post: top 0, length 3, a padding byte, three pixels, a padding byte, then the end of the
  // column. The whole picture is 16401 bytes.
  picture.insert(picture.end(), {0, 3, 0, 112, 113, 114, 0, 0xFF});
  core::WadWriter writer;
  writer.AddLump("PLAYPAL", Bytes(768, 7));
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", picture);
  writer.AddLump("S_END", {});
  return writer.Finish("PWAD").value();
}

// A header that claims far more lumps than the file holds.
Bytes HugeLumpCount() {
  Bytes wad = core::testing_fixture::SmallWad();
  // Bytes 4 to 7 of the header are the lump count, low byte first: 0x000F4240. At 16 bytes an
  // entry, the claimed directory would be 16000000 bytes.
  wad[4] = 0x40, wad[5] = 0x42, wad[6] = 0x0f, wad[7] = 0;  // 1000000
  return wad;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seeds CORPUS_DIR\n";
    return 2;
  }
  root = argv[1];

  // Many texts sit at a limit: 32767.5 and 40000 lie past the largest 16-bit integer, &HFFFF is
  // four hex digits and &H10000 five, and 1E400 is beyond the range of a double, whose largest
  // value is also listed.
  WriteTexts("numbers", {"7",
                         "+7",
                         " \t\n7  ",
                         "12ABC",
                         "2 00",
                         "- 5",
                         "3.7",
                         "1.2.3",
                         "1E2",
                         "1 E 2",
                         "1D2",
                         "1E",
                         ".5",
                         "&H10",
                         "&O17",
                         "&17",
                         "&HFFFF",
                         "&H10000",
                         "&H",
                         "",
                         "ABC",
                         "12%",
                         "1.5%",
                         "40000%",
                         "1 . 5 e - 1",
                         "25E-1",
                         "-32768 %",
                         "-2147483648&",
                         "&H-FFFF",
                         "&H123456789",
                         "&HFFFF%",
                         "1E400",
                         "1E400%",
                         "1e-400",
                         "123456789012345678901234567890",
                         "32767.5",
                         "1.7976931348623157E308",
                         "12#",
                         "1.5!"});
  // The text with a zero byte is built with its length, 3, because a plain literal would end at
  // the zero.
  WriteTexts("command_tail", {"120 a",     "r",
                              "c a",       "C ALL",
                              "120   A  ", "12 3 A",
                              "3.5 A",     "&hff a",
                              "-1 A",      "COLOR 5",
                              "?",         "/?",
                              "-h",        "--help",
                              "--version", "  --Version  ",
                              "40000",     "32767.5",
                              "1e999",     "1.5%",
                              "r\rjunk",   std::string("c\0x", 3),
                              "\tx"});
  // The harness requires a refusal for a comma in a line that does not start with a quote, as in
  // 1,2 and 12 , while the quoted 1,2 shows the other form.
  WriteTexts("answer_item",
             {"", "    ", "12", " \t\n12", "1 2 ", "12\t", "a\"b", "\"1,2\"", "  \" 1 \"  \t",
              "\"12", "\"\"", "1,2", "12 ,", "a\"b,c\"", "\"1\"2", "\"1\" x"});

  // The byte order mark is a literal of its own, because the A behind it is a hex digit and would
  // be read as part of the last escape. The 30 nines exceed any 64-bit integer.
  WriteTexts("translation",
             {"112:127=176:191", R"("112:127=[255,0,0]:[64,0,0]", "0:1=%[0,0,0]:[2,2,2]")",
              "Translation \"112:127=#[255,0,0]\", \"96:111=@50[0,0,255]\";", "red,4=5",
              "Ice = \"112:127=%[0.5,0,0]:[1,1.5,2]\"\n// x\nRed : 2 = \"0:1=0x10:010\", "
              "\"2:3=[1,2,3]\"\nDark : Red = \"4=5\"",
              // Chained and repeated bases, a base replaced after use.
              "T0 = \"1=2\"\nT1 : T0 = \"1=2\"\nT2 : T1 = \"3=4\"\nT3 : T2 = \"5=6\"\n"
              "T4 : T3 = \"7=8\", \"9=10\"",
              "W = \"1=2\", \"3=4\", \"5=6\"\nA : W = \"7=8\"\nB : W = \"7=8\"\nC : w = "
              "\"9=9\"\nW = \"0=0\"\nD : W = \"1=1\"",
              "\xEF\xBB\xBF"
              "A = \"1=2\" /* open\n",
              "A : 2 = \"4=" + std::string(30, '9') + "\""});
  WriteTexts("recolor_map",
             {"red", "gray,4=5", "112:127=176:191", "112:127=191:176", "127:112=[255,0,0]:[64,0,0]",
              "0:255=[0,0,0]", " 4 = 5 , 6:7=8 ", "brown,112=[5,6,7]",
              R"("112:127=%[0,0,0]:[1.5,1,0.5]", "0:4=#[255,0,0]", "5:9=@40[0,0,255]")"});

  page::PageData pageData = page::testing_fixture::SmallPageData();
  // Encoded before the changes below, which alter the same object.
  Write("page_data", "small", page::EncodePageData(pageData));
  // Two bytes are less than a five-byte record, and index 4 below is the stored color of the first
  // record.
  pageData.table.insert(pageData.table.end(), {1, 2});
  pageData.table[4] = 200;
  pageData.inputs.sources.base = -3526;
  Write("page_data", "recolored-table", page::EncodePageData(pageData));
  // Many lumps, some overlapping, each looked up for every record.
  page::PageData manyLumps = page::testing_fixture::SmallPageData();
  for (int i = 0; i < 200; ++i) {
    // Lumps and their bytes are copied from the same index, 0 or 1 in turn, so both vectors stay
    // in step.
    manyLumps.lumps.push_back(manyLumps.lumps[static_cast<size_t>(i) % 2]);
    // The names run from PLAY1000 to PLAY1199, which are distinct and exactly fill the 8
    // characters of a lump name.
    manyLumps.lumps.back().name = "PLAY" + std::to_string(1000 + i);
    manyLumps.lumpBytes.push_back(manyLumps.lumpBytes[static_cast<size_t>(i) % 2]);
  }
  Write("page_data", "many-lumps", page::EncodePageData(manyLumps));

  // These go into pairs with character 0, since the harness looks at the scan code only when the
  // character has no role of its own.
  constexpr uint8_t kHome = 0x47, kLeft = 0x4B, kRight = 0x4D, kEnd = 0x4F, kInsert = 0x52,
                    kDelete = 0x53, kCtrlLeft = 0x73, kCtrlRight = 0x74, kCtrlEnd = 0x75;
  Write("line_editor", "typed", TypedText(79, "120"));
  // Home leaves the editor in overwrite mode, so X replaces the a and the text becomes Xbc. Enter
  // stands last because the harness stops there.
  Write("line_editor", "overwrite",
        Keys(79, {{'a', 0}, {'b', 0}, {'c', 0}, {0, kHome}, {'X', 0}, {0, kEnd}, {'\r', 0}}));
  // Left switches to overwrite mode and Insert back out of it, so X goes between the letters: aXb.
  // Ctrl+R toggles again, and Y replaces the b: aXY.
  Write("line_editor", "insert",
        Keys(79, {{'a', 0}, {'b', 0}, {0, kLeft}, {0, kInsert}, {'X', 0}, {0x12, 0}, {'Y', 0}}));
  Write("line_editor", "words",
        Keys(20, {{'a', 0},
                  {' ', 0},
                  {'b', 0},
                  {0, kCtrlLeft},
                  {0x02, 0},
                  {0, kCtrlRight},
                  {0, kCtrlEnd},
                  {0x06, 0}}));
  // Covers erasing at the edges: Delete with the cursor behind the text, and Right after the line
  // has been cleared.
  Write("line_editor", "erase",
        Keys(10, {{'a', 0},
                  {'\t', 0},
                  {'b', 0},
                  {0x08, 0},
                  {0, kDelete},
                  {0x1B, 0},
                  {'c', 0},
                  {0x15, 0},
                  {0, kRight}}));
  // On 8 columns the text wraps again and again, which exercises the view's row arithmetic.
  Write("line_editor", "long", TypedText(7, std::string(260, 'x')));
  // Ctrl+C comes last because the harness stops at a break.
  Write("line_editor", "refused", Keys(79, {{0, 0x48}, {0x07, 0}, {0, 0x3B}, {0x03, 0}}));

  // Several sequences are cut off or interrupted by a control byte or another ESC. The last one is
  // 74 bytes long, past the 32 up to which the harness also tries every split point.
  WriteTexts("key_decoder", {"aZ1 \r\n\x03\x7F",
                             "\x1B[A\x1B[B\x1B[C\x1B[D",
                             "\x1BOA\x1BOH\x1B[F\x1B[Z",
                             "\x1B[1~\x1B[3~\x1B[6~",
                             "\x1B[11~\x1B[24~\x1B[16~",
                             "\x1BOP\x1B[[A\x1B[[Z",
                             "\x1B[1;2P\x1BO2Q\x1B[15;5~",
                             "\x1B[1;5D\x1B[1;7D\x1B[5D",
                             "\x1BOd\x1B[b\x1B[8^",
                             "\x1B[2$\x1B[3@",
                             "\x1Bq\x1B!\x1B\x7F",
                             "\x1B[?1;2c\x1B[200~\x1B[1:2A",
                             "\x1BOx\x1BOM\x1BOz",
                             "\x1B[99999999999999999999~",
                             "a\x1B[Db",
                             "\x1B\r\x1B[1\r",
                             "\x1B[\r\x1BO\x03",
                             "\x1B[[\x1B[A",
                             "\x1B",
                             "\x1B[" + std::string(70, '1') + "~x"});

  const Bytes small = core::testing_fixture::SmallWad();
  const Bytes smallWith255 = core::testing_fixture::SmallWad(255);
  Write("wad", "small-wad", WithChoice(0, small));
  Write("wad", "small-wad-255-camouflage", WithChoice(9, smallWith255));
  Write("wad", "two-marker-pairs-restore", WithChoice(24, TwoMarkerWad()));
  Write("wad", "demo-frames", WithChoice(1, DemoFrames()));
  Write("wad", "repeated-directory", WithChoice(2, RepeatedDirectory()));
  Write("wad", "huge-lump-count", WithChoice(0, HugeLumpCount()));
  Write("wad", "giant-picture", WithChoice(0, GiantPicture()));

  // The table is built from the sprites of the small WAD itself, so its records belong to that
  // WAD.
  const Bytes built =
      core::BuildTable(core::DecodePlayerSprites(core::MemoryWadSource(small)).value(), 0)
          .value()
          .bytes;
  Write("table_check", "built-restore", WithChoice(0, built));
  Write("table_check", "built-camouflage", WithChoice(4, built));
  Write("table_check", "built-color", WithChoice(12, built));
  // Three five-byte records and one byte more, 16 bytes in all. The first position depends on the
  // WAD's size, so it stays out of range if the fixture grows.
  Bytes mixed;  // past the end, a palette byte, stored color 0
  core::AppendInt32(mixed, static_cast<int32_t>(small.size()) + 10);
  mixed.push_back(1);
  core::AppendInt32(mixed, 50);
  mixed.push_back(9);
  core::AppendInt32(mixed, 3);
  mixed.push_back(0);
  mixed.push_back(7);  // a partial record
  Write("table_check", "mixed-whole-body", WithChoice(8, mixed));
  // Unlike the other table seeds, this one has a 4-byte base, -100, between the choice byte and
  // the records.
  Bytes ownBase{3};
  core::AppendInt32(ownBase, -100);
  ownBase.insert(ownBase.end(), built.begin(), built.end());
  Write("table_check", "own-base", ownBase);
  return 0;
}
