// Marks, frames and text labels drawn on surfaces the application owns (attached memory, and on
// Windows a device context) equal the same drawing on a bitmap, pixel for pixel.
#include <gtest/gtest.h>
#include <vyrkestrum/VYR_vyrbase.h>

#include <cstdint>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#undef TextOut  // the canvas's, not the API's
#endif

namespace vyr {
namespace {

constexpr Integer kW = 280, kH = 120;

void DrawAll(TCanvas& C) {
  C.Pen().SetColor(0x203040);
  C.Brush().SetColor(clSilver);
  for (int mark = 0; mark < 52; ++mark) DrawMarkOnCanvas(C, Byte(mark), 10 + (mark % 13) * 20, 10 + (mark / 13) * 20);
  for (int style = fsSimple; style <= fsEngraved; ++style)
    DrawFrame(C, TFrameStyle(style), 4 + style * 30, 90, 28 + style * 30, 112, 0xF0F0F0, 0xA0A0A0, 0x606060, 0x202020, clRed);
  C.Font().SetName("Arial");
  C.Font().SetSize(8);
  C.Pen().SetColor(clBlue);
  DrawMarkOnCanvas(C, 65, 210, 100);  // a character mark: text through the canvas font
  C.TextOut(220, 92, "x=1");
}

const TBitmap& Reference() {
  static TBitmap b;
  if (b.Width() == 0) {
    b.SetSize(kW, kH);
    DrawAll(b.Canvas());
  }
  return b;
}

// Compares rows of B, G, R, unused pixels with the reference.
void ExpectSameAsReference(const Byte* Bits, Integer Stride) {
  for (Integer y = 0; y < kH; ++y)
    for (Integer x = 0; x < kW; ++x) {
      const Byte* p = Bits + std::ptrdiff_t(Stride) * y + 4 * x;
      ASSERT_EQ(TColor(p[2]) | TColor(p[1]) << 8 | TColor(p[0]) << 16, Reference().Pixel(x, y)) << x << "," << y;
    }
}

TEST(DrawingSurfaces, MarksAndFramesOnAttachedPixels) {
  std::vector<std::uint32_t> mem(size_t(kW) * kH, 0xFFFFFFFFu);
  TCanvas c;
  c.AttachPixels(mem.data(), kW, kH, kW * 4);
  DrawAll(c);
  ExpectSameAsReference(reinterpret_cast<const Byte*>(mem.data()), kW * 4);
}

#if defined(_WIN32)
TEST(DrawingSurfaces, MarksAndFramesOnADeviceContext) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = kW;
  bmi.bmiHeader.biHeight = -kH;  // top-down
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(section);
  std::fill_n(static_cast<std::uint32_t*>(bits), size_t(kW) * kH, 0x00FFFFFFu);
  const HGDIOBJ oldBitmap = SelectObject(dc, section);
  const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN), brush = GetCurrentObject(dc, OBJ_BRUSH), font = GetCurrentObject(dc, OBJ_FONT);
  {
    TCanvas c;
    c.SetHandle(dc);
    DrawAll(c);
    c.Pen().SetColor(clLime);  // the handle carries the canvas's current pen
    ASSERT_EQ(c.Handle(), dc);
    LOGPEN lp{};
    GetObject(GetCurrentObject(dc, OBJ_PEN), sizeof lp, &lp);
    EXPECT_EQ(lp.lopnColor, COLORREF(clLime));
    EXPECT_EQ(c.Pixels(10, 10), Reference().Pixel(10, 10));
    c.SetHandle(nullptr);  // released: the DC has its own objects again
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(c.Handle(), nullptr);
    c.SetHandle(dc);  // and the canvas's end releases it too
    c.Pen().SetColor(clRed);
    c.Handle();
  }
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  GdiFlush();
  ExpectSameAsReference(static_cast<const Byte*>(bits), kW * 4);
  SelectObject(dc, oldBitmap);
  DeleteObject(section);
  DeleteDC(dc);
}
#endif

}  // namespace
}  // namespace vyr
