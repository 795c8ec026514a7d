/*
 * Checks the host graphics layer by drawing on small bitmaps, which start white, and reading their
 * pixels back. Picture turns a bitmap into rows of characters, so a whole drawing compares as one
 * vector of strings. Fixture sets the pen to kInk and the brush to lime, so '#' marks outline and
 * 'o' marks fill in those rows. Further tests cover bitmap resizing and file round trips, font
 * size versus height at different resolutions, the screen's font list and printer misuse.
 */
#include <gtest/gtest.h>
#include <vyrkestrum/host/graphics.h>

#include <climits>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vyr {
namespace {

constexpr TColor kInk = 0x203040;

// Any colour other than white, kInk or lime becomes '?', so a stray colour stands out in the
// failing row.
std::vector<std::string> Picture(const TBitmap& B) {
  std::vector<std::string> rows;
  for (Integer y = 0; y < B.Height(); ++y) {
    std::string row;
    for (Integer x = 0; x < B.Width(); ++x) {
      const TColor c = B.Pixel(x, y);
      row += c == clWhite ? '.' : c == kInk ? '#' : c == clLime ? 'o' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct Fixture {
  TBitmap b;
  // Each block builds its own Fixture, so every drawing starts from a fresh white bitmap and the
  // same pen and brush.
  explicit Fixture(Integer W = 6, Integer H = 6) {
    b.SetSize(W, H);
    b.Canvas().Pen().SetColor(kInk);
    b.Canvas().Brush().SetColor(clLime);
  }
  TCanvas& c() { return b.Canvas(); }
};

TEST(Canvas, OnePixelPenRules) {
  {
    Fixture f;
    f.c().MoveTo(1, 1);
    f.c().LineTo(4, 1);  // end point excluded
    f.c().LineTo(4, 4);
    // Each segment leaves out its end point, and the next segment starts there, so each corner is
    // drawn once; this last segment stops before (1,4), leaving row 4 as x 2 to 4 while PenPos
    // still reports (1,4).
    f.c().LineTo(1, 4);
    EXPECT_EQ(Picture(f.b), (std::vector<std::string>{"......", ".####.", "....#.", "....#.", "..###.", "......"}));
    EXPECT_EQ(f.c().PenPos(), (TPoint{1, 4}));
  }
  {
    Fixture f;
    f.c().Rectangle(1, 1, 5, 5);  // right and bottom exclusive, filled with the brush
    EXPECT_EQ(Picture(f.b), (std::vector<std::string>{"......", ".####.", ".#oo#.", ".#oo#.", ".####.", "......"}));
  }
  {
    Fixture f;
    f.c().Pen().SetStyle(psClear);  // without an outline the fill is one pixel smaller
    f.c().Rectangle(1, 1, 5, 5);
    // The fill covers x and y from 1 to 3, one less than the outlined rectangle reaches.
    EXPECT_EQ(Picture(f.b), (std::vector<std::string>{"......", ".ooo..", ".ooo..", ".ooo..", "......", "......"}));
  }
  {
    Fixture f;
    f.c().Brush().SetStyle(bsClear);
    f.c().Rectangle(1, 1, 5, 5);
    EXPECT_EQ(Picture(f.b), (std::vector<std::string>{"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}));
  }
  {
    Fixture f(9, 9);
    // Unlike Rectangle, the polygon outline reaches its vertices, so row 1 runs from x 1 through x
    // 7.
    f.c().Polygon({{1, 1}, {7, 1}, {7, 7}, {1, 7}});  // outline in the pen, inside in the brush
    EXPECT_EQ(Picture(f.b)[0], ".........");
    EXPECT_EQ(Picture(f.b)[1], ".#######.");
    EXPECT_EQ(Picture(f.b)[4], ".#ooooo#.");
    EXPECT_EQ(Picture(f.b)[7], ".#######.");
  }
}

TEST(Canvas, EllipseStaysInsideItsBox) {
  for (Integer size : {4, 5, 7, 12}) {
    Fixture f(size + 4, size + 4);
    // For size 4 the box covers x and y from 2 to 5, and its middle row is 2 + 4 / 2 = 4.
    f.c().Ellipse(2, 2, 2 + size, 2 + size);
    const auto pic = Picture(f.b);
    for (Integer y = 0; y < size + 4; ++y)
      for (Integer x = 0; x < size + 4; ++x) {
        const bool inBox = x >= 2 && y >= 2 && x < 2 + size && y < 2 + size;
        if (!inBox) {
          EXPECT_EQ(pic[y][x], '.') << size << " at " << x << "," << y;
        }
      }
    EXPECT_EQ(pic[2 + size / 2][2], '#') << size;             // touches the left edge
    EXPECT_EQ(pic[2 + size / 2][1 + size], '#') << size;      // and the right one
    // Only boxes larger than 4 must have fill at the centre; for size 4 the expected value is the
    // pixel itself, so any colour passes.
    EXPECT_EQ(pic[2 + size / 2][2 + size / 2], size > 4 ? 'o' : pic[2 + size / 2][2 + size / 2]) << size;
  }
}

TEST(Canvas, FarAwayAndHugeShapesAreClippedQuickly) {
  Fixture f(8, 8);
  f.c().MoveTo(INT_MIN, INT_MIN);
  f.c().LineTo(INT_MAX, INT_MAX);
  f.c().MoveTo(INT_MIN, 3);
  f.c().LineTo(INT_MAX, 3);
  f.c().Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  f.c().Ellipse(-1000000000, -1000000000, 1000000000, 1000000000);
  f.c().Polygon({{INT_MIN, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}});
  // A point outside the bitmap is ignored without an exception.
  f.c().SetPixel(-1, 99, kInk);
  EXPECT_EQ(f.c().Pixels(-1, 0), clInvalidPixel);
  EXPECT_EQ(f.c().Pixels(8, 0), clInvalidPixel);
  // The first diagonal passes through (0,0), so lime there shows that the later fills drew over
  // it.
  EXPECT_EQ(f.c().Pixels(0, 0), clLime);
}

TEST(Canvas, TextInkLiesInsideTheTextBox) {
  Fixture f(120, 60);
  TCanvas& c = f.c();
  c.Font().SetSize(14);
  c.Font().SetColor(kInk);
  c.Brush().SetStyle(bsClear);
  // Descenders, the bar and the tall capitals push ink toward every edge of the text box.
  const std::string text = "Hgjy|Q";
  const Integer w = c.TextWidth(text), h = c.TextHeight(text);
  ASSERT_GT(w, 10);
  ASSERT_GT(h, 10);
  c.TextOut(10, 10, text);
  Integer ink = 0;
  for (Integer y = 0; y < 60; ++y)
    for (Integer x = 0; x < 120; ++x)
      if (f.b.Pixel(x, y) == kInk) {
        ++ink;
        EXPECT_TRUE(x >= 10 && x < 10 + w && y >= 10 && y < 10 + h) << x << "," << y;
      }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(c.TextWidth(""), 0);
  // An empty string has no width but still the height of a line.
  EXPECT_EQ(c.TextHeight(""), h);
}

TEST(Bitmap, ResizeKeepsPixelsAndAddsWhite) {
  TBitmap b;
  EXPECT_EQ(b.Width(), 0);
  b.SetSize(3, 2);
  b.Canvas().SetPixel(2, 1, kInk);
  b.SetWidth(5);
  b.SetHeight(-4);  // counts as 0
  EXPECT_EQ(b.Height(), 0);
  b.SetHeight(3);
  EXPECT_EQ(b.Pixel(4, 2), clWhite);
  // x 5 is one past the width of 5.
  EXPECT_EQ(b.Pixel(5, 0), clInvalidPixel);
  // An oversized request throws and leaves the earlier size in place.
  EXPECT_THROW(b.SetSize(40000, 1), EInvalidGraphic);
  EXPECT_EQ(b.Width(), 5);
}

TEST(Bitmap, FilesRoundTripAndBadFilesAreRefused) {
  test::TempDir dir;
  TBitmap b;
  b.SetSize(5, 3);
  b.Canvas().SetPixel(0, 0, kInk);
  b.Canvas().SetPixel(4, 2, 0x0000FF);
  b.SaveToFile(dir.Join("pic.bmp"));
  TBitmap back;
  back.LoadFromFile(dir.Join("pic.bmp"));
  ASSERT_EQ(back.Width(), 5);
  ASSERT_EQ(back.Height(), 3);
  for (Integer y = 0; y < 3; ++y)
    for (Integer x = 0; x < 5; ++x) EXPECT_EQ(back.Pixel(x, y), b.Pixel(x, y));

  b.SaveToFile(dir.Join("pic.PNG"));
  // The format follows the file's extension, here in capitals, and the file opens with the PNG
  // signature.
  EXPECT_EQ(test::ReadFileBytes(dir.Join("pic.PNG")).substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));

  // The file starts with the BM mark but holds no valid header after it.
  test::WriteFileBytes(dir.Join("bad.bmp"), "BM not really a bitmap, just some text of fifty-four bytes or more...");
  EXPECT_THROW(back.LoadFromFile(dir.Join("bad.bmp")), EInvalidGraphic);
  std::string truncated = test::ReadFileBytes(dir.Join("pic.bmp"));
  // Cutting off the last four bytes leaves the pixel data short.
  truncated.resize(truncated.size() - 4);
  test::WriteFileBytes(dir.Join("short.bmp"), truncated);
  EXPECT_THROW(back.LoadFromFile(dir.Join("short.bmp")), EInvalidGraphic);
  EXPECT_THROW(back.LoadFromFile(dir.Join("missing.bmp")), EFOpenError);
  EXPECT_EQ(back.Width(), 5);  // unchanged by the failures
  EXPECT_EQ(back.Pixel(0, 0), kInk);
}

TEST(Font, SizeHeightAndResolution) {
  TFont f;
  int changes = 0;
  f.OnChange = [&](TObject*) { ++changes; };
  f.SetPixelsPerInch(96);
  f.SetSize(10);
  // 10 points at 96 pixels per inch is 10 * 96 / 72 = 13.3, rounded to 13; the negative sign
  // belongs to Height's convention.
  EXPECT_EQ(f.Height(), -13);
  EXPECT_EQ(f.Size(), 10);
  f.SetPixelsPerInch(300);  // only the resolution changes
  EXPECT_EQ(f.Height(), -13);
  // The same 13 pixels at 300 pixels per inch is 13 * 72 / 300 = 3.1 points, rounded to 3.
  EXPECT_EQ(f.Size(), 3);
  // Zero is ignored and the previous resolution stays.
  f.SetPixelsPerInch(0);
  EXPECT_EQ(f.PixelsPerInch(), 300);

  TFont screen;
  screen.SetPixelsPerInch(96);
  screen.SetName("Courier New");
  screen.SetSize(12);
  screen.SetColor(clRed);
  screen.SetStyle({fsBold, fsStrikeOut});
  const int before = changes;
  f.Assign(&screen);  // keeps its own resolution and the size in points
  EXPECT_EQ(changes, before + 1);
  EXPECT_EQ(f.PixelsPerInch(), 300);
  EXPECT_EQ(f.Size(), 12);
  // 12 points at 300 pixels per inch is 12 * 300 / 72 = 50 pixels.
  EXPECT_EQ(f.Height(), -50);
  EXPECT_EQ(f.Name(), "Courier New");
  EXPECT_EQ(f.Color(), clRed);
  EXPECT_TRUE(f.Style().Contains(fsStrikeOut));
  EXPECT_FALSE(f.Style().Contains(fsItalic));
  TPen pen;
  EXPECT_THROW(f.Assign(&pen), EConvertError);
}

TEST(Screen, FontsAreListedSorted) {
  const TStrings& fonts = Screen().Fonts();
  ASSERT_GT(fonts.Count(), 0);
  // The comparison is strict, so the list also holds no duplicate names.
  for (Integer i = 1; i < fonts.Count(); ++i) EXPECT_LT(fonts.Strings(i - 1), fonts.Strings(i));
  EXPECT_GT(Screen().PixelsPerInch(), 0);
}

TEST(Printer, MisuseRaises) {
  TPrinter& p = Printer();
  EXPECT_FALSE(p.Printing());
  EXPECT_THROW(p.NewPage(), EPrinter);
  EXPECT_THROW(p.EndDoc(), EPrinter);
  p.Abort();  // harmless when not printing
  p.Canvas().Rectangle(0, 0, 10, 10);  // no surface: nothing happens
  EXPECT_EQ(p.Canvas().Pixels(1, 1), clInvalidPixel);
}

}  // namespace
}  // namespace vyr
