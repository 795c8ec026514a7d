// The platform-independent half of canvas, bitmap, screen and printer: pen position, argument
// checks and the hand-over to the platform's device.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "host/graphics/graphics_codecs.h"
#include "vyrkestrum/host/graphics.h"

namespace vyr {

// ---- TCanvas ----

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(Integer X, Integer Y) { FPenPos = {X, Y}; }

void TCanvas::LineTo(Integer X, Integer Y) {
  // Without a device nothing is drawn, yet the pen still moves, so LineTo calls keep chaining; the
  // device leaves out the end point, which the next segment then draws as its start.
  if (auto* d = Device()) d->Line(FPenPos.X, FPenPos.Y, X, Y, FPen);
  FPenPos = {X, Y};
}

void TCanvas::Rectangle(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  if (auto* d = Device()) d->Rectangle(Left, Top, Right, Bottom, FPen, FBrush);
}

void TCanvas::Ellipse(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  if (auto* d = Device()) d->Ellipse(Left, Top, Right, Bottom, FPen, FBrush);
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  // Fewer than two points never reach the device.
  if (auto* d = Device(); d && Points.size() >= 2) d->Polygon(Points, FPen, FBrush);
}

void TCanvas::TextOut(Integer X, Integer Y, const std::string& Text) {
  auto* d = Device();
  // Unlike LineTo, a missing device leaves the pen where it was.
  if (!d) return;
  // The extent is measured after drawing, with the same font: X = 2147483640 and a width of 20 sum
  // to 2147483660 in 64 bits, held at INT32_MAX instead of wrapping negative.
  d->TextOut(X, Y, Text, FFont, FBrush);
  // Saturated: text drawn near the end of the coordinate range leaves the pen at its end.
  FPenPos = {static_cast<Integer>(std::min<Int64>(Int64(X) + d->TextExtent(Text, FFont).X, INT32_MAX)), Y};
}

Integer TCanvas::TextWidth(const std::string& Text) { return Device() ? Device()->TextExtent(Text, FFont).X : 0; }
Integer TCanvas::TextHeight(const std::string& Text) { return Device() ? Device()->TextExtent(Text, FFont).Y : 0; }
Byte TCanvas::TextPitchAndFamily() { return Device() ? Device()->TextPitchAndFamily(FFont) : 0; }

// Bounds are left to the device; only a missing device is answered here.
TColor TCanvas::Pixels(Integer X, Integer Y) { return Device() ? Device()->GetPixel(X, Y) : clInvalidPixel; }
void TCanvas::SetPixel(Integer X, Integer Y, TColor Color) {
  if (auto* d = Device()) d->SetPixel(X, Y, Color);
}
void TCanvas::Draw(Integer X, Integer Y, const TBitmap& Bitmap) {
  if (auto* d = Device()) d->Draw(X, Y, Bitmap.Image());
}

// The device is captured once, so EndFigure reaches the device that got BeginFigure even if the
// canvas switches device in between.
detail::CanvasFigure::CanvasFigure(TCanvas& Canvas, Integer X, Integer Y) : FDevice(Canvas.Device()) {
  if (FDevice) FDevice->BeginFigure(X, Y);
}
detail::CanvasFigure::~CanvasFigure() {
  if (FDevice) FDevice->EndFigure();
}

void TCanvas::AttachPixels(void* Bits, Integer Width, Integer Height, Integer BytesPerLine) {
  if (Width < 0 || Height < 0) throw EInvalidGraphic("Pixel surface size out of range");
  // In 64 bits because Width * 4 overflows 32 bits from Width 536870912 up; Width 100 needs at
  // least 400 bytes per line.
  if (BytesPerLine < 0 || Int64(BytesPerLine) < Int64(Width) * 4)
    throw EInvalidGraphic("Pixel surface lines are shorter than its width");
  // Null memory passes only for a surface with a zero side.
  if (!Bits && Width > 0 && Height > 0) throw EInvalidGraphic("Pixel surface has no memory");
  // A zero side makes both sides 0, so 0 x 50 reaches the device as 0 x 0.
  if (Width == 0 || Height == 0) Width = Height = 0;
  FAttached = detail::NewPixelsDevice(static_cast<Byte*>(Bits), Width, Height, BytesPerLine);
}

void TCanvas::DetachPixels() { FAttached.reset(); }

// ---- TBitmap ----

TBitmap::TBitmap() : FImage(detail::NewBitmapImage()) { FCanvas.SetDevice(&FImage->Device()); }
TBitmap::~TBitmap() = default;

Integer TBitmap::Width() const { return FImage->Width(); }
Integer TBitmap::Height() const { return FImage->Height(); }
void TBitmap::SetWidth(Integer Value) { SetSize(Value, Height()); }
void TBitmap::SetHeight(Integer Value) { SetSize(Width(), Value); }

void TBitmap::SetSize(Integer W, Integer H) {
  // Negative sides become 0, and an unchanged size returns before the check: SetSize(-5, 10) on a
  // 0 x 10 bitmap does nothing.
  W = std::max(W, 0);
  H = std::max(H, 0);
  if (W == Width() && H == Height()) return;
  // Checked before Resize, so a refused size leaves the pixels as they were.
  detail::CheckBitmapSize(W, H);
  FImage->Resize(W, H);
}

TColor TBitmap::Pixel(Integer X, Integer Y) const {
  // Out-of-range reads answer clInvalidPixel instead of reaching the image, whose Pixel does not
  // check.
  if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return clInvalidPixel;
  return FImage->Pixel(X, Y);
}

void* TBitmap::ScanLine(Integer Row) {
  // A bitmap may keep a height with zero width, whose rows hold no bytes; that is refused too.
  if (Row < 0 || Row >= Height() || Width() == 0) throw EInvalidGraphic("Scan line index out of range");
  return FImage->ScanLine(Row);
}
const void* TBitmap::ScanLine(Integer Row) const { return const_cast<TBitmap*>(this)->ScanLine(Row); }

void TBitmap::Assign(const TPersistent* Source) {
  if (auto* B = dynamic_cast<const TBitmap*>(Source)) {
    if (B == this) return;
    // After SetSize both bitmaps match, so each row is copied through ScanLine as Width() * 4
    // bytes.
    SetSize(B->Width(), B->Height());
    for (Integer y = 0; y < Height(); ++y)
      std::memcpy(FImage->ScanLine(y), B->FImage->ScanLine(y), size_t(Width()) * 4);
    return;
  }
  TPersistent::Assign(Source);
}

namespace detail {

void CheckBitmapSize(Integer Width, Integer Height, Int64 MaxPixels) {
  // Sides are checked first: 40000 x 1 raises EInvalidGraphic, while 20000 x 20000 (400000000
  // pixels, over the default 268435456) raises EOutOfMemory.
  if (Width > kMaxBitmapSide || Height > kMaxBitmapSide) throw EInvalidGraphic("Bitmap too large");
  if (Int64(Width) * Height > MaxPixels) throw EOutOfMemory("Out of memory: bitmap of " + std::to_string(Width) + " x " + std::to_string(Height) + " pixels");
}

}  // namespace detail

// ---- Screen ----

const TStrings& TScreen::Fonts() {
  // Built once, sorted with repeats dropped; later calls return this list, so fonts installed
  // afterwards do not appear.
  if (!FFonts) {
    auto names = detail::InstalledFontNames();
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    FFonts = std::make_unique<TStringList>();
    for (const auto& n : names) FFonts->Add(n);
  }
  return *FFonts;
}

Integer TScreen::PixelsPerInch() const { return detail::ScreenPixelsPerInch(); }

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

// ---- Printer ----

TPrinter::TPrinter() : FJob(detail::NewPrinterJob()) { FCanvas.Font().SetPixelsPerInch(FJob->Resolution()); }
TPrinter::~TPrinter() = default;

bool TPrinter::Printing() const { return FJob->PageNumber() > 0; }

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter("Printing in progress");
  FCanvas.SetDevice(FJob->Begin(FTitle, FOutputFile));
  // Set again after Begin so text is measured at the running job's resolution.
  FCanvas.Font().SetPixelsPerInch(FJob->Resolution());
  FCanvas.MoveTo(0, 0);
}

void TPrinter::NewPage() {
  if (!Printing()) throw EPrinter("Printer is not currently printing");
  FCanvas.SetDevice(FJob->NewPage());
  FCanvas.MoveTo(0, 0);
}

void TPrinter::EndDoc() {
  if (!Printing()) throw EPrinter("Printer is not currently printing");
  // The canvas drops the device before End, so it draws nothing afterwards even when End raises.
  FCanvas.SetDevice(nullptr);
  FJob->End();
}

void TPrinter::Abort() {
  // With no job running Abort does nothing, unlike EndDoc.
  if (!Printing()) return;
  FCanvas.SetDevice(nullptr);
  FJob->Abort();
}

Integer TPrinter::PageWidth() const { return FJob->PageWidth(); }
Integer TPrinter::PageHeight() const { return FJob->PageHeight(); }
Integer TPrinter::PageNumber() const { return FJob->PageNumber(); }
Integer TPrinter::Resolution() const { return FJob->Resolution(); }

TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}

}  // namespace vyr
