// Attached pixels on Windows: GDI cannot draw into memory it did not allocate, so the canvas
// draws on a DIB section of the same size with the bitmap's GDI device. Each call copies the
// part of the caller's memory it may touch into the section, draws, and copies that part back,
// so that the caller's own writes between calls are kept and each call costs its area only.
#include <algorithm>
#include <cstring>

#include "host/graphics/graphics_device.h"

namespace vyr::detail {
namespace {

class PixelsDevice final : public CanvasDevice {
 public:
  PixelsDevice(Byte* Bits, Integer W, Integer H, Integer BytesPerLine)
      : FBits(Bits), FStride(BytesPerLine), FShadow(NewBitmapImage()) {
    FShadow->Resize(W, H);
  }

  void Line(Integer X0, Integer Y0, Integer X1, Integer Y1, const TPen& Pen) override {
    Box box(X0, Y0, X1, Y1, Pen, *this);
    Gdi().Line(X0, Y0, X1, Y1, Pen);
  }
  void Rectangle(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override {
    Box box(L, T, R, B, Pen, *this);
    Gdi().Rectangle(L, T, R, B, Pen, Brush);
  }
  void Ellipse(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override {
    Box box(L, T, R, B, Pen, *this);
    Gdi().Ellipse(L, T, R, B, Pen, Brush);
  }
  void Polygon(const std::vector<TPoint>& Points, const TPen& Pen, const TBrush& Brush) override {
    Int64 l = Points[0].X, t = Points[0].Y, r = l, b = t;
    for (const TPoint& p : Points) {
      l = std::min<Int64>(l, p.X);
      t = std::min<Int64>(t, p.Y);
      r = std::max<Int64>(r, p.X);
      b = std::max<Int64>(b, p.Y);
    }
    Box box(l, t, r, b, Pen, *this);
    Gdi().Polygon(Points, Pen, Brush);
  }
  void TextOut(Integer X, Integer Y, const std::string& Text, const TFont& Font, const TBrush& Brush) override {
    // Overhangs (italics, a glyph reaching left of its cell) stay within a cell height around it.
    const TPoint ext = TextExtent(Text, Font);
    Box box(Int64(X) - ext.Y, Int64(Y) - ext.Y, Int64(X) + ext.X + ext.Y, Int64(Y) + 2 * Int64(ext.Y), *this);
    Gdi().TextOut(X, Y, Text, Font, Brush);
  }
  TPoint TextExtent(const std::string& Text, const TFont& Font) override { return Gdi().TextExtent(Text, Font); }
  Byte TextPitchAndFamily(const TFont& Font) override { return Gdi().TextPitchAndFamily(Font); }
  TColor GetPixel(Integer X, Integer Y) override {
    if (X < 0 || Y < 0 || X >= FShadow->Width() || Y >= FShadow->Height()) return clInvalidPixel;
    const Byte* p = Row(Y) + 4 * X;
    return TColor(p[2]) | TColor(p[1]) << 8 | TColor(p[0]) << 16;
  }
  void SetPixel(Integer X, Integer Y, TColor Color) override {
    Box box(X, Y, Int64(X) + 1, Int64(Y) + 1, *this);
    Gdi().SetPixel(X, Y, Color);
  }
  void Draw(Integer X, Integer Y, const BitmapImage& Source) override {
    Box box(X, Y, Int64(X) + Source.Width(), Int64(Y) + Source.Height(), *this);
    Gdi().Draw(X, Y, Source);
  }

 private:
  // The surface's pixels in [L, R) x [T, B), clipped: copied into the section on construction
  // and back into the caller's memory (keeping each pixel's unused byte) on destruction.
  class Box {
   public:
    Box(Int64 L, Int64 T, Int64 R, Int64 B, PixelsDevice& D) : FD(D) {
      FL = static_cast<Integer>(std::clamp<Int64>(std::min(L, R), 0, D.FShadow->Width()));
      FR = static_cast<Integer>(std::clamp<Int64>(std::max(L, R), 0, D.FShadow->Width()));
      FT = static_cast<Integer>(std::clamp<Int64>(std::min(T, B), 0, D.FShadow->Height()));
      FB = static_cast<Integer>(std::clamp<Int64>(std::max(T, B), 0, D.FShadow->Height()));
      for (Integer y = FT; y < FB; ++y) std::memcpy(D.FShadow->ScanLine(y) + 4 * FL, D.Row(y) + 4 * FL, 4 * size_t(FR - FL));
    }
    // A shape's box widened by its pen.
    Box(Int64 L, Int64 T, Int64 R, Int64 B, const TPen& Pen, PixelsDevice& D)
        : Box(std::min(L, R) - Pen.Width() - 1, std::min(T, B) - Pen.Width() - 1, std::max(L, R) + Pen.Width() + 1,
              std::max(T, B) + Pen.Width() + 1, D) {}
    ~Box() {
      for (Integer y = FT; y < FB; ++y) {
        const Byte* from = FD.FShadow->ScanLine(y) + 4 * FL;
        Byte* to = FD.Row(y) + 4 * FL;
        for (Integer x = FL; x < FR; ++x, from += 4, to += 4) std::memcpy(to, from, 3);
      }
    }
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

   private:
    PixelsDevice& FD;
    Integer FL, FT, FR, FB;
  };

  CanvasDevice& Gdi() { return FShadow->Device(); }
  Byte* Row(Integer Y) const { return FBits + std::ptrdiff_t(FStride) * Y; }

  Byte* FBits;
  Integer FStride;
  std::unique_ptr<BitmapImage> FShadow;
};

}  // namespace

std::unique_ptr<CanvasDevice> NewPixelsDevice(Byte* Bits, Integer Width, Integer Height, Integer BytesPerLine) {
  return std::make_unique<PixelsDevice>(Bits, Width, Height, BytesPerLine);
}

}  // namespace vyr::detail
