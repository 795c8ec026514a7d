// The platform side of the host graphics: what each backend (graphics_*_posix.cpp,
// graphics_*_win32.cpp) provides to the common code in the other graphics_*.cpp files.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "vyrkestrum/host/graphics.h"

namespace vyr::detail {

// Drawing primitives on one surface with the rules stated in graphics.h. Colours arrive as
// given by the caller (system colours included); the device resolves them with ColorToRGB.
class CanvasDevice {
 public:
  virtual ~CanvasDevice() = default;
  // From (X0, Y0) up to, not including, (X1, Y1).
  virtual void Line(Integer X0, Integer Y0, Integer X1, Integer Y1, const TPen& Pen) = 0;
  virtual void Rectangle(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) = 0;
  virtual void Ellipse(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) = 0;
  virtual void Polygon(const std::vector<TPoint>& Points, const TPen& Pen, const TBrush& Brush) = 0;
  virtual void TextOut(Integer X, Integer Y, const std::string& Text, const TFont& Font, const TBrush& Brush) = 0;
  // Width and height of Text's cell.
  virtual TPoint TextExtent(const std::string& Text, const TFont& Font) = 0;
  // The pitch-and-family byte of Font's text metrics (bit 4: TrueType outlines).
  virtual Byte TextPitchAndFamily(const TFont& Font) = 0;
  virtual TColor GetPixel(Integer X, Integer Y) = 0;
  virtual void SetPixel(Integer X, Integer Y, TColor Color) = 0;
  // Copies Source's pixels to (X, Y), unscaled.
  virtual void Draw(Integer X, Integer Y, const BitmapImage& Source) = 0;
  // The calls up to EndFigure form one figure placed at (X, Y) (see CanvasFigure); a device
  // without figures draws them as they come. Pairs may nest; only the outer one counts.
  virtual void BeginFigure(Integer /*X*/, Integer /*Y*/) {}
  virtual void EndFigure() {}
#if defined(_WIN32)
  // The DC drawn on, with the objects for Pen, Brush and Font selected; nullptr where the
  // device has no DC an application could draw on.
  virtual HDC Handle(const TPen&, const TBrush&, const TFont&) { return nullptr; }
#endif
};

// A copy of a pen, brush or font as it is now, for drawing later (a font keeps its pixel height
// exactly, not through points).
template <class T>
std::shared_ptr<T> CopyOf(const T& Value) {
  auto copy = std::make_shared<T>();
  if constexpr (std::is_same_v<T, TFont>) copy->SetPixelsPerInch(Value.PixelsPerInch());
  copy->Assign(&Value);
  if constexpr (std::is_same_v<T, TFont>) copy->SetHeight(Value.Height());
  return copy;
}

// A bitmap's pixels and the device drawing on them.
class BitmapImage {
 public:
  virtual ~BitmapImage() = default;
  virtual Integer Width() const = 0;
  virtual Integer Height() const = 0;
  // Keeps the pixels that still fit, the new ones are white; sides are already checked.
  virtual void Resize(Integer Width, Integer Height) = 0;
  // RGB (0x00BBGGRR) of a pixel inside the bitmap.
  virtual TColor Pixel(Integer X, Integer Y) const = 0;
  virtual void SetPixelRGB(Integer X, Integer Y, TColor RGB) = 0;
  // The first byte of row Row (inside the bitmap): Width() pixels of bytes B, G, R, unused.
  virtual Byte* ScanLine(Integer Row) = 0;
  virtual CanvasDevice& Device() = 0;
};
std::unique_ptr<BitmapImage> NewBitmapImage();

#if defined(_WIN32)
// A device drawing on Dc, a device context the application owns.
std::unique_ptr<CanvasDevice> NewHandleDevice(HDC Dc);
#endif

// A device drawing into caller memory with the bitmap canvas's rules; the arguments are checked.
std::unique_ptr<CanvasDevice> NewPixelsDevice(Byte* Bits, Integer Width, Integer Height, Integer BytesPerLine);

#if !defined(_WIN32)
// On/off run lengths, in pixels along a line's longer axis, of a pen style's cosmetic dashes;
// empty for a solid line.
const std::vector<int>& DashPattern(TPenStyle Style);
#endif

// Writes a whole file through a scratch file renamed over Name; raises EFCreateError/EWriteError.
void WriteWholeFile(const std::string& Name, const std::vector<Byte>& Data);

// One print job of the platform's printer.
class PrinterJob {
 public:
  virtual ~PrinterJob() = default;
  // Starts a document; returns the device of its first page.
  virtual CanvasDevice* Begin(const std::string& Title, const std::string& OutputFile) = 0;
  virtual CanvasDevice* NewPage() = 0;
  virtual void End() = 0;  // prints; the job is over even when this raises
  virtual void Abort() = 0;
  virtual Integer PageWidth() const = 0;
  virtual Integer PageHeight() const = 0;
  virtual Integer Resolution() const = 0;
  virtual Integer PageNumber() const = 0;
};
std::unique_ptr<PrinterJob> NewPrinterJob();

// Logical pixels per inch of the screen.
Integer ScreenPixelsPerInch();
// The RGB value of system colour Index (the low byte of a 0x80xxxxxx colour).
TColor SystemColor(unsigned Index);
// The installed font family names.
std::vector<std::string> InstalledFontNames();

}  // namespace vyr::detail
