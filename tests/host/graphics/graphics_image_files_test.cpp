// Bitmap files: the BMP variants and PNGs that tools write load with the right pixels; broken,
// unknown and oversized files are refused, leaving the bitmap as it was.
#include <gtest/gtest.h>
#include <vyrkestrum/host/graphics.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace vyr {
namespace {

// ---- A small BMP writer for the fixtures ----

void Le(std::string& S, std::uint32_t V, int Bytes) {
  // Appends the low Bytes bytes of V, least significant first; a negative int such as -kH converts
  // to its two's-complement uint32, so a top-down height is written as a negative field.
  for (int i = 0; i < Bytes; ++i) S += char(V >> (8 * i));
}

// Describes one fixture file; rle stays empty unless a test sets it after construction, and then
// its coded bytes replace the generated rows.
struct BmpSpec {
  BmpSpec(int Header, int Bits, std::uint32_t Compression = 0, bool TopDown = false, std::vector<std::uint32_t> Masks = {},
          std::vector<std::uint32_t> Palette = {})
      : header(Header), bits(Bits), compression(Compression), topDown(TopDown), masks(std::move(Masks)), palette(std::move(Palette)) {}
  int header;                          // 12, 40, 56, 108, 124
  int bits;
  // The BMP compression code; the tests use 0 for none, 1 for RLE8, 2 for RLE4 and 3 for bit
  // fields.
  std::uint32_t compression;
  // Writes a negative height and stores the top row first.
  bool topDown;
  std::vector<std::uint32_t> masks;    // red, green, blue
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::string rle;                     // the coded pixels of an RLE file
};

// An odd width makes each 24-bit row 15 bytes, padded to 16, so row padding is exercised.
constexpr int kW = 5, kH = 3;

// A kW x kH file whose pixel (x, y) holds Values[y * kW + x] (an index, or a packed value).
std::string Bmp(const BmpSpec& S, const std::vector<std::uint32_t>& Values) {
  // Built in order: info header, any masks after it, palette, pixels; the 14-byte file header is
  // prepended last, once the sizes are known.
  std::string h;
  // The 12-byte core header has a 16-bit width and height and no compression field, so topDown,
  // compression and masks are ignored for it.
  if (S.header == 12) {
    Le(h, 12, 4), Le(h, kW, 2), Le(h, kH, 2), Le(h, 1, 2), Le(h, S.bits, 2);
  } else {
    Le(h, S.header, 4), Le(h, kW, 4), Le(h, S.topDown ? -kH : kH, 4), Le(h, 1, 2), Le(h, S.bits, 2);
    // Compression, a zero image size, both resolution fields, the palette count and a zero count
    // of important colours.
    Le(h, S.compression, 4), Le(h, 0, 4), Le(h, 2835, 4), Le(h, 2835, 4), Le(h, std::uint32_t(S.palette.size()), 4), Le(h, 0, 4);
    // Headers of 52 bytes or more hold the three masks at offset 40 within the header, zeros when
    // none are given; resize then pads with zeros to the declared size, so a 56-byte header gets 4
    // zero bytes after the 52 written.
    if (S.header >= 52)
      for (std::uint32_t m : S.masks.empty() ? std::vector<std::uint32_t>{0, 0, 0} : S.masks) Le(h, m, 4);
    h.resize(S.header, '\0');
    // A 40-byte header with bit fields keeps its masks after the header, outside the size it
    // declares; the pixel offset written below counts them.
    if (S.header == 40 && S.compression == 3)
      for (std::uint32_t m : S.masks) Le(h, m, 4);
  }
  // Each 0x00RRGGBB entry goes out little-endian as blue, green, red; core palettes use 3-byte
  // entries, and the others add a zero fourth byte.
  for (std::uint32_t c : S.palette) {
    Le(h, c, 3);
    if (S.header != 12) h += '\0';
  }
  std::string px = S.rle;
  if (S.rle.empty()) {
    for (int r = 0; r < kH; ++r) {
      // A bottom-up file stores the picture's last row first.
      const int y = S.topDown ? r : kH - 1 - r;
      std::string row;
      std::uint32_t acc = 0;
      int filled = 0;
      for (int x = 0; x < kW; ++x) {
        const std::uint32_t v = Values[y * kW + x];
        // Depths under 8 pack pixels from the high bits: at 4 bits the first row's indices 0, 1,
        // 2, 3, 4 give bytes 0x01 and 0x23, then 0x4, which the flush below shifts to 0x40.
        if (S.bits < 8) {
          acc = acc << S.bits | v;
          filled += S.bits;
          if (filled == 8) row += char(acc), acc = 0, filled = 0;
        } else {
          // Depths of 8 and more write the value little-endian in bits/8 bytes, so a 24-bit pixel
          // takes the low three bytes of the packed value.
          Le(row, v, S.bits / 8);
        }
      }
      if (filled) row += char(acc << (8 - filled));
      // Each row is padded with zeros to a multiple of 4 bytes.
      row.resize((row.size() + 3) / 4 * 4, '\0');
      px += row;
    }
  }
  std::string f = "BM";
  // Total file size, two reserved zero words, and the pixel offset, which counts the header, any
  // trailing masks and the palette.
  Le(f, std::uint32_t(14 + h.size() + px.size()), 4), Le(f, 0, 4), Le(f, std::uint32_t(14 + h.size()), 4);
  return f + h + px;
}

// The picture every fixture holds: colours with channels that 5 bits keep exactly, except one.
const std::vector<TColor> kColors = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0x840000, 0x00FFFF};
// One index per pixel of the 5 x 3 picture, in row order, into kColors; the cycle wraps after 7.
const std::vector<std::uint32_t> kIndex = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6};

// TColor holds red in the low byte; this swaps red and blue to give 0x00RRGGBB, so 0x0000FF
// becomes 0xFF0000.
std::uint32_t Rgb(TColor C) { return (C & 0xFF) << 16 | (C & 0xFF00) | (C >> 16 & 0xFF); }

// For each channel, finds the mask's shift and width and places the channel's top bits there:
// green 0xFF under the 5-6-5 mask 0x07E0 (shift 5, 6 bits) gives 0x3F << 5 = 0x07E0. Masks are
// read in red, green, blue order, matching channel.
std::uint32_t Pack(TColor C, const std::vector<std::uint32_t>& Masks) {
  std::uint32_t v = 0;
  const int channel[3] = {int(C & 0xFF), int(C >> 8 & 0xFF), int(C >> 16 & 0xFF)};
  for (int i = 0; i < 3; ++i) {
    std::uint32_t m = Masks[i];
    int shift = 0;
    while (m && !(m & 1)) m >>= 1, ++shift;
    int bits = 0;
    while (m >> bits & 1) ++bits;
    v |= std::uint32_t(channel[i] >> (8 - bits)) << shift;
  }
  return v;
}

// Count entries repeating kColors, so index i names kColors[i % 8] whatever the palette's length;
// one index list then serves palettes of 2, 8, 16 and 256 entries.
std::vector<std::uint32_t> Palette(int Count) {
  std::vector<std::uint32_t> p;
  for (int i = 0; i < Count; ++i) p.push_back(Rgb(kColors[i % kColors.size()]));
  return p;
}

// A failed size ASSERT returns from this helper only, and the caller carries on; pixels are
// compared with y = 0 as the top row.
void ExpectPicture(const TBitmap& B, const std::vector<TColor>& Expected, const std::string& What) {
  ASSERT_EQ(B.Width(), kW) << What;
  ASSERT_EQ(B.Height(), kH) << What;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) EXPECT_EQ(B.Pixel(x, y), Expected[y * kW + x]) << What << " at " << x << "," << y;
}

TEST(BitmapFiles, BmpVariantsLoad) {
  test::TempDir dir;
  std::vector<TColor> colors;
  for (std::uint32_t i : kIndex) colors.push_back(kColors[i]);
  // Both these colours and twoIndex take each index mod 2, since Palette(2) holds only the first
  // two colours.
  std::vector<TColor> twoColors;  // what a 1-bit file can hold
  for (std::uint32_t i : kIndex) twoColors.push_back(kColors[i % 2]);
  // m888 puts red in the high byte and mBgr in the low byte, so the loader must honour the masks
  // rather than assume an order; m555 is also what the uncompressed 16-bit case expects.
  const std::vector<std::uint32_t> m888 = {0xFF0000, 0xFF00, 0xFF}, m565 = {0xF800, 0x07E0, 0x001F},
                                   m555 = {0x7C00, 0x03E0, 0x001F}, mBgr = {0xFF, 0xFF00, 0xFF0000};
  // Turns the expected colours into pixel values under the given masks, so every packed case
  // expects the same colours.
  auto packed = [&](const std::vector<std::uint32_t>& Masks) {
    std::vector<std::uint32_t> v;
    for (TColor c : colors) v.push_back(Pack(c, Masks));
    return v;
  };
  std::vector<std::uint32_t> twoIndex;
  for (std::uint32_t i : kIndex) twoIndex.push_back(i % 2);
  struct Case {
    const char* name;
    BmpSpec spec;
    std::vector<std::uint32_t> values;
    const std::vector<TColor>* expected;
  } cases[] = {
      {"core 24", {12, 24}, packed(m888), &colors},
      {"info 24", {40, 24}, packed(m888), &colors},
      {"info 24 top-down", {40, 24, 0, true}, packed(m888), &colors},
      {"info 32", {40, 32}, packed(m888), &colors},
      {"info 32 masks after the header", {40, 32, 3, false, mBgr}, packed(mBgr), &colors},
      {"V4 32 masks", {108, 32, 3, true, m888}, packed(m888), &colors},
      {"V5 32 masks", {124, 32, 3, false, m888}, packed(m888), &colors},
      {"info 16 (5-5-5)", {40, 16}, packed(m555), &colors},
      {"V3 16 masks 5-6-5", {56, 16, 3, false, m565}, packed(m565), &colors},
      {"V5 16 masks 5-6-5", {124, 16, 3, true, m565}, packed(m565), &colors},
      {"info 1", {40, 1, 0, false, {}, Palette(2)}, twoIndex, &twoColors},
      {"info 4", {40, 4, 0, false, {}, Palette(16)}, kIndex, &colors},
      {"core 8", {12, 8, 0, false, {}, Palette(256)}, kIndex, &colors},
      {"V5 8 top-down, short palette", {124, 8, 0, true, {}, Palette(8)}, kIndex, &colors},
  };
  // Every case writes the same file name in turn, replacing the previous case's file.
  for (const Case& c : cases) {
    const std::string name = dir.Join("v.bmp");
    test::WriteFileBytes(name, Bmp(c.spec, c.values));
    TBitmap b;
    // ASSERT_NO_THROW stops the whole test at the first file that fails to load.
    ASSERT_NO_THROW(b.LoadFromFile(name)) << c.name;
    ExpectPicture(b, *c.expected, c.name);
  }
}

TEST(BitmapFiles, RunLengthBmpsLoad) {
  test::TempDir dir;
  // Rows from the bottom. RLE8: a run, a literal of 3 (padded to a word), end of line; a move of
  // (1, 1) leaving pixels in colour 0; another literal of 3; end of picture.
  BmpSpec rle8{40, 8, 1, false, {}, Palette(8)};
  rle8.rle = std::string("\x02\x05\x00\x03\x01\x02\x03\x00\x00\x00", 10) + std::string("\x00\x02\x01\x01", 4) +
             std::string("\x00\x03\x06\x07\x06\x00\x00\x01", 8);
  // RLE4: a run of 5 alternating 1 and 2; end of line; a literal of 3 nibbles (4, 5, 6); end.
  BmpSpec rle4{40, 4, 2, false, {}, Palette(16)};
  rle4.rle = std::string("\x05\x12\x00\x00\x00\x03\x45\x60\x00\x01", 10);
  // ExpectPicture takes y = 0 as the top, so the first row listed here is the last one the codes
  // fill.
  const TColor k0 = kColors[0];
  const std::vector<TColor> want8 = {k0, kColors[6], kColors[7], kColors[6], k0,  // the move went up a row
                                     k0, k0, k0, k0, k0,                  // and skipped this one
                                     kColors[5], kColors[5], kColors[1], kColors[2], kColors[3]};
  const std::vector<TColor> want4 = {k0, k0, k0, k0, k0, kColors[4], kColors[5], kColors[6], k0, k0,
                                     kColors[1], kColors[2], kColors[1], kColors[2], kColors[1]};
  // Each pair is copied out of the list; Bmp gets no values because rle is set, and the label
  // carries the bit depth.
  for (auto [spec, want] : {std::pair{rle8, want8}, std::pair{rle4, want4}}) {
    test::WriteFileBytes(dir.Join("r.bmp"), Bmp(spec, {}));
    TBitmap b;
    ASSERT_NO_THROW(b.LoadFromFile(dir.Join("r.bmp"))) << spec.bits;
    ExpectPicture(b, want, "RLE" + std::to_string(spec.bits));
  }
}

TEST(BitmapFiles, BrokenAndUnknownFilesAreRefusedLeavingTheBitmap) {
  test::TempDir dir;
  // A valid 24-bit file of one colour. The patches below overwrite fields at the offsets Bmp lays
  // out: pixel offset 10, header size 14, width 18, height 22, planes 26, bit count 28,
  // compression 30.
  const std::string good = Bmp({40, 24}, std::vector<std::uint32_t>(kW * kH, 0x123456));
  // Overwrites Bytes bytes at At with V little-endian, changing one field of an otherwise valid
  // file.
  auto patched = [&](size_t At, std::uint32_t V, int Bytes) {
    std::string s = good;
    std::string v;
    Le(v, V, Bytes);
    s.replace(At, Bytes, v);
    return s;
  };
  // An RLE file that asks for top-down rows.
  BmpSpec rleTopDown{40, 8, 1, true, {}, Palette(2)};
  rleTopDown.rle = std::string("\x00\x01", 2);
  BmpSpec rleCut{40, 8, 1, false, {}, Palette(2)};
  rleCut.rle = std::string("\x05\x01\x00\x00", 4);  // ends before its picture does
  BmpSpec rleLiteralCut{40, 4, 2, false, {}, Palette(2)};
  rleLiteralCut.rle = std::string("\x00\x09\x11", 3);
  // The PNG signature followed by filler; a later case cuts it to 24 bytes.
  const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + std::string(40, 'x');
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "BM not really a bitmap, just some text of fifty-four bytes or more..."},
      {"truncated pixels", good.substr(0, good.size() - 4)},
      {"truncated header", good.substr(0, 30)},
      {"header size 20", patched(14, 20, 4)},
      {"two planes", patched(26, 2, 2)},
      {"7 bits", patched(28, 7, 2)},
      {"JPEG inside", patched(30, 4, 4)},
      {"RLE8 at 24 bits", patched(30, 1, 4)},
      {"bit fields at 24 bits", patched(30, 3, 4)},
      {"width 0", patched(18, 0, 4)},
      {"height 0", patched(22, 0, 4)},
      {"negative width", patched(18, 0xFFFFFFFB, 4)},
      {"height of INT_MIN", patched(22, 0x80000000, 4)},
      {"pixels beyond the end", patched(10, 0x7FFFFFF0, 4)},
      {"palette beyond the end", Bmp({40, 8, 0, false, {}, Palette(256)}, kIndex).substr(0, 200)},
      {"masks not contiguous", Bmp({40, 32, 3, false, {0xF0F000, 0xFF00, 0xFF}}, kIndex)},
      {"RLE top-down", Bmp(rleTopDown, {})},
      {"RLE codes cut short", Bmp(rleCut, {})},
      {"RLE literal cut short", Bmp(rleLiteralCut, {})},
      {"PNG of nonsense", png},
      {"PNG signature alone", png.substr(0, 24)},
  };
  // A bitmap with one known pixel; every refused load must leave its size and that pixel
  // unchanged.
  TBitmap b;
  b.SetSize(2, 2);
  b.Canvas().SetPixel(1, 1, clRed);
  for (const Case& c : cases) {
    test::WriteFileBytes(dir.Join("bad.bmp"), c.bytes);
    EXPECT_THROW(b.LoadFromFile(dir.Join("bad.bmp")), EInvalidGraphic) << c.name;
    ASSERT_EQ(b.Width(), 2) << c.name;
    EXPECT_EQ(b.Pixel(1, 1), clRed) << c.name;
  }
  // A file that cannot be opened raises EFOpenError instead of EInvalidGraphic.
  EXPECT_THROW(b.LoadFromFile(dir.Join("missing.bmp")), EFOpenError);
}

TEST(BitmapFiles, OversizedPicturesFailBeforeAllocating) {
  test::TempDir dir;
  std::string huge = Bmp({40, 24}, std::vector<std::uint32_t>(kW * kH, 0));
  std::string v;
  // 20000 as a little-endian field, written over both width and height.
  Le(v, 20000, 4);
  huge.replace(18, 4, v);
  huge.replace(22, 4, v);  // 20000 x 20000: 400 million pixels, declared by a file of 100 bytes
  test::WriteFileBytes(dir.Join("huge.bmp"), huge);
  // FF FF FF 7F little-endian is 0x7FFFFFFF, the largest positive width.
  huge.replace(18, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  test::WriteFileBytes(dir.Join("absurd.bmp"), huge);
  TBitmap b;
  b.SetSize(3, 3);
  // Plausible but too large dimensions raise EOutOfMemory, while an impossible width raises
  // EInvalidGraphic.
  EXPECT_THROW(b.LoadFromFile(dir.Join("huge.bmp")), EOutOfMemory);
  EXPECT_THROW(b.LoadFromFile(dir.Join("absurd.bmp")), EInvalidGraphic);
  // SetSize follows the same rule: too many pixels raises EOutOfMemory, and a width of 40000 is
  // refused even for one row.
  EXPECT_THROW(b.SetSize(32767, 32767), EOutOfMemory);
  EXPECT_THROW(b.SetSize(20000, 20000), EOutOfMemory);
  EXPECT_THROW(b.SetSize(40000, 1), EInvalidGraphic);
  // The failed calls left the earlier 3 x 3 size.
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 3);
  // 32767 x 1 is accepted, and its new pixels are white.
  b.SetSize(32767, 1);  // long and thin is fine
  EXPECT_EQ(b.Pixel(32766, 0), clWhite);
}

TEST(BitmapFiles, EmptyBitmapIsNotSaved) {
  test::TempDir dir;
  TBitmap b;
  // A zero height makes the bitmap empty.
  b.SetSize(7, 0);
  for (const char* name : {"e.bmp", "e.png"}) {
    EXPECT_THROW(b.SaveToFile(dir.Join(name)), EInvalidGraphic) << name;
    // Neither format leaves a file behind when saving is refused.
    EXPECT_FALSE(std::filesystem::exists(dir.Join(name))) << name;
  }
}

TEST(BitmapFiles, OwnFilesRoundTripInBothFormats) {
  test::TempDir dir;
  TBitmap b;
  b.SetSize(7, 5);
  // Red, green and blue are i*3, i*5 and i*7, which stay below 256 for i up to 34 (34 * 7 = 238),
  // so no carry crosses channels and every pixel differs.
  for (int i = 0; i < 35; ++i) b.Canvas().SetPixel(i % 7, i / 7, TColor(i * 0x070503));
  for (const char* name : {"r.bmp", "r.png"}) {
    b.SaveToFile(dir.Join(name));
    TBitmap back;
    back.LoadFromFile(dir.Join(name));
    ASSERT_EQ(back.Width(), 7) << name;
    for (int i = 0; i < 35; ++i) EXPECT_EQ(back.Pixel(i % 7, i / 7), b.Pixel(i % 7, i / 7)) << name << " " << i;
  }
}

#if !defined(_WIN32)
// ImageMagick writes each variant from one picture; the library must read from each file the
// pixels ImageMagick itself reads from it. (Not 4-bit channels: ImageMagick widens them without
// repeating the bits, so that 4-bit white reads as 240.)
TEST(BitmapFiles, VariantsWrittenByImageMagickAgree) {
  // Runs only where convert reports ImageMagick; otherwise the test is skipped.
  if (test::ProgramOutput({"convert", "-version"}).find("ImageMagick") == std::string::npos)
    GTEST_SKIP() << "ImageMagick's convert is not installed (Debian package imagemagick)";
  test::TempDir dir;
  constexpr int w = 23, h = 9;  // an odd width pads the rows
  // A 23 x 9 binary PPM source; the third channel x*y*7 reaches 1232 and keeps only its low 8 bits
  // through char.
  std::string ppm = "P6\n23 9\n255\n";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ppm += {char(x * 11), char(y * 28), char(x * y * 7)};
  test::WriteFileBytes(dir.Join("src.ppm"), ppm);
  // A prefix before ':' in file names ImageMagick's output format; the file on disk has the bare
  // name.
  struct Variant {
    const char* name;
    std::vector<std::string> options;
    std::string file;
  } variants[] = {
      {"V5 24 bits", {}, "a.bmp"},
      {"40-byte header 24 bits", {}, "BMP3:b.bmp"},
      {"core header 24 bits", {}, "BMP2:c.bmp"},
      {"V5 32 bits with masks", {"-alpha", "on"}, "d.bmp"},
      {"V5 16 bits 5-6-5", {"-define", "bmp:subtype=RGB565"}, "e.bmp"},
      {"V5 16 bits 5-5-5", {"-define", "bmp:subtype=RGB555"}, "f.bmp"},
      {"V5 RLE8", {"-colors", "200"}, "h.bmp"},
      {"40-byte header RLE8", {"-colors", "200"}, "BMP3:i.bmp"},
      {"V5 8 bits", {"-colors", "200", "-compress", "None"}, "j.bmp"},
      {"V5 4 bits", {"-colors", "16"}, "k.bmp"},
      {"V4 1 bit", {"-monochrome"}, "l.bmp"},
      {"core header 8 bits", {"-colors", "200"}, "BMP2:m.bmp"},
      {"PNG 24 bits", {}, "n.png"},
      {"PNG palette", {}, "PNG8:o.png"},
      {"PNG 32 bits", {}, "PNG32:p.png"},
      {"PNG 48 bits", {}, "PNG48:q.png"},
      {"PNG grey", {"-colorspace", "Gray"}, "r.png"},
      {"PNG 1 bit grey", {"-monochrome"}, "s.png"},
      {"PNG interlaced", {"-interlace", "PNG"}, "t.png"},
  };
  for (const Variant& v : variants) {
    // With no ':', find gives npos, and npos + 1 wraps to 0, so substr keeps the whole name.
    const std::string file = dir.Join(v.file.substr(v.file.find(':') + 1));
    std::vector<std::string> args = {"convert", dir.Join("src.ppm")};
    args.insert(args.end(), v.options.begin(), v.options.end());
    args.push_back(v.file.find(':') == std::string::npos ? file : v.file.substr(0, v.file.find(':') + 1) + file);
    test::ProgramOutput(args);
    // ImageMagick's own reading of the written file, as raw 8-bit RGB, is the reference, so
    // palette reduction and channel quantisation do not count as differences.
    const std::string rgb = test::ProgramOutput({"convert", file, "-depth", "8", "rgb:-"});
    // 23 * 9 * 3 = 621 bytes are expected.
    ASSERT_EQ(rgb.size(), size_t(w) * h * 3) << v.name << ": ImageMagick wrote or read nothing";
    TBitmap b;
    ASSERT_NO_THROW(b.LoadFromFile(file)) << v.name;
    ASSERT_EQ(b.Width(), w) << v.name;
    ASSERT_EQ(b.Height(), h) << v.name;
    int wrong = 0;
    for (int i = 0; i < w * h; ++i) {
      const auto* p = reinterpret_cast<const unsigned char*>(rgb.data()) + 3 * i;
      // Bytes arrive as red, green, blue and are packed with red in the low byte, as TColor holds
      // them.
      const TColor want = TColor(p[0]) | TColor(p[1]) << 8 | TColor(p[2]) << 16;
      // Every wrong pixel is counted, but only the first three are reported for each variant.
      if (b.Pixel(i % w, i / w) != want && wrong++ < 3)
        ADD_FAILURE() << v.name << " at " << i % w << "," << i / w << ": " << std::hex << b.Pixel(i % w, i / w) << " not " << want;
    }
    EXPECT_EQ(wrong, 0) << v.name;
  }
}
#endif

}  // namespace
}  // namespace vyr
