// The Windows canvas: GDI on a device context (a bitmap's memory DC, the printer's DC or one the
// application gives), and the bitmap as a 32-bit top-down DIB section in its own memory DC.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/graphics/graphics_gdi_win32.h"

namespace vyr::detail {
namespace {

// GDI takes coordinates up to 2^27 in magnitude; shapes reaching further are cut at that box
// first (lines and polygons exactly, box edges of rectangles and ellipses clamped), so that what
// is visible stays as drawn.
constexpr double kLimit = 1 << 27;

// Clamp(200000000) gives 134217728 (2^27); values inside the box pass unchanged.
LONG Clamp(Int64 V) { return static_cast<LONG>(std::clamp<Int64>(V, -(1 << 27), 1 << 27)); }

bool Inside(double X, double Y) { return X >= -kLimit && X <= kLimit && Y >= -kLimit && Y <= kLimit; }

// Cuts the segment to the box; false when nothing of it is inside.
bool ClipSegment(double& X0, double& Y0, double& X1, double& Y1) {
  // Liang-Barsky: t runs from 0 at the start to 1 at the end; from (0, 0) to (2^28, 0) the right
  // edge gives r = 0.5, so the end becomes (2^27, 0).
  double t0 = 0, t1 = 1;
  const double dx = X1 - X0, dy = Y1 - Y0;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {X0 + kLimit, kLimit - X0, Y0 + kLimit, kLimit - Y0};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: wholly outside if the start lies beyond it, otherwise this edge sets
    // no limit.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  // The start is saved because X0 and Y0 are overwritten before the end is computed from them.
  const double x0 = X0, y0 = Y0;
  X0 = x0 + t0 * dx;
  Y0 = y0 + t0 * dy;
  X1 = x0 + t1 * dx;
  Y1 = y0 + t1 * dy;
  return true;
}

// Sutherland-Hodgman clipping of a polygon to the box.
std::vector<POINT> ClipPolygon(const std::vector<TPoint>& In) {
  std::vector<std::pair<double, double>> pts;
  for (const auto& p : In) pts.emplace_back(p.X, p.Y);
  for (int edge = 0; edge < 4; ++edge) {
    auto in = [&](const std::pair<double, double>& p) {
      switch (edge) {
        case 0: return p.first >= -kLimit;
        case 1: return p.first <= kLimit;
        case 2: return p.second >= -kLimit;
        default: return p.second <= kLimit;
      }
    };
    auto cut = [&](const std::pair<double, double>& a, const std::pair<double, double>& b) {
      const double bound = (edge == 0 || edge == 2) ? -kLimit : kLimit;
      if (edge < 2) {
        const double t = (bound - a.first) / (b.first - a.first);
        return std::make_pair(bound, a.second + t * (b.second - a.second));
      }
      const double t = (bound - a.second) / (b.second - a.second);
      return std::make_pair(a.first + t * (b.first - a.first), bound);
    };
    std::vector<std::pair<double, double>> out;
    // For each edge a to b, the last closing back to the first, a is kept when inside and the
    // crossing is added when a and b lie on opposite sides, so cut never divides by zero.
    for (size_t i = 0; i < pts.size(); ++i) {
      const auto& a = pts[i];
      const auto& b = pts[(i + 1) % pts.size()];
      if (in(a)) out.push_back(a);
      if (in(a) != in(b)) out.push_back(cut(a, b));
    }
    pts.swap(out);
  }
  std::vector<POINT> result;
  for (const auto& p : pts) result.push_back({static_cast<LONG>(std::lround(p.first)), static_cast<LONG>(std::lround(p.second))});
  return result;
}

BITMAPINFO TopDownInfo(Integer W, Integer H) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = W;
  // A negative height makes the DIB top-down, row 0 first in memory, as ScanLine expects.
  bmi.bmiHeader.biHeight = -H;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  return bmi;
}

class DibImage final : public BitmapImage {
 public:
  // FDc is declared before FDevice, so it already holds the new DC when FDevice is built from it.
  DibImage() : FDc(CreateCompatibleDC(nullptr)), FDevice(FDc, this) {
    if (!FDc) throw EOutOfMemory("Out of system resources");
  }
  ~DibImage() override {
    // The device's objects are unselected and the bitmap selected out before anything is deleted,
    // while the DC still exists.
    FDevice.Release();
    if (FOld) SelectObject(FDc, FOld);
    if (FBitmap) DeleteObject(FBitmap);
    DeleteDC(FDc);
  }
  Integer Width() const override { return FW; }
  Integer Height() const override { return FH; }
  // The new section is made and filled before the old one is touched, so a failure keeps the
  // image; 10 x 5 to 4 x 8 copies 4 pixels of rows 0 to 4 and leaves rows 5 to 7 white.
  void Resize(Integer W, Integer H) override {
    HBITMAP bitmap = nullptr;
    std::uint32_t* bits = nullptr;
    if (W > 0 && H > 0) {
      BITMAPINFO bmi = TopDownInfo(W, H);
      void* p = nullptr;
      bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
      if (!bitmap) throw EOutOfMemory("Out of system resources");
      bits = static_cast<std::uint32_t*>(p);
      std::fill_n(bits, static_cast<size_t>(W) * H, 0x00FFFFFFu);
      // Pending GDI drawing into the old section finishes before its memory is read.
      GdiFlush();
      for (Integer y = 0; FBits && y < std::min(H, FH); ++y)
        std::memcpy(bits + static_cast<size_t>(y) * W, FBits + static_cast<size_t>(y) * FW, sizeof(std::uint32_t) * std::min(W, FW));
    }
    // The old bitmap is selected out before it is deleted, since GDI does not delete a bitmap
    // still selected into a DC.
    if (FOld) SelectObject(FDc, FOld);
    FOld = nullptr;
    if (FBitmap) DeleteObject(FBitmap);
    FBitmap = bitmap;
    FBits = bits;
    // A side of 0 leaves no pixels but keeps the other side.
    FW = W;
    FH = H;
    if (FBitmap) FOld = SelectObject(FDc, FBitmap);
  }
  TColor Pixel(Integer X, Integer Y) const override {
    GdiFlush();
    const std::uint32_t v = FBits[static_cast<size_t>(Y) * FW + X];
    // Memory holds B, G, R, unused; swapping R and B gives TColor, so 0x00112233 becomes
    // 0x00332211. Callers check bounds first.
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
  }
  void SetPixelRGB(Integer X, Integer Y, TColor C) override {
    GdiFlush();
    FBits[static_cast<size_t>(Y) * FW + X] = ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
  }
  Byte* ScanLine(Integer Row) override {
    GdiFlush();  // GDI may still be drawing into the section
    return reinterpret_cast<Byte*>(FBits + static_cast<size_t>(Row) * FW);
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


int CALLBACK AddFamily(const LOGFONTA* Font, const TEXTMETRICA*, DWORD, LPARAM Names) {
  // Names starting with '@' are left out; a family can be reported once per character set, and
  // TScreen::Fonts removes the repeats. Returning 1 continues enumeration.
  if (Font->lfFaceName[0] != '@') reinterpret_cast<std::vector<std::string>*>(Names)->emplace_back(Font->lfFaceName);
  return 1;
}

}  // namespace

// ---- GdiDevice ----

template <class Key, class Make>
void GdiDevice::Use(Selection<Key>& S, const Key& K, Make MakeObject) {
  // An identical key means the object already selected is reused without any GDI call.
  if (S.object && S.key == K) return;
  auto [object, owned] = MakeObject();
  if (!object) throw EOutOfMemory("Out of system resources");
  // The new object is selected before the old owned one is deleted, and only the first selection's
  // previous object is kept for Unselect to restore.
  const HGDIOBJ old = SelectObject(FDc, object);
  if (!S.original) S.original = old;
  if (S.owned) DeleteObject(S.object);
  S.key = K;
  S.object = object;
  S.owned = owned;
}

template <class Key>
void GdiDevice::Unselect(Selection<Key>& S) {
  if (S.original) SelectObject(FDc, S.original);
  if (S.owned) DeleteObject(S.object);
  S = {};
}

void GdiDevice::Release() {
  Unselect(FPen);
  Unselect(FBrush);
  Unselect(FFont);
}

void GdiDevice::UsePen(const TPen& Pen) {
  // Widths below 1 share the width-1 pen, and colours are resolved first, so system colours with
  // the same RGB share one key.
  const std::tuple<int, Integer, TColor> key{Pen.Style(), std::max(Pen.Width(), 1), ColorToRGB(Pen.Color())};
  Use(FPen, key, [&]() -> std::pair<HGDIOBJ, bool> {
    if (Pen.Style() == psClear) return {GetStockObject(NULL_PEN), false};
    static constexpr int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    return {CreatePen(kStyles[Pen.Style()], std::get<1>(key), std::get<2>(key)), true};
  });
}

void GdiDevice::UseBrush(const TBrush& Brush) {
  const std::tuple<int, TColor> key{Brush.Style(), ColorToRGB(Brush.Color())};
  Use(FBrush, key, [&]() -> std::pair<HGDIOBJ, bool> {
    if (Brush.Style() == bsClear) return {GetStockObject(NULL_BRUSH), false};
    return {CreateSolidBrush(std::get<1>(key)), true};
  });
}

void GdiDevice::UseFont(const TFont& Font) {
  const TFontStyles s = Font.Style();
  // Four style bits packed into one int; with name and height they decide whether a new font is
  // made.
  const int styles = s.Contains(fsBold) | s.Contains(fsItalic) << 1 | s.Contains(fsUnderline) << 2 | s.Contains(fsStrikeOut) << 3;
  Use(FFont, std::tuple<std::string, Integer, int>{Font.Name(), Font.Height(), styles}, [&]() -> std::pair<HGDIOBJ, bool> {
    return {CreateFontA(Font.Height(), 0, 0, 0, s.Contains(fsBold) ? FW_BOLD : FW_NORMAL, s.Contains(fsItalic),
                        s.Contains(fsUnderline), s.Contains(fsStrikeOut), DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Font.Name().c_str()),
            true};
  });
}

void GdiDevice::Line(Integer X0, Integer Y0, Integer X1, Integer Y1, const TPen& Pen) {
  UsePen(Pen);
  // Both ends inside the box draw directly; otherwise the line is cut in doubles and skipped when
  // nothing of it lies inside.
  if (Inside(X0, Y0) && Inside(X1, Y1)) {
    MoveToEx(FDc, X0, Y0, nullptr);
    ::LineTo(FDc, X1, Y1);
    return;
  }
  double x0 = X0, y0 = Y0, x1 = X1, y1 = Y1;
  if (!ClipSegment(x0, y0, x1, y1)) return;
  MoveToEx(FDc, static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), nullptr);
  ::LineTo(FDc, static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
}

void GdiDevice::Rectangle(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) {
  UsePen(Pen);
  UseBrush(Brush);
  ::Rectangle(FDc, Clamp(L), Clamp(T), Clamp(R), Clamp(B));
}

void GdiDevice::Ellipse(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) {
  UsePen(Pen);
  UseBrush(Brush);
  ::Ellipse(FDc, Clamp(L), Clamp(T), Clamp(R), Clamp(B));
}

void GdiDevice::Polygon(const std::vector<TPoint>& Points, const TPen& Pen, const TBrush& Brush) {
  std::vector<POINT> pts = ClipPolygon(Points);
  // Clipping can leave fewer than two vertices; then nothing is drawn and no objects are selected.
  if (pts.size() < 2) return;
  UsePen(Pen);
  UseBrush(Brush);
  SetPolyFillMode(FDc, ALTERNATE);
  ::Polygon(FDc, pts.data(), static_cast<int>(pts.size()));
}

void GdiDevice::TextOut(Integer X, Integer Y, const std::string& Text, const TFont& Font, const TBrush& Brush) {
  UseFont(Font);
  SetTextColor(FDc, ColorToRGB(Font.Color()));
  // A clear brush makes the text background transparent; otherwise the brush colour fills the text
  // cell.
  SetBkMode(FDc, Brush.Style() == bsClear ? TRANSPARENT : OPAQUE);
  SetBkColor(FDc, ColorToRGB(Brush.Color()));
  // TA_NOUPDATECP anchors text by its top-left at (X, Y) without moving GDI's current position;
  // TCanvas moves its own pen.
  SetTextAlign(FDc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  ::TextOutA(FDc, X, Y, Text.data(), static_cast<int>(Text.size()));
}

TPoint GdiDevice::TextExtent(const std::string& Text, const TFont& Font) {
  UseFont(Font);
  SIZE size{0, 0};
  GetTextExtentPoint32A(FDc, Text.data(), static_cast<int>(Text.size()), &size);
  // For an empty string the height comes from the font's metrics, so it still reports a line
  // height while the width stays 0.
  if (Text.empty()) {
    TEXTMETRICA tm{};
    if (GetTextMetricsA(FDc, &tm)) size.cy = tm.tmHeight;
  }
  return {size.cx, size.cy};
}

Byte GdiDevice::TextPitchAndFamily(const TFont& Font) {
  UseFont(Font);
  TEXTMETRICA tm{};
  return GetTextMetricsA(FDc, &tm) ? tm.tmPitchAndFamily : 0;
}

TColor GdiDevice::GetPixel(Integer X, Integer Y) {
  // With a bitmap behind the device, pixels are read from its memory after a bounds check;
  // otherwise GDI answers and CLR_INVALID becomes clInvalidPixel.
  if (FBounds) return X < 0 || Y < 0 || X >= FBounds->Width() || Y >= FBounds->Height() ? clInvalidPixel : FBounds->Pixel(X, Y);
  const COLORREF c = ::GetPixel(FDc, X, Y);
  return c == CLR_INVALID ? clInvalidPixel : c;
}

void GdiDevice::SetPixel(Integer X, Integer Y, TColor Color) { SetPixelV(FDc, X, Y, ColorToRGB(Color)); }

void GdiDevice::Draw(Integer X, Integer Y, const BitmapImage& Source) {
  // An empty source has no bits and draws nothing; GdiFlush then finishes pending drawing into it
  // before GDI copies it.
  const std::uint32_t* bits = DibBits(Source);
  if (!bits) return;
  GdiFlush();
  BITMAPINFO bmi = TopDownInfo(Source.Width(), Source.Height());
  StretchDIBits(FDc, X, Y, Source.Width(), Source.Height(), 0, 0, Source.Width(), Source.Height(), bits, &bmi,
                DIB_RGB_COLORS, SRCCOPY);
}

// Selects the current objects so an application drawing on the returned DC uses the canvas's pen,
// brush and font.
HDC GdiDevice::Handle(const TPen& Pen, const TBrush& Brush, const TFont& Font) {
  UsePen(Pen);
  UseBrush(Brush);
  UseFont(Font);
  return FDc;
}

// ---- Factories ----

std::unique_ptr<BitmapImage> NewBitmapImage() { return std::make_unique<DibImage>(); }

// The cast relies on the image being a DibImage, the only kind NewBitmapImage here makes.
const std::uint32_t* DibBits(const BitmapImage& Image) { return static_cast<const DibImage&>(Image).Bits(); }

std::unique_ptr<CanvasDevice> NewHandleDevice(HDC Dc) { return std::make_unique<GdiDevice>(Dc, nullptr); }

std::vector<std::string> InstalledFontNames() {
  std::vector<std::string> names;
  HDC dc = GetDC(nullptr);
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc, &lf, AddFamily, reinterpret_cast<LPARAM>(&names), 0);
  ReleaseDC(nullptr, dc);
  return names;
}

}  // namespace vyr::detail
