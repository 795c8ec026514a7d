// Drawing on memory the application owns: a bitmap's rows, attached pixels, a Cairo surface.
#include <gtest/gtest.h>
#include <vyrkestrum/host/graphics.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if !defined(_WIN32)
#include <cairo.h>
#endif

namespace vyr {
namespace {

constexpr TColor kInk = 0x203040;

// One scene of everything a canvas draws, text included.
void DrawScene(TCanvas& C) {
  C.Pen().SetColor(kInk);
  C.Brush().SetColor(clSilver);
  C.Rectangle(2, 2, 30, 20);
  C.Ellipse(32, 4, 60, 28);
  C.Pen().SetStyle(psDash);
  C.MoveTo(0, 35);
  C.LineTo(79, 38);
  C.Pen().SetStyle(psSolid);
  C.Pen().SetWidth(3);
  C.MoveTo(70, 2);
  C.LineTo(62, 30);
  C.Pen().SetWidth(1);
  C.Brush().SetColor(clLime);
  C.Polygon({{5, 40}, {25, 58}, {2, 58}});
  C.SetPixel(79, 59, clBlue);
  C.Font().SetName("DejaVu Sans");
  C.Font().SetSize(9);
  C.Font().SetColor(clRed);
  C.Brush().SetColor(clWhite);
  C.TextOut(30, 42, "Ag 1,5");
  C.Brush().SetStyle(bsClear);
  C.TextOut(-3, 22, "edge");
  TBitmap small;
  small.SetSize(3, 2);
  small.Canvas().SetPixel(1, 1, kInk);
  C.Draw(76, 50, small);
}

constexpr Integer kW = 80, kH = 60;

TBitmap& Reference() {
  static TBitmap b;
  if (b.Width() == 0) {
    b.SetSize(kW, kH);
    DrawScene(b.Canvas());
  }
  return b;
}

TColor FromBgrx(const Byte* P) { return TColor(P[2]) | TColor(P[1]) << 8 | TColor(P[0]) << 16; }

TEST(ScanLine, RowsHoldBlueGreenRedUnused) {
  TBitmap b;
  EXPECT_THROW(b.ScanLine(0), EInvalidGraphic);
  b.SetSize(4, 3);
  b.Canvas().SetPixel(1, 2, 0x112233);  // blue 0x11, green 0x22, red 0x33
  const auto* row = static_cast<const Byte*>(b.ScanLine(2));
  EXPECT_EQ(row[4], 0x11);
  EXPECT_EQ(row[5], 0x22);
  EXPECT_EQ(row[6], 0x33);
  EXPECT_EQ(row[7], 0);
  EXPECT_EQ(FromBgrx(row), clWhite);

  auto* first = static_cast<Byte*>(b.ScanLine(0));
  first[12] = 0x30;  // pixel 3: B, G, R
  first[13] = 0x20;
  first[14] = 0x10;
  EXPECT_EQ(b.Pixel(3, 0), TColor(0x302010));
  EXPECT_EQ(b.Canvas().Pixels(3, 0), TColor(0x302010));
  b.Canvas().SetPixel(0, 0, kInk);  // and drawing shows through the same pointer
  EXPECT_EQ(FromBgrx(first), kInk);

  for (Integer bad : {-1, 3, 1 << 30}) EXPECT_THROW(b.ScanLine(bad), EInvalidGraphic) << bad;
  b.SetSize(4, 0);
  EXPECT_THROW(b.ScanLine(0), EInvalidGraphic);
}

TEST(ScanLine, EveryPixelAgreesWithPixel) {
  const TBitmap& b = Reference();
  for (Integer y = 0; y < kH; ++y) {
    const auto* row = static_cast<const Byte*>(b.ScanLine(y));
    for (Integer x = 0; x < kW; ++x) ASSERT_EQ(FromBgrx(row + 4 * x), b.Pixel(x, y)) << x << "," << y;
  }
}

// Caller memory with wider lines than the picture: the padding and each pixel's unused byte
// carry marks that drawing must leave alone.
struct CallerPixels {
  static constexpr Integer kStride = kW * 4 + 12;
  std::vector<Byte> mem = std::vector<Byte>(size_t(kStride) * kH);
  CallerPixels() {
    for (Integer y = 0; y < kH; ++y)
      for (Integer i = 0; i < kStride; ++i) mem[size_t(y) * kStride + i] = i >= kW * 4 ? 0xA5 : 0xFF;  // white, unused byte 0xFF
  }
  TColor At(Integer X, Integer Y) const { return FromBgrx(&mem[size_t(Y) * kStride + X * 4]); }
};

TEST(AttachPixels, DrawsExactlyAsOnABitmapAndKeepsWhatIsNotItsOwn) {
  CallerPixels px;
  TCanvas c;
  c.AttachPixels(px.mem.data(), kW, kH, CallerPixels::kStride);
  DrawScene(c);
  EXPECT_EQ(c.Pixels(79, 59), clBlue);
  EXPECT_EQ(c.Pixels(kW, 0), clInvalidPixel);
  for (Integer y = 0; y < kH; ++y)
    for (Integer x = 0; x < kW; ++x) ASSERT_EQ(px.At(x, y), Reference().Pixel(x, y)) << x << "," << y;
  for (Integer y = 0; y < kH; ++y) {
    for (Integer x = 0; x < kW; ++x) ASSERT_EQ(px.mem[size_t(y) * CallerPixels::kStride + x * 4 + 3], 0xFF);
    for (Integer i = kW * 4; i < CallerPixels::kStride; ++i) ASSERT_EQ(px.mem[size_t(y) * CallerPixels::kStride + i], 0xA5);
  }
  c.DetachPixels();
  c.SetPixel(0, 0, kInk);  // a canvas of its own has no surface after detaching
  EXPECT_EQ(c.Pixels(0, 0), clInvalidPixel);
  EXPECT_NE(px.At(0, 0), kInk);
}

TEST(AttachPixels, BitmapCanvasReturnsToItsBitmapAfterwards) {
  TBitmap b;
  b.SetSize(4, 4);
  std::uint32_t mem[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  b.Canvas().AttachPixels(mem, 2, 2, 8);
  b.Canvas().SetPixel(1, 1, 0x010203);
  EXPECT_EQ(mem[3], 0xFF030201u);
  EXPECT_EQ(b.Pixel(1, 1), clWhite);
  b.Canvas().DetachPixels();
  b.Canvas().SetPixel(1, 1, kInk);
  EXPECT_EQ(b.Pixel(1, 1), kInk);
  EXPECT_EQ(mem[3], 0xFF030201u);
}

TEST(AttachPixels, BadSurfacesAreRefused) {
  std::uint32_t mem[16] = {};
  TBitmap b;
  b.SetSize(2, 2);
  struct Case {
    void* bits;
    Integer w, h, stride;
  } cases[] = {{nullptr, 4, 4, 16}, {mem, -1, 4, 16}, {mem, 4, -1, 16}, {mem, 4, 4, 15}, {mem, 4, 4, -16}};
  for (const Case& k : cases) {
    EXPECT_THROW(b.Canvas().AttachPixels(k.bits, k.w, k.h, k.stride), EInvalidGraphic) << k.w << " " << k.h << " " << k.stride;
    b.Canvas().SetPixel(0, 0, kInk);  // still drawing on the bitmap
    EXPECT_EQ(b.Pixel(0, 0), kInk);
    b.Canvas().SetPixel(0, 0, clWhite);
  }
  b.Canvas().AttachPixels(nullptr, 0, 0, 0);  // an empty surface draws nothing
  DrawScene(b.Canvas());
  EXPECT_EQ(b.Canvas().Pixels(0, 0), clInvalidPixel);
  b.Canvas().DetachPixels();
  b.Canvas().DetachPixels();  // twice is harmless
  EXPECT_EQ(b.Canvas().Pixels(0, 0), clWhite);
}

#if !defined(_WIN32)
TEST(AttachPixels, DrawsIntoACairoImageSurface) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);  // Cairo's drawing is done before the canvas draws

  TCanvas c;
  c.AttachPixels(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
                 cairo_image_surface_get_stride(s));
  DrawScene(c);
  c.DetachPixels();
  cairo_surface_mark_dirty(s);  // and Cairo learns of the canvas's pixels afterwards

  const Byte* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (Integer y = 0; y < kH; ++y)
    for (Integer x = 0; x < kW; ++x) {
      // Cairo reads a pixel as a native 32-bit value 0x..RRGGBB.
      std::uint32_t v;
      std::memcpy(&v, data + size_t(y) * stride + 4 * x, 4);
      const TColor c2 = ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
      ASSERT_EQ(c2, Reference().Pixel(x, y)) << x << "," << y;
    }
  cairo_surface_destroy(s);
}
#endif

}  // namespace
}  // namespace vyr
