// The Windows canvas: GDI on a device context (a bitmap's memory DC or the printer's DC), and
// the bitmap as a 32-bit top-down DIB section selected into its own memory DC.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "host/graphics_device.h"

namespace vyr::detail {
namespace {

// Selects a GDI object into a DC for one call and deletes it afterwards when owned.
class Selected {
 public:
  // The previous object is saved at construction and restored in the destructor before deletion,
  // because GDI objects must not be deleted while selected into a DC. Copying is deleted, so the
  // restore happens exactly once. The factory functions return by value through guaranteed
  // elision.
  Selected(HDC Dc, HGDIOBJ Obj, bool Owned) : FDc(Dc), FObj(Obj), FOwned(Owned), FOld(SelectObject(Dc, Obj)) {}
  ~Selected() {
    SelectObject(FDc, FOld);
    if (FOwned) DeleteObject(FObj);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC FDc;
  HGDIOBJ FObj;
  bool FOwned;
  HGDIOBJ FOld;
};

Selected SelectPen(HDC Dc, const TPen& Pen) {
  // Clear pens use the stock null pen, which is not owned and so never deleted. Other styles index
  // kStyles by the style's ordinal, and a width below 1 is raised to 1.
  if (Pen.Style() == psClear) return Selected(Dc, GetStockObject(NULL_PEN), false);
  static constexpr int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
  return Selected(Dc, CreatePen(kStyles[Pen.Style()], std::max(Pen.Width(), 1), ColorToRGB(Pen.Color())), true);
}

Selected SelectBrush(HDC Dc, const TBrush& Brush) {
  if (Brush.Style() == bsClear) return Selected(Dc, GetStockObject(NULL_BRUSH), false);
  return Selected(Dc, CreateSolidBrush(ColorToRGB(Brush.Color())), true);
}

Selected SelectFont(HDC Dc, const TFont& Font) {
  const TFontStyles s = Font.Style();
  // Height passes straight to GDI, with width 0 so GDI picks the aspect. Non-antialiased quality
  // keeps drawn text free of blended edge colours.
  HFONT f = CreateFontA(Font.Height(), 0, 0, 0, s.Contains(fsBold) ? FW_BOLD : FW_NORMAL, s.Contains(fsItalic),
                        s.Contains(fsUnderline), s.Contains(fsStrikeOut), DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Font.Name().c_str());
  return Selected(Dc, f, true);
}

class GdiDevice final : public CanvasDevice {
 public:
  GdiDevice() = default;
  // Bounds is the bitmap whose memory DC this is, or null for a printer or other DC. GetPixel
  // reads the bitmap's memory directly when it is set.
  void Attach(HDC Dc, const BitmapImage* Bounds) {
    FDc = Dc;
    FBounds = Bounds;
  }

  void Line(Integer X0, Integer Y0, Integer X1, Integer Y1, const TPen& Pen) override {
    Selected pen = SelectPen(FDc, Pen);
    MoveToEx(FDc, X0, Y0, nullptr);
    ::LineTo(FDc, X1, Y1);
  }
  void Rectangle(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override {
    Selected pen = SelectPen(FDc, Pen);
    Selected brush = SelectBrush(FDc, Brush);
    ::Rectangle(FDc, L, T, R, B);
  }
  void Ellipse(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override {
    Selected pen = SelectPen(FDc, Pen);
    Selected brush = SelectBrush(FDc, Brush);
    ::Ellipse(FDc, L, T, R, B);
  }
  void Polygon(const std::vector<TPoint>& Points, const TPen& Pen, const TBrush& Brush) override {
    std::vector<POINT> pts(Points.size());
    for (size_t i = 0; i < Points.size(); ++i) pts[i] = {Points[i].X, Points[i].Y};
    Selected pen = SelectPen(FDc, Pen);
    Selected brush = SelectBrush(FDc, Brush);
    // ALTERNATE fill leaves areas enclosed an even number of times unfilled in self-intersecting
    // polygons.
    SetPolyFillMode(FDc, ALTERNATE);
    ::Polygon(FDc, pts.data(), static_cast<int>(pts.size()));
  }
  void TextOut(Integer X, Integer Y, const std::string& Text, const TFont& Font, const TBrush& Brush) override {
    Selected font = SelectFont(FDc, Font);
    SetTextColor(FDc, ColorToRGB(Font.Color()));
    SetBkMode(FDc, Brush.Style() == bsClear ? TRANSPARENT : OPAQUE);
    SetBkColor(FDc, ColorToRGB(Brush.Color()));
    // TA_NOUPDATECP makes X and Y the text's top-left corner, independent of the DC's current
    // position.
    SetTextAlign(FDc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ::TextOutA(FDc, X, Y, Text.data(), static_cast<int>(Text.size()));
  }
  TPoint TextExtent(const std::string& Text, const TFont& Font) override {
    Selected font = SelectFont(FDc, Font);
    SIZE size{0, 0};
    GetTextExtentPoint32A(FDc, Text.data(), static_cast<int>(Text.size()), &size);
    // An empty string measures zero high, so the font's line height is taken from its metrics
    // instead.
    if (Text.empty()) {
      TEXTMETRICA tm{};
      if (GetTextMetricsA(FDc, &tm)) size.cy = tm.tmHeight;
    }
    return {size.cx, size.cy};
  }
  Byte TextPitchAndFamily(const TFont& Font) override {
    Selected font = SelectFont(FDc, Font);
    TEXTMETRICA tm{};
    return GetTextMetricsA(FDc, &tm) ? tm.tmPitchAndFamily : 0;
  }
  TColor GetPixel(Integer X, Integer Y) override {
    // With a bitmap attached, coordinates outside it give clInvalidPixel before its buffer is
    // read.
    if (FBounds) return X < 0 || Y < 0 || X >= FBounds->Width() || Y >= FBounds->Height() ? clInvalidPixel : FBounds->Pixel(X, Y);
    const COLORREF c = ::GetPixel(FDc, X, Y);
    return c == CLR_INVALID ? clInvalidPixel : c;
  }
  void SetPixel(Integer X, Integer Y, TColor Color) override { SetPixelV(FDc, X, Y, ColorToRGB(Color)); }
  void Draw(Integer X, Integer Y, const BitmapImage& Source) override;

 private:
  HDC FDc = nullptr;
  const BitmapImage* FBounds = nullptr;
};

// A negative height makes the DIB top-down, so row 0 is the top and pixel (X, Y) sits at Y * W + X
// in the bits.
BITMAPINFO TopDownInfo(Integer W, Integer H) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = W;
  bmi.bmiHeader.biHeight = -H;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  return bmi;
}

class DibImage final : public BitmapImage {
 public:
  // The memory DC is compatible with the screen, and the device draws into it. Until Resize is
  // called there is no bitmap, and Width and Height are 0.
  DibImage() : FDc(CreateCompatibleDC(nullptr)) {
    if (!FDc) throw EOutOfMemory("Out of system resources");
    FDevice.Attach(FDc, this);
  }
  ~DibImage() override {
    if (FOld) SelectObject(FDc, FOld);
    if (FBitmap) DeleteObject(FBitmap);
    DeleteDC(FDc);
  }
  Integer Width() const override { return FW; }
  Integer Height() const override { return FH; }
  // The new DIB is filled with white, and the overlap of the old and new sizes is copied row by
  // row. Example: 100x50 resized to 80x60 copies 50 rows of 80 pixels. GdiFlush makes pending
  // drawing land in the old bits first. A size of zero or less leaves no bitmap. The old bitmap is
  // released only after the new one exists, so a throw leaves the image as it was.
  void Resize(Integer W, Integer H) override {
    HBITMAP bitmap = nullptr;
    std::uint32_t* bits = nullptr;
    if (W > 0 && H > 0) {
      BITMAPINFO bmi = TopDownInfo(W, H);
      void* p = nullptr;
      bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
      if (!bitmap) throw EOutOfMemory("Out of system resources");
      bits = static_cast<std::uint32_t*>(p);
      // 0x00FFFFFF is white in the DIB's blue-green-red byte order.
      std::fill_n(bits, static_cast<size_t>(W) * H, 0x00FFFFFFu);
      GdiFlush();
      for (Integer y = 0; y < std::min(H, FH); ++y)
        std::memcpy(bits + static_cast<size_t>(y) * W, FBits + static_cast<size_t>(y) * FW, sizeof(std::uint32_t) * std::min(W, FW));
    }
    if (FOld) SelectObject(FDc, FOld);
    FOld = nullptr;
    if (FBitmap) DeleteObject(FBitmap);
    FBitmap = bitmap;
    FBits = bits;
    FW = bitmap ? W : 0;
    FH = bitmap ? H : 0;
    if (FBitmap) FOld = SelectObject(FDc, FBitmap);
  }
  // Memory keeps blue in the low byte and TColor keeps red there, so the outer bytes are swapped
  // both ways. X and Y must lie inside the bitmap, and GdiFlush first completes pending GDI
  // drawing.
  TColor Pixel(Integer X, Integer Y) const override {
    GdiFlush();
    const std::uint32_t v = FBits[static_cast<size_t>(Y) * FW + X];
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
  }
  void SetPixelRGB(Integer X, Integer Y, TColor C) override {
    GdiFlush();
    FBits[static_cast<size_t>(Y) * FW + X] = ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
  }
  CanvasDevice& Device() override { return FDevice; }
  const std::uint32_t* Bits() const { return FBits; }

 private:
  HDC FDc;
  HBITMAP FBitmap = nullptr;
  HGDIOBJ FOld = nullptr;
  std::uint32_t* FBits = nullptr;
  Integer FW = 0, FH = 0;
  GdiDevice FDevice;
};

void GdiDevice::Draw(Integer X, Integer Y, const BitmapImage& Source) {
  // Source must be a DibImage, the BitmapImage this file creates. A bitmap with no size has no
  // bits and draws nothing; otherwise it is copied 1:1 at X, Y.
  const auto& dib = static_cast<const DibImage&>(Source);
  if (!dib.Bits()) return;
  GdiFlush();
  BITMAPINFO bmi = TopDownInfo(dib.Width(), dib.Height());
  StretchDIBits(FDc, X, Y, dib.Width(), dib.Height(), 0, 0, dib.Width(), dib.Height(), dib.Bits(), &bmi,
                DIB_RGB_COLORS, SRCCOPY);
}

// Vertical-writing faces, whose names start with '@', are left out. Returning 1 continues the
// enumeration.
int CALLBACK AddFamily(const LOGFONTA* Font, const TEXTMETRICA*, DWORD, LPARAM Names) {
  if (Font->lfFaceName[0] != '@') reinterpret_cast<std::vector<std::string>*>(Names)->emplace_back(Font->lfFaceName);
  return 1;
}

}  // namespace

std::unique_ptr<BitmapImage> NewBitmapImage() { return std::make_unique<DibImage>(); }

// The device draws on the given DC without owning it and reads pixels through GDI.
std::unique_ptr<CanvasDevice> NewGdiDevice(HDC Dc) {
  auto d = std::make_unique<GdiDevice>();
  d->Attach(Dc, nullptr);
  return d;
}

std::vector<std::string> InstalledFontNames() {
  std::vector<std::string> names;
  HDC dc = GetDC(nullptr);
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  // DEFAULT_CHARSET with an empty face name enumerates every family, so a name can repeat once per
  // character set. The screen DC is released before returning.
  EnumFontFamiliesExA(dc, &lf, AddFamily, reinterpret_cast<LPARAM>(&names), 0);
  ReleaseDC(nullptr, dc);
  return names;
}

}  // namespace vyr::detail
