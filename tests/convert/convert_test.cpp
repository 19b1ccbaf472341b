// zelmora-convert run as a user runs it: round trips through every format, the
// library reading what it writes, and bad inputs named with nothing written.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/graphics.h"
#include "zelmora/zelmora.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// One finished run: the exit code, or -1 when the shell did not exit normally, and the complete
// text of the error stream.
struct Outcome {
  int code;
  std::string err;
};

// Gives each test an empty folder of its own. Tests put inputs there with Write or WritePng, run
// the converter inside it with Call, and look at the results with Read, ReadPng and Files.
class Converter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process in the name too: another build's run of the same test may be going on.
    dir_ = fs::temp_directory_path() / ("zelmora-convert-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process numbers come round again, so a folder left by a broken-off run could have this name;
    // its files would upset the tests that list the folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // zelmora-convert with `args` (file names relative to the test's folder), after
  // the shell commands `limits` (ulimit lines) when given.
  Outcome Call(const std::string& args, const std::string& limits = "") const {
    // The error text goes to a file outside dir_, so that Files lists the inputs and what the
    // converter left, not the test's own capture.
    const std::string err = (fs::temp_directory_path() / ("zelmora-convert-stderr-" + std::to_string(::getpid()))).string();
    // The limits are set in the shell that starts the converter, which inherits them, while the
    // test process keeps its own. ZELMORA_CONVERT is a string literal joined to its neighbours,
    // and the quotes keep paths with spaces whole.
    const std::string command = "cd '" + dir_.string() + "' && " + limits + " '" ZELMORA_CONVERT "' " + args +
                                " >/dev/null 2>'" + err + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(err);
    // The braces are evaluated after the error file has been read into text, so removing it first
    // loses nothing.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
  }

  void Write(const std::string& name, const Bytes& bytes) const {
    std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // A file that cannot be opened reads as empty, so the tests check the converter's exit code
  // before they compare contents.
  Bytes Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Sorted because a directory is walked in no set order. Folders directly inside dir_ are listed
  // as well, but not what they contain.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // rgba must hold width x height x 4 bytes, packed without gaps (row stride 0). A failed ASSERT
  // leaves this helper but not the calling test, which runs on with the failure recorded.
  void WritePng(const std::string& name, uint32_t width, uint32_t height, const Bytes& rgba) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, Path(name).c_str(), 0, rgba.data(), 0, nullptr)) << image.message;
  }
  // Empty when the picture cannot be read. The sizes are set once the header has been read, so
  // after an unreadable header they keep the caller's values.
  Bytes ReadPng(const std::string& name, uint32_t& width, uint32_t& height) const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, Path(name).c_str())) return {};
    // Set before PNG_IMAGE_SIZE, which works from the format. Asking for RGBA also makes libpng
    // expand indexed pictures, so the tests compare colours in one form.
    image.format = PNG_FORMAT_RGBA;
    Bytes rgba(PNG_IMAGE_SIZE(image));
    width = image.width;
    height = image.height;
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    return rgba;
  }

  fs::path dir_;
};

// Entry i of the default palette as 8-bit RGBA, as the converter widens it.
std::vector<uint8_t> Entry(uint8_t i, uint8_t alpha = 255) {
  std::vector<uint8_t> rgba;
  for (int c = 0; c < 3; ++c) {
    const uint8_t v = LibraryPalette[i * 3 + c];
    // The top two bits are repeated at the bottom, so that 0 stays 0 and 63 becomes 255; 32 gives
    // 128 + 2 = 130. Shifting right by two gets the 6-bit value back.
    rgba.push_back(static_cast<uint8_t>(v << 2 | v >> 4));
  }
  rgba.push_back(alpha);
  return rgba;
}

// Both sizes are stored low byte first: 3 x 2 starts 3, 0, 2, 0. The pixel count is not held
// against the size, which lets the tests build damaged files with the same helper.
Bytes SpriteFile(uint16_t width, uint16_t height, const Bytes& pixels) {
  Bytes file{static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(height),
             static_cast<uint8_t>(height >> 8)};
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

// A sheet of two 3x2 planes side by side: palette colours, one off-palette colour,
// one transparent pixel and an opaque black one.
TEST_F(Converter, PngSheetToSpriteAndBackKeepsEveryPixel) {
  const uint8_t off[3] = {200, 10, 90};
  // The colour is entry 0 of a scratch palette in 6-bit components, 50, 2, 22, so that the
  // library's own search supplies the index expected of the converter.
  uint8_t offPalette[768] = {static_cast<uint8_t>(off[0] >> 2), static_cast<uint8_t>(off[1] >> 2), static_cast<uint8_t>(off[2] >> 2)};
  const uint8_t offIndex = NearestColor(0, offPalette);
  // Index 0 is the transparent one, so an opaque black pixel has to take another entry, the
  // nearest apart from 0.
  const uint8_t blackIndex = NearestOtherColor(0, LibraryPalette);  // entry 0 is black
  ASSERT_NE(blackIndex, 0);
  const std::vector<std::vector<uint8_t>> pixels = {
      Entry(5), Entry(40), {0, 0, 0, 0},      Entry(200), Entry(255), {off[0], off[1], off[2], 255},  // row 0
      Entry(1), {0, 0, 0, 255}, Entry(77),    Entry(16), Entry(31), Entry(128)};                      // row 1
  Bytes rgba;
  for (const auto& p : pixels) rgba.insert(rgba.end(), p.begin(), p.end());
  WritePng("sheet.png", 6, 2, rgba);

  // The file holds plane 0 complete before plane 1, while the PNG runs across both. Plane 0 is
  // therefore made of sheet pixels 0 to 2 and 6 to 8, and plane 1 of 3 to 5 and 9 to 11.
  ASSERT_EQ(Call("png2spr --size 3x2 sheet.png robot.spr").code, 0);
  // Entry 255 repeats the white of entry 1: by colour, the lowest entry wins.
  EXPECT_EQ(Read("robot.spr"), SpriteFile(3, 2, {5, 40, 0, 1, blackIndex, 77, 200, 1, offIndex, 16, 31, 128}));

  // The library loads it as two planes and draws it, the transparent pixel
  // leaving the screen as it was.
  testsupport::StartGraphics(0x101);
  testsupport::FillScreen(99);
  Sprite sprite{};
  ASSERT_EQ(LoadSprite(sprite, Path("robot.spr").c_str()), 0);
  EXPECT_EQ(sprite.planes, 2);
  // Plane 1 goes down first and plane 0 over it at the same place, so the 0 in plane 0's top right
  // corner must let plane 1's pixel show.
  PutSprite(1, 10, 20, sprite);
  EXPECT_EQ(testsupport::VideoPixel(10, 20), 200);
  EXPECT_EQ(testsupport::VideoPixel(12, 21), 128);
  PutSprite(0, 10, 20, sprite);
  EXPECT_EQ(testsupport::VideoPixel(11, 20), 40);
  EXPECT_EQ(testsupport::VideoPixel(12, 20), offIndex);  // 0: plane 1's pixel stays
  FreeSprite(sprite);

  ASSERT_EQ(Call("spr2png --transparent robot.spr back.png").code, 0);
  uint32_t width = 0, height = 0;
  const Bytes back = ReadPng("back.png", width, height);
  ASSERT_EQ(width, 6u);
  ASSERT_EQ(height, 2u);
  // These pixels are in sheet order, six to a row. The three exceptions changed colour or lost
  // their alpha on the way; pixel 4 needs none, because entry 255 was stored as 1, which is the
  // same white.
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    std::vector<uint8_t> expected = pixels[i];
    if (i == 5) expected = Entry(offIndex);
    if (i == 7) expected = Entry(blackIndex);
    if (i == 2) expected = Entry(0, 0);
    EXPECT_EQ(Bytes(back.begin() + 4 * i, back.begin() + 4 * i + 4), expected) << "pixel " << i;
  }
}

// Indexed PNGs keep their indices, also of entries that repeat a colour (15 is
// the black of 0, 255 the white of 1).
TEST_F(Converter, SpriteFilesCutIntoSheetsAndPlanesComeBackByteForByte) {
  Bytes pixels;
  for (int i = 0; i < 5 * 4 * 3; ++i) pixels.push_back(static_cast<uint8_t>(i * 7 + 1));
  // Together with the 15 at position 2 this puts both repeated colours into the data. A converter
  // matching by colour would turn them into 1 and 0, and the byte comparison below would fail.
  pixels[10] = 255;
  ASSERT_EQ(pixels[2], 15);
  Write("three.spr", SpriteFile(5, 4, pixels));
  ASSERT_EQ(Call("spr2png --columns 2 three.spr sheet.png").code, 0);
  uint32_t width = 0, height = 0;
  ReadPng("sheet.png", width, height);
  EXPECT_EQ(width, 10u);  // two planes a row, the fourth cell empty
  EXPECT_EQ(height, 8u);
  // A 10x8 sheet has four cells of 5x4 but the sprite had three planes, so the count keeps the
  // empty last cell from becoming a fourth.
  ASSERT_EQ(Call("png2spr --size 5x4 --count 3 sheet.png again.spr").code, 0);
  EXPECT_EQ(Read("again.spr"), Read("three.spr"));

  ASSERT_EQ(Call("spr2png --planes three.spr plane.png").code, 0);
  EXPECT_EQ(Files(), (std::vector<std::string>{"again.spr", "plane-0.png", "plane-1.png", "plane-2.png", "sheet.png",
                                               "three.spr"}));
  // A plane is 20 pixels, so plane 2 starts at pixel 40. Without --size the whole picture becomes
  // one plane.
  ASSERT_EQ(Call("png2spr plane-2.png last.spr").code, 0);
  EXPECT_EQ(Read("last.spr"), SpriteFile(5, 4, Bytes(pixels.begin() + 40, pixels.end())));
}

TEST_F(Converter, PalettesGoToGimpAndBackAndToASwatch) {
  Bytes palette(768);
  // The remainder keeps components within 0 to 63. As 37 is odd, 64 bytes in a row take 64
  // different values, so the round trip covers every possible component.
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>((i * 37) % 64);
  Write("mine.pal", palette);
  ASSERT_EQ(Call("pal2gpl mine.pal mine.gpl").code, 0);
  const Bytes gpl = Read("mine.gpl");
  const std::string text(gpl.begin(), gpl.end());
  // Searching backwards from position 0 can match at the start alone, so this tests the beginning
  // of the text. The first bytes 0, 37, 10 widen to 0, 150, 40, as 37 gives 148 + 2.
  EXPECT_EQ(text.rfind("GIMP Palette\nName: mine\nColumns: 16\n#\n  0 150  40\tIndex 0\n", 0), 0u) << text.substr(0, 80);
  ASSERT_EQ(Call("gpl2pal mine.gpl again.pal").code, 0);
  EXPECT_EQ(Read("again.pal"), palette);

  // A palette of GIMP's own, with comments, fewer colours and CR LF lines.
  const std::string own = "GIMP Palette\r\nName: few\r\n# a comment\r\n255 128 0 orange\r\n\r\n  4 8 12\r\n";
  Write("few.gpl", Bytes(own.begin(), own.end()));
  ASSERT_EQ(Call("gpl2pal few.gpl few.pal").code, 0);
  // Components drop to 6 bits, 255 to 63 and 128 to 32, and the entries the GIMP file does not
  // give are expected as zeros.
  Bytes few(768, 0);
  few[0] = 63, few[1] = 32, few[2] = 0, few[3] = 1, few[4] = 2, few[5] = 3;
  EXPECT_EQ(Read("few.pal"), few);

  ASSERT_EQ(Call("pal2png mine.pal swatch.png").code, 0);
  uint32_t width = 0, height = 0;
  const Bytes swatch = ReadPng("swatch.png", width, height);
  ASSERT_EQ(width, 256u);
  ASSERT_EQ(height, 256u);
  for (int entry : {0, 17, 255}) {
    // Entries are 16x16 squares, 16 to a row, sampled near the middle to stay clear of the edges.
    // Entry 17 is the second square of the second row: row 24, column 24, byte 4 x (24 x 256 + 24)
    // = 24,672.
    const std::size_t at = 4 * ((entry / 16 * 16 + 8) * 256 + entry % 16 * 16 + 8);
    for (int c = 0; c < 3; ++c) {
      const uint8_t v = palette[entry * 3 + c];
      EXPECT_EQ(swatch[at + c], static_cast<uint8_t>(v << 2 | v >> 4)) << "entry " << entry;
    }
  }
  // Without a palette file: the default palette.
  ASSERT_EQ(Call("pal2gpl default.gpl").code, 0);
  ASSERT_EQ(Call("gpl2pal default.gpl default.pal").code, 0);
  EXPECT_EQ(Read("default.pal"), Bytes(LibraryPalette, LibraryPalette + 768));
}

// PSF1, 8x14, 256 glyphs: glyph g's row r is g ^ r.
Bytes Psf1() {
  // The two PSF1 magic bytes, mode 0 (256 glyphs, no Unicode table) and 14 bytes per glyph. The
  // rows mix glyph and row number, so a glyph or row out of place shows up.
  Bytes psf{0x36, 0x04, 0x00, 14};
  for (int g = 0; g < 256; ++g) {
    for (int r = 0; r < 14; ++r) psf.push_back(static_cast<uint8_t>(g ^ r));
  }
  return psf;
}

// PSF2, 6x10, 300 glyphs (more than a font file holds): glyph g's row r is (g + r) << 2.
Bytes Psf2() {
  Bytes psf{0x72, 0xB5, 0x4A, 0x86};
  // After the magic come little-endian words: version, header size, flags, glyph count, bytes per
  // glyph, height and width. Bytes per glyph thus start at offset 20 and the width at 28.
  for (uint32_t word : {0u, 32u, 0u, 300u, 10u, 10u, 6u}) {
    for (int b = 0; b < 4; ++b) psf.push_back(static_cast<uint8_t>(word >> (8 * b)));
  }
  for (int g = 0; g < 300; ++g) {
    // The mask keeps the six leftmost bits, the ones a glyph 6 pixels wide uses.
    for (int r = 0; r < 10; ++r) psf.push_back(static_cast<uint8_t>(((g + r) << 2) & 0xFC));
  }
  return psf;
}

TEST_F(Converter, PsfFontsBecomeFontFilesTheLibraryLoadsAndSheetsOfTheirGlyphs) {
  // row returns the byte expected for a glyph's row, so one loop can check both fonts by their own
  // rule.
  struct Case {
    const char* name;
    Bytes psf;
    uint8_t width, height;
    uint8_t (*row)(int glyph, int row);
  };
  const Case cases[] = {
      {"one.psf", Psf1(), 8, 14, [](int g, int r) { return static_cast<uint8_t>(g ^ r); }},
      {"two.psf", Psf2(), 6, 10, [](int g, int r) { return static_cast<uint8_t>(((g + r) << 2) & 0xFC); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.psf);
    // Both rounds write font.fnt, so the second needs --force to get past the first one's file.
    ASSERT_EQ(Call(std::string("psf2fnt --force ") + c.name + " font.fnt").code, 0);
    const Bytes font = Read("font.fnt");
    // Two size bytes and then FontDataBytes, 4,096, whatever the glyph height: 256 glyphs take
    // 3,584 bytes at 14 rows and 2,560 at 10.
    ASSERT_EQ(font.size(), 4098u);
    EXPECT_EQ(font[0], c.width);
    EXPECT_EQ(font[1], c.height);
    ASSERT_GT(LoadFont(Path("font.fnt").c_str()), 0);
    EXPECT_EQ(FontWidth, c.width);
    EXPECT_EQ(FontHeight, c.height);
    for (int g : {0, 65, 255}) {
      for (int r = 0; r < c.height; ++r) ASSERT_EQ(FontData[g * c.height + r], c.row(g, r)) << g << " " << r;
    }

    // Console fonts come gzip-compressed: the same font from its .psf.gz.
    const std::string packed = std::string(c.name) + ".gz";
    gzFile gz = gzopen(Path(packed).c_str(), "wb");
    ASSERT_NE(gz, nullptr);
    ASSERT_EQ(gzwrite(gz, c.psf.data(), static_cast<unsigned>(c.psf.size())), static_cast<int>(c.psf.size()));
    ASSERT_EQ(gzclose(gz), Z_OK);
    ASSERT_EQ(Call("psf2fnt " + packed + " unpacked.fnt").code, 0);
    EXPECT_EQ(Read("unpacked.fnt"), font);
    // The conversion above runs without --force, so the file has to be gone before the next font's
    // round.
    fs::remove(Path("unpacked.fnt"));

    ASSERT_EQ(Call("fnt2png --force font.fnt glyphs.png").code, 0);
    uint32_t width = 0, height = 0;
    const Bytes sheet = ReadPng("glyphs.png", width, height);
    ASSERT_EQ(width, 16u * c.width);
    ASSERT_EQ(height, 16u * c.height);
    for (int g : {1, 66, 254}) {
      for (int r = 0; r < c.height; ++r) {
        for (int x = 0; x < c.width; ++x) {
          // The sheet has 16 glyphs to a row. Glyph 66 is in column 2 of row 4, so in the 8x14
          // font its corner is at x 16, y 56.
          const std::size_t at = 4 * ((g / 16 * c.height + r) * width + g % 16 * c.width + x);
          // Bit 7 is the leftmost pixel, so column x is bit 7 - x, in the 6-pixel font as well.
          const bool ink = (c.row(g, r) >> (7 - x)) & 1;
          ASSERT_EQ(sheet[at], ink ? 255 : 0) << "glyph " << g << " row " << r << " x " << x;
        }
      }
    }
  }
}

// A PCX picture 3 pixels wide coded in lines of 4 bytes, with runs, one crossing a line end.
Bytes Pcx(uint8_t version = 5, uint8_t planes = 1) {
  // xmin and ymin stay 0 in the zeroed header, and the maxima count inclusively: xmax 2 makes 3
  // columns, ymax 1 makes 2 lines.
  Bytes pcx(128, 0);
  pcx[0] = 10, pcx[1] = version, pcx[2] = 1, pcx[3] = 8;
  pcx[8] = 2;   // xmax: 3 columns
  pcx[10] = 1;  // ymax: 2 lines
  pcx[65] = planes;
  pcx[66] = 4;  // bytes per line
  // A byte with its two top bits set is a run length in its low six bits, and the next byte is the
  // value: C3 7 is three sevens. The 9 has neither bit set and stands for itself.
  for (uint8_t b : {0xC3, 7, 9, 0xC4, 11}) pcx.push_back(b);  // 7 7 7 9 | 11 11 11 11
  // The marker byte 12 comes right before the palette, which is the last 768 bytes of the file.
  pcx.push_back(12);
  for (int i = 0; i < 768; ++i) pcx.push_back(static_cast<uint8_t>(i % 256));
  return pcx;
}

TEST_F(Converter, PcxPicturesBecomePixFilesAndPngsThroughTheLibrarysReader) {
  Write("pic.pcx", Pcx());
  ASSERT_EQ(Call("pcx2pix pic.pcx pic.pix").code, 0);
  EXPECT_EQ(Read("pic.pix"), SpriteFile(4, 2, {7, 7, 7, 9, 11, 11, 11, 11}));  // padding column kept
  ASSERT_EQ(Call("pcx2png pic.pcx pic.png").code, 0);
  uint32_t width = 0, height = 0;
  const Bytes png = ReadPng("pic.png", width, height);
  ASSERT_EQ(width, 3u);  // padding column left out
  ASSERT_EQ(height, 2u);
  // Entry 7 of the picture's palette is bytes 21, 22, 23, taken to 6 bits and widened again.
  const auto widened = [](int v) { return static_cast<uint8_t>((v >> 2) << 2 | (v >> 2) >> 4); };
  // The first pixel has index 7. 21, 22 and 23 all drop to 5 in 6 bits and widen to 20.
  EXPECT_EQ(Bytes(png.begin(), png.begin() + 4), (Bytes{widened(21), widened(22), widened(23), 255}));
  // Byte 12 is the start of the second line, 3 pixels of 4 bytes each. Its index 11 takes palette
  // bytes 33 to 35, which all come out as 32.
  EXPECT_EQ(Bytes(png.begin() + 12, png.begin() + 16), (Bytes{widened(33), widened(34), widened(35), 255}));

  // Its palette as a palette file, 6 bits a component, as the library takes it.
  ASSERT_EQ(Call("pcx2pal pic.pcx pic.pal").code, 0);
  Bytes palette;
  for (int i = 0; i < 768; ++i) palette.push_back(static_cast<uint8_t>(i % 256 >> 2));
  EXPECT_EQ(Read("pic.pal"), palette);
}

// The inputs come to 19 files and one folder, the 20 names counted at the end, so an input added
// here must raise that number.
TEST_F(Converter, BadInputsAreNamedWithWhatIsWrongAndWriteNothing) {
  Write("text.png", Bytes{'h', 'e', 'l', 'l', 'o'});
  WritePng("odd.png", 5, 3, Bytes(5 * 3 * 4, 255));
  WritePng("tall.png", 1, 300, Bytes(300 * 4, 255));
  Write("short.pal", Bytes(700, 1));
  // 64 is one past the largest 6-bit component, while the file's length is right, so the value
  // check has to catch it.
  Write("wide.pal", Bytes(768, 64));
  Write("bad.gpl", Bytes{'G', 'I', 'M', 'P', ' ', 'P', 'a', 'l', 'e', 't', 't', 'e', '\n', '1', ' ', '2', '\n'});
  Write("big.gpl", [] {
    const std::string text = "GIMP Palette\n0 0 0\n300 0 0\n";
    return Bytes(text.begin(), text.end());
  }());
  Write("few.gpl", [] {
    const std::string text = "GIMP Palette\n1 2 3\n";
    return Bytes(text.begin(), text.end());
  }());
  Write("notpsf.psf", Bytes(40, 0));
  // Bytes 28 and 20 are the low bytes of the PSF2 width and bytes per glyph. Nine pixels need two
  // bytes a row, which makes 20 bytes for 10 rows and keeps the header consistent with itself.
  Bytes wide = Psf2();
  wide[28] = 9;   // 9 pixels wide,
  wide[20] = 20;  // two bytes a row
  Write("wide.psf", wide);
  Write("v3.pcx", Pcx(3));
  Write("rgb.pcx", Pcx(5, 3));
  Bytes cut = Pcx();
  cut.resize(128 + 2);  // no palette, no picture
  Write("cut.pcx", cut);
  // 20 pixels are one 4x4 plane of 16 and 4 bytes over, the remainder its message gives.
  Write("damaged.spr", SpriteFile(4, 4, Bytes(20, 1)));
  Write("empty.spr", SpriteFile(0, 4, {}));
  Write("one.spr", SpriteFile(1, 1, {7}));
  Write("empty.bin", Bytes{});
  fs::create_directories(Path("folder"));
  Write("planes.spr", SpriteFile(1, 1, Bytes(300, 4)));  // 300 planes of one pixel
  Bytes tall = Pcx();
  // 65535 - 0 + 1 is 65,536, which no longer fits 16 bits and would wrap to 0 lines there.
  tall[10] = tall[11] = 0xFF;  // ymax 65535: 65,536 lines, of which the file holds two
  Write("tall.pcx", tall);

  // Exit code 1 is expected where the input is at fault and 2 where the command line is. The
  // message may stand anywhere in the error text.
  struct Case {
    const char* args;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"png2spr missing.png out", 1, "missing.png: no such file"},
      {"png2spr folder out", 1, "folder: not a file"},
      {"png2spr text.png out", 1, "text.png: not a PNG picture"},
      {"png2spr --size 2x3 odd.png out", 1, "odd.png: 5x3 is not a whole number of 2x3 planes"},
      {"png2spr tall.png out", 1, "tall.png: planes of 1x300 are too high; a sprite has at most 255 rows"},
      {"png2spr --palette short.pal odd.png out", 1, "short.pal: 700 bytes; a palette file holds 768"},
      {"pal2gpl wide.pal out", 1, "wide.pal: entry 0 has the component 64; palette components are 0 to 63"},
      {"gpl2pal bad.gpl out", 1, "bad.gpl line 2: not three numbers red green blue: \"1 2\""},
      {"gpl2pal big.gpl out", 1, "big.gpl line 3: the component 300 is not 0 to 255"},
      {"gpl2pal short.pal out", 1, "short.pal: not a GIMP palette"},
      {"psf2fnt notpsf.psf out", 1, "notpsf.psf: not a PSF font"},
      {"psf2fnt wide.psf out", 1, "wide.psf: glyphs of 9x10; a font file holds glyphs up to 8 pixels wide"},
      {"fnt2png short.pal out", 1, "short.pal: 700 bytes; a font file holds 4,098"},
      {"pcx2png v3.pcx out", 1, "v3.pcx: PCX version 3; only version 5 (256 colours) is read"},
      {"pcx2pix rgb.pcx out", 1, "rgb.pcx: 3 colour planes; only one-plane pictures are read"},
      {"pcx2pix cut.pcx out", 1, "cut.pcx: no 256-colour palette at its end"},
      {"pcx2png empty.bin out", 1, "empty.bin: 0 bytes, shorter than the 128-byte header of a PCX picture"},
      {"pcx2pix tall.pcx out", 1, "tall.pcx: damaged, the picture ends before its last line"},
      {"pcx2pal v3.pcx out", 1, "v3.pcx: PCX version 3; only version 5 (256 colours) is read"},
      {"png2spr --palette few.gpl odd.png out", 1,
       "few.gpl: a GIMP palette, not a palette file; zelmora-convert gpl2pal few.gpl OUT.pal turns it into one"},
      {"spr2png --planes planes.spr out", 1, "planes.spr: 300 planes of 1x1; a sprite holds at most 255"},
      {"png2spr empty.bin out", 1, "empty.bin: 0 bytes, not a PNG picture"},
      {"spr2png damaged.spr out", 1, "damaged.spr: damaged, 4 bytes after its last whole 4x4 plane"},
      {"spr2png empty.spr out", 1, "empty.spr: its header gives the size 0x4, which holds no pixel"},
      {"png2spr --colour 3 odd.png out", 2, "unknown option --colour"},
      {"png2spr odd.png", 2, "takes 2 files, 1 given"},
      {"spr2png --columns", 2, "--columns needs a value"},
      {"png2spr --size 0x3 odd.png out", 2, "--size width: '0' is not a whole number from 1 to 65535"},
      {"png2spr --size 64 odd.png out", 2, "--size: '64' is not a size WIDTHxHEIGHT such as 64x32"},
      {"png2spr --size 5x3 --count 2 odd.png out", 2, "--count: '2' is not a whole number from 1 to 1"},
      {"spr2png --columns 0 one.spr out", 2, "--columns: '0' is not a whole number from 1 to 65535"},
      {"spr2png --columns 2 --planes one.spr out", 2, "--columns arranges one sheet and --planes writes a picture"},
      {"png2pcx odd.png out", 2, "unknown subcommand 'png2pcx'"},
  };
  for (const Case& c : cases) {
    const Outcome run = Call(c.args);
    EXPECT_EQ(run.code, c.code) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
    EXPECT_FALSE(fs::exists(Path("out"))) << c.args;
    // With --planes the outputs are numbered, so a file written from "out" would be called out-0.
    EXPECT_FALSE(fs::exists(Path("out-0"))) << c.args;
  }
  // Nothing left behind: no output, no half-written file beside it.
  EXPECT_EQ(Files().size(), 20u);
}

TEST_F(Converter, AnExistingOutputIsReplacedOnlyWithForce) {
  WritePng("one.png", 2, 1, [] {
    Bytes rgba = Entry(9);
    const Bytes second = Entry(3);
    rgba.insert(rgba.end(), second.begin(), second.end());
    return rgba;
  }());
  // Not a sprite file at all, so the four bytes are easy to tell from a conversion's output.
  Write("out.spr", Bytes{'k', 'e', 'e', 'p'});
  const Outcome refused = Call("png2spr one.png out.spr");
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("out.spr: exists already; nothing written (--force replaces it)"), std::string::npos)
      << refused.err;
  EXPECT_EQ(Read("out.spr"), (Bytes{'k', 'e', 'e', 'p'}));
  // One refused output of several stops them all.
  Write("three.spr", SpriteFile(1, 1, {1, 2, 3}));
  // The second of three outputs is in the way. p-0.png could have been written, so its absence
  // shows that existing files are looked for before the first output is put in place.
  Write("p-1.png", Bytes{'k'});
  EXPECT_EQ(Call("spr2png --planes three.spr p.png").code, 1);
  EXPECT_FALSE(fs::exists(Path("p-0.png")));

  ASSERT_EQ(Call("png2spr --force one.png out.spr").code, 0);
  // The two pixels come back as the palette indices they were made from, 9 and 3, in place of the
  // old bytes.
  EXPECT_EQ(Read("out.spr"), SpriteFile(2, 1, {9, 3}));
}

TEST_F(Converter, EverySubcommandExplainsItself) {
  for (const char* name : {"png2spr", "spr2png", "pcx2png", "pcx2pix", "pcx2pal", "pal2gpl", "gpl2pal", "pal2png",
                           "psf2fnt", "fnt2png"}) {
    const std::string out = Path("help.txt");
    // Started directly because Call discards standard output, where the help text is expected.
    const int status =
        std::system(("'" ZELMORA_CONVERT "' " + std::string(name) + " --help >'" + out + "'").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0) << name;
    std::ifstream in(out);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.rfind(std::string("usage: zelmora-convert ") + name + " ", 0), 0u) << first;
  }
  EXPECT_EQ(Call("").code, 2);
}

// A picture of w x h pixels of colour c, or of noise (c < 0) that no PNG can make small.
Bytes PlanePixels(uint32_t w, uint32_t h, int c) {
  Bytes pixels(std::size_t{w} * h, static_cast<uint8_t>(c));
  // A fixed seed gives the same noise in each run, so the compressed size does not vary between
  // runs.
  uint32_t seed = 12345;
  if (c < 0) {
    // The unsigned product wraps, as this kind of generator needs. The byte is taken from bit 16
    // up because the lowest bits repeat after a few steps and would compress well.
    for (uint8_t& p : pixels) p = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  }
  return pixels;
}

// A conversion of several outputs writes all of them or none: when a later one
// cannot be written, every old file stays as it was and nothing new is left.
TEST_F(Converter, AFailedOutputOfSeveralKeepsEveryOldFile) {
  struct Case {
    const char* what;
    const char* limits;  // shell lines before the run
    bool folderInTheMiddle;
  };
  // In both cases the middle output fails, so there is one before it to be kept or undone and one
  // after it.
  const Case cases[] = {
      {"the second output is a folder", "", true},
      // The first plane's PNG is small, the second's far past 4 KB.
      {"the second output passes the file size limit", "ulimit -f 8;", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder, since p-1.png is a folder in the first and a file in
    // the second.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Bytes pixels = PlanePixels(100, 100, 3);
    // 10,000 bytes of noise do not get smaller in a PNG, so this plane passes the limit while the
    // plain ones before and after it stay far below.
    const Bytes noise = PlanePixels(100, 100, -1);
    pixels.insert(pixels.end(), noise.begin(), noise.end());
    const Bytes small = PlanePixels(100, 100, 5);
    pixels.insert(pixels.end(), small.begin(), small.end());
    Write("three.spr", SpriteFile(100, 100, pixels));
    const Bytes old0{'o', 'l', 'd', '0'}, old1{'o', 'l', 'd', '1'}, old2{'o', 'l', 'd', '2'};
    Write("p-0.png", old0);
    if (c.folderInTheMiddle) {
      fs::create_directories(Path("p-1.png"));
    } else {
      Write("p-1.png", old1);
    }
    Write("p-2.png", old2);

    // --force gets past the check for existing files, so the run goes on to the failure of the
    // write itself.
    const Outcome run = Call("spr2png --planes --force three.spr p.png", c.limits);
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("p-1.png: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
    EXPECT_EQ(Read("p-0.png"), old0);
    if (c.folderInTheMiddle) {
      EXPECT_TRUE(fs::is_directory(Path("p-1.png")));
    } else {
      EXPECT_EQ(Read("p-1.png"), old1);
    }
    EXPECT_EQ(Read("p-2.png"), old2);
    // The exact list also rules out temporary files left beside the outputs.
    EXPECT_EQ(Files(), (std::vector<std::string>{"p-0.png", "p-1.png", "p-2.png", "three.spr"}));
  }
  // Where all can be written, all are replaced, and an old file keeps its permissions.
  fs::remove_all(Path("p-1.png"));
  // Owner-only access differs from what a new file usually gets, so finding it again below means
  // it was carried over to the replacement.
  fs::permissions(Path("p-0.png"), fs::perms::owner_read | fs::perms::owner_write);
  const Outcome run = Call("spr2png --planes --force three.spr p.png");
  ASSERT_EQ(run.code, 0) << run.err;
  uint32_t width = 0, height = 0;
  for (const char* name : {"p-0.png", "p-1.png", "p-2.png"}) {
    EXPECT_FALSE(ReadPng(name, width, height).empty()) << name;
  }
  EXPECT_EQ(fs::status(Path("p-0.png")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Files(), (std::vector<std::string>{"p-0.png", "p-1.png", "p-2.png", "three.spr"}));
}

// A 65-byte PNG whose header claims 32000 x 32000 pixels is refused from its
// header, before a byte of pixels is allocated.
TEST_F(Converter, APngClaimingAHugePictureIsRefusedWithoutTheMemory) {
  // Appends one PNG chunk: the data length, the four-letter type, the data and a CRC, with both
  // numbers high byte first. The CRC covers type and data but not the length; a wrong one would
  // have the file refused for the wrong reason.
  const auto chunk = [](Bytes& png, const char* type, const Bytes& data) {
    for (int b = 3; b >= 0; --b) png.push_back(static_cast<uint8_t>(data.size() >> (8 * b)));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    const uLong crc = crc32(0, typed.data(), static_cast<uInt>(typed.size()));
    for (int b = 3; b >= 0; --b) png.push_back(static_cast<uint8_t>(crc >> (8 * b)));
  };
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 7D 00 is 32,000. The picture would have 1,024,000,000 pixels, about 4 GB as RGBA, while the
  // refusal expected below sets in above 16,777,216.
  chunk(png, "IHDR", {0, 0, 0x7D, 0x00, 0, 0, 0x7D, 0x00, 8, 6, 0, 0, 0});  // 32000 x 32000, RGBA
  chunk(png, "IDAT", {});
  chunk(png, "IEND", {});
  Write("huge.png", png);
  // Under AddressSanitizer an address space limit stops the sanitizer itself; the peak size of the run still tells.
#if defined(__SANITIZE_ADDRESS__)
  const std::string limits;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  const std::string limits;
#else
  // The feature test has an #if of its own because a compiler without __has_feature could not
  // parse it joined to the defined check.
  const std::string limits = "ulimit -v 1048576;";
#endif
#else
  // The shell counts in kilobytes, so this is 1 GB of address space, about a quarter of what the
  // claimed picture would need.
  const std::string limits = "ulimit -v 1048576;";
#endif
  const Outcome run = Call("png2spr huge.png huge.spr", limits);
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.err.find("huge.png: 32000x32000 pixels; pictures of up to 16,777,216 pixels"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(Path("huge.spr")));
  rusage children{};
  // This gives the peak of the largest child waited for so far, not of this run alone, so children
  // of earlier tests in the same process count too. The bound is 512 MB, far below the 4 GB of the
  // picture.
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_LT(children.ru_maxrss, 512 * 1024) << "kilobytes at the peak of a child";
}

}  // namespace
