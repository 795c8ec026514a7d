// The POSIX bitmap: a raster of RGB pixels and the library's own rasteriser, which follows GDI's
// rules for one-pixel pens (end points excluded, right and bottom edges exclusive, a rectangle
// without outline one pixel smaller) so that drawings match the Windows build pixel for pixel.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "host/graphics/graphics_device.h"
#include "host/graphics/graphics_text_posix.h"

namespace vyr::detail {

const std::vector<int>& DashPattern(TPenStyle S) {
  static const std::vector<int> solid, dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6}, dashDotDot{9, 3, 3, 3, 3, 3};
  switch (S) {
    case psDash: return dash;
    case psDot: return dot;
    case psDashDot: return dashDot;
    case psDashDotDot: return dashDotDot;
    default: return solid;
  }
}

namespace {

// The rasteriser: draws on rows of 32-bit pixels (bytes B, G, R, unused) owned by someone else:
// a bitmap's raster or memory a caller attached. The unused byte of each pixel is kept as it is,
// so that memory whose owner wants it set (Qt's RGB32 wants 0xFF) stays valid.
class RasterDevice final : public CanvasDevice {
 public:
  void Target(Byte* Bits, Integer W, Integer H, std::ptrdiff_t BytesPerLine) {
    FBits = Bits;
    FW = W;
    FH = H;
    FStride = BytesPerLine;
  }
  // RGB (0x00BBGGRR) of a pixel inside the surface.
  TColor Pixel(Integer X, Integer Y) const {
    const std::uint32_t v = Row(Y)[X];
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
  }
  void Plot(Integer X, Integer Y, TColor RGB) {
    if (X >= 0 && Y >= 0 && X < FW && Y < FH) Put(Row(Y)[X], RGB);
  }

  // ---- CanvasDevice ----

  void Line(Integer X0, Integer Y0, Integer X1, Integer Y1, const TPen& Pen) override {
    if (Pen.Style() == psClear) return;
    PenStroke stroke(*this, Pen);
    StrokeLine(X0, Y0, X1, Y1, stroke);
  }

  void Rectangle(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override {
    if (R < L) std::swap(L, R);
    if (B < T) std::swap(T, B);
    if (Pen.Style() == psClear) {
      if (Brush.Style() != bsClear) Fill(L, T, Int64(R) - 2, Int64(B) - 2, ColorToRGB(Brush.Color()));
      return;
    }
    if (Int64(R) - L < 1 || Int64(B) - T < 1) return;  // in 64 bits: the extremes of Integer apart
    if (Brush.Style() != bsClear) Fill(L + 1, T + 1, R - 1, B - 1, ColorToRGB(Brush.Color()));
    PenStroke stroke(*this, Pen);
    StrokeLine(L, T, R - 1, T, stroke);
    StrokeLine(R - 1, T, R - 1, B - 1, stroke);
    StrokeLine(R - 1, B - 1, L, B - 1, stroke);
    StrokeLine(L, B - 1, L, T, stroke);
  }

  void Ellipse(Integer L0, Integer T0, Integer R0, Integer B0, const TPen& Pen, const TBrush& Brush) override {
    Int64 L = L0, T = T0, R = R0, B = B0;
    if (R < L) std::swap(L, R);
    if (B < T) std::swap(T, B);
    const bool outline = Pen.Style() != psClear;
    if (!outline) {
      --R;
      --B;
    }
    if (Int64(R) - L < 1 || Int64(B) - T < 1) return;  // in 64 bits: the extremes of Integer apart
    // The ellipse inscribed in the box [L, R) x [T, B): each row's span of pixel centres inside.
    const double cx = (L + R - 1) / 2.0, cy = (T + B - 1) / 2.0;
    const double a = (R - L) / 2.0, b = (B - T) / 2.0;
    auto span = [&](Int64 y, Int64& lo, Int64& hi) {
      if (y < T || y >= B) return false;
      const double dy = (y - cy) / b;
      const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
      lo = static_cast<Int64>(std::ceil(cx - half - 1e-9));
      hi = static_cast<Int64>(std::floor(cx + half + 1e-9));
      if (hi < lo) lo = hi = static_cast<Int64>(std::floor(cx + 0.5));
      return true;
    };
    // Each row's span once, with the rows above and below at hand: a pixel of the outline is
    // one with a neighbour outside.
    struct Span {
      bool in = false;
      Int64 lo = 0, hi = -1;
      bool Has(Int64 x) const { return in && x >= lo && x <= hi; }
    };
    auto rowSpan = [&](Int64 y) {
      Span s;
      s.in = span(y, s.lo, s.hi);
      return s;
    };
    const TColor fill = ColorToRGB(Brush.Color()), ink = ColorToRGB(Pen.Color());
    const bool filled = Brush.Style() != bsClear;
    const Int64 y0 = std::max<Int64>(T, 0), y1 = std::min<Int64>(B, FH);
    Span above = rowSpan(y0 - 1), here = rowSpan(y0);
    for (Int64 y = y0; y < y1; ++y) {
      const Span below = rowSpan(y + 1);
      std::uint32_t* row = Row(static_cast<Integer>(y));
      for (Int64 x = std::max<Int64>(here.lo, 0); x <= std::min<Int64>(here.hi, FW - 1); ++x) {
        const bool edge = x == here.lo || x == here.hi || !above.Has(x) || !below.Has(x);
        if (edge && outline)
          Put(row[x], ink);
        else if (filled)
          Put(row[x], fill);
      }
      above = here;
      here = below;
    }
  }

  void Polygon(const std::vector<TPoint>& Pts, const TPen& Pen, const TBrush& Brush) override {
    if (Brush.Style() != bsClear) FillPolygon(Pts, ColorToRGB(Brush.Color()));
    if (Pen.Style() == psClear) return;
    PenStroke stroke(*this, Pen);
    for (size_t i = 0; i < Pts.size(); ++i) {
      const TPoint& p = Pts[i];
      const TPoint& q = Pts[(i + 1) % Pts.size()];
      StrokeLine(p.X, p.Y, q.X, q.Y, stroke);
    }
  }

  void TextOut(Integer X, Integer Y, const std::string& Text, const TFont& Font, const TBrush& Brush) override {
    if (Brush.Style() != bsClear) {
      const TPoint ext = FtTextExtent(Text, Font);
      Fill(X, Y, Int64(X) + ext.X - 1, Int64(Y) + ext.Y - 1, ColorToRGB(Brush.Color()));
    }
    const TColor ink = ColorToRGB(Font.Color());
    FtDrawText(X, Y, Text, Font, [&](Integer x, Integer y) { Plot(x, y, ink); });
  }
  TPoint TextExtent(const std::string& Text, const TFont& Font) override { return FtTextExtent(Text, Font); }
  Byte TextPitchAndFamily(const TFont& Font) override { return FtPitchAndFamily(Font); }

  TColor GetPixel(Integer X, Integer Y) override {
    return X < 0 || Y < 0 || X >= FW || Y >= FH ? clInvalidPixel : Pixel(X, Y);
  }
  void SetPixel(Integer X, Integer Y, TColor Color) override { Plot(X, Y, ColorToRGB(Color)); }

  void Draw(Integer X, Integer Y, const BitmapImage& Source) override {
    for (Integer y = 0; y < Source.Height(); ++y)
      for (Integer x = 0; x < Source.Width(); ++x)
        if (Int64(X) + x <= INT32_MAX && Int64(Y) + y <= INT32_MAX) Plot(X + x, Y + y, Source.Pixel(x, y));
  }

 private:
  // Puts the pen's pixels along a path, walking its dash pattern.
  struct PenStroke {
    PenStroke(RasterDevice& Img, const TPen& Pen)
        : img(Img), color(ColorToRGB(Pen.Color())), width(std::max(Pen.Width(), 1)), dashes(DashPattern(Pen.Style())) {
      for (int d : dashes) period += d;
    }
    // Puts the pen at step Step of its line.
    void Put(Integer x, Integer y, Int64 Step) {
      if (!dashes.empty()) {
        int at = static_cast<int>(Step % period);
        size_t run = 0;
        while (at >= dashes[run]) at -= dashes[run++];
        if (run % 2 != 0) return;
      }
      if (width == 1) {
        img.Plot(x, y, color);
        return;
      }
      const Integer lo = -(width - 1) / 2;
      for (Integer dy = lo; dy < lo + width; ++dy)
        for (Integer dx = lo; dx < lo + width; ++dx) img.Plot(x + dx, y + dy, color);
    }
    RasterDevice& img;
    TColor color;
    Integer width;
    const std::vector<int>& dashes;
    int period = 0;  // of the dash pattern
  };

  // The pixels from (X0, Y0) towards (X1, Y1), the end point excluded: one per step along the
  // major axis, the minor coordinate rounded to the nearest (halves away from the start). Only
  // the steps that can reach the surface are walked, so a huge line costs no more than a short.
  void StrokeLine(Integer X0, Integer Y0, Integer X1, Integer Y1, PenStroke& Stroke) {
    const Int64 dx = std::abs(Int64(X1) - X0), dy = std::abs(Int64(Y1) - Y0);
    const Int64 sx = X1 > X0 ? 1 : -1, sy = Y1 > Y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const Int64 steps = xMajor ? dx : dy, minorLen = xMajor ? dy : dx;
    const Int64 major0 = xMajor ? X0 : Y0, majorDir = xMajor ? sx : sy;
    const Int64 extent = (xMajor ? FW : FH), margin = Stroke.width;
    // Steps whose major coordinate lies in [-margin, extent + margin).
    Int64 first = 0, last = steps;  // half-open
    if (majorDir > 0) {
      first = std::max<Int64>(first, -margin - major0);
      last = std::min<Int64>(last, extent + margin - major0);
    } else {
      first = std::max<Int64>(first, major0 - (extent + margin - 1));
      last = std::min<Int64>(last, major0 + margin + 1);
    }
    for (Int64 i = std::max<Int64>(first, 0); i < last; ++i) {
      const Int64 minor = static_cast<Int64>((static_cast<__int128>(2) * i * minorLen + steps) / (2 * steps));
      const Int64 x = xMajor ? X0 + sx * i : X0 + sx * minor;
      const Int64 y = xMajor ? Y0 + sy * minor : Y0 + sy * i;
      if (x < -margin || y < -margin || x >= FW + margin || y >= FH + margin) continue;
      Stroke.Put(static_cast<Integer>(x), static_cast<Integer>(y), i);
    }
  }

  // Even-odd fill of the polygon: pixel (x, y) is in when the point (x, y) is inside, with
  // left and top edges in and right and bottom edges out.
  void FillPolygon(const std::vector<TPoint>& Pts, TColor Color) {
    Integer minY = Pts[0].Y, maxY = Pts[0].Y;
    for (const auto& p : Pts) {
      minY = std::min(minY, p.Y);
      maxY = std::max(maxY, p.Y);
    }
    minY = std::max(minY, 0);
    maxY = std::min(maxY, FH);
    std::vector<double> xs;
    for (Integer y = minY; y < maxY; ++y) {
      xs.clear();
      for (size_t i = 0; i < Pts.size(); ++i) {
        TPoint a = Pts[i], b = Pts[(i + 1) % Pts.size()];
        if (a.Y == b.Y) continue;
        if (a.Y > b.Y) std::swap(a, b);
        if (y < a.Y || y >= b.Y) continue;
        xs.push_back(a.X + double(y - Int64(a.Y)) * (Int64(b.X) - a.X) / (Int64(b.Y) - a.Y));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        const Int64 x0 = static_cast<Int64>(std::ceil(std::max(xs[i], -1.0))), x1 = static_cast<Int64>(std::ceil(std::min(xs[i + 1], double(FW) + 1))) - 1;
        Fill(x0, y, x1, y, Color);
      }
    }
  }

  // Fills the inclusive rectangle, clipped.
  void Fill(Int64 L, Int64 T, Int64 R, Int64 B, TColor Color) {
    L = std::max<Int64>(L, 0);
    T = std::max<Int64>(T, 0);
    R = std::min<Int64>(R, FW - 1);
    B = std::min<Int64>(B, FH - 1);
    for (Int64 y = T; y <= B; ++y) {
      std::uint32_t* row = Row(static_cast<Integer>(y));
      for (Int64 x = L; x <= R; ++x) Put(row[x], Color);
    }
  }

  static void Put(std::uint32_t& Pixel, TColor RGB) {
    Pixel = (Pixel & 0xFF000000u) | ((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF);
  }
  std::uint32_t* Row(Integer Y) const { return reinterpret_cast<std::uint32_t*>(FBits + FStride * Y); }

  Byte* FBits = nullptr;
  Integer FW = 0, FH = 0;
  std::ptrdiff_t FStride = 0;
};

// A bitmap's own raster: rows of Width() pixels, no gaps, the unused bytes 0 (as GDI leaves them).
class RasterImage final : public BitmapImage {
 public:
  Integer Width() const override { return FW; }
  Integer Height() const override { return FH; }

  void Resize(Integer W, Integer H) override {
    std::vector<std::uint32_t> px;
    try {
      px.assign(static_cast<size_t>(W) * H, 0x00FFFFFFu);
    } catch (const std::bad_alloc&) {
      throw EOutOfMemory("Out of memory");
    }
    for (Integer y = 0; y < std::min(H, FH); ++y)
      std::copy_n(FPx.begin() + static_cast<size_t>(y) * FW, std::min(W, FW), px.begin() + static_cast<size_t>(y) * W);
    FPx.swap(px);
    FW = W;
    FH = H;
    FDevice.Target(reinterpret_cast<Byte*>(FPx.data()), W, H, std::ptrdiff_t(W) * 4);
  }
  TColor Pixel(Integer X, Integer Y) const override { return FDevice.Pixel(X, Y); }
  void SetPixelRGB(Integer X, Integer Y, TColor RGB) override { FDevice.Plot(X, Y, RGB); }
  Byte* ScanLine(Integer Row) override { return reinterpret_cast<Byte*>(FPx.data() + static_cast<size_t>(Row) * FW); }
  CanvasDevice& Device() override { return FDevice; }

 private:
  Integer FW = 0, FH = 0;
  std::vector<std::uint32_t> FPx;
  RasterDevice FDevice;
};

}  // namespace

std::unique_ptr<BitmapImage> NewBitmapImage() { return std::make_unique<RasterImage>(); }

std::unique_ptr<CanvasDevice> NewPixelsDevice(Byte* Bits, Integer Width, Integer Height, Integer BytesPerLine) {
  auto d = std::make_unique<RasterDevice>();
  d->Target(Bits, Width, Height, BytesPerLine);
  return d;
}

}  // namespace vyr::detail
