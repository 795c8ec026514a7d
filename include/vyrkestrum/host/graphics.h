// The host's graphics: bitmaps, their canvas with pen, brush and font, the screen's font list and
// the printer. One interface, drawn by GDI on Windows and by the library's own rasteriser (with
// FreeType text, fonts found by fontconfig) on POSIX, both to the same pixel rules.
// Details, the pixel rules and the decisions taken: docs/host-graphics.md.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/host/types.h"
#include "vyrkestrum/host/uitypes.h"

#if defined(_WIN32)
// The Windows device-context handle, declared as <windows.h> does.
struct HDC__;
typedef HDC__* HDC;
#endif

namespace vyr {

namespace detail {
class CanvasDevice;
class BitmapImage;
class PrinterJob;
}  // namespace detail

// ---- Colours -----------------------------------------------------------------------------------

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clGray = 0x808080;
// Pixels() of a point outside the surface.
inline constexpr TColor clInvalidPixel = 0xFFFFFFFF;

// The RGB colour a canvas paints for Color: an RGB value as it is, a system colour (high byte
// 0x80, index in the low byte) as the platform's current value of that colour (the classic
// Windows defaults on POSIX), anything else as its low 24 bits.
VYR_API TColor ColorToRGB(TColor Color);

// ---- Pen, brush, font --------------------------------------------------------------------------

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle { bsSolid, bsClear };

// A set of font styles (bold, italic, underline, strike-out).
class TFontStyles {
 public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(std::initializer_list<TFontStyle> Styles) {
    for (TFontStyle S : Styles) FBits |= Bit(S);
  }
  constexpr bool Contains(TFontStyle S) const { return (FBits & Bit(S)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr void Include(TFontStyle S) { FBits |= Bit(S); }
  constexpr void Exclude(TFontStyle S) { FBits &= ~Bit(S); }
  constexpr TFontStyles operator+(TFontStyles O) const { return FromBits(FBits | O.FBits); }
  constexpr TFontStyles operator-(TFontStyles O) const { return FromBits(FBits & ~O.FBits); }
  constexpr TFontStyles operator*(TFontStyles O) const { return FromBits(FBits & O.FBits); }
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

 private:
  static constexpr unsigned Bit(TFontStyle S) { return 1u << static_cast<unsigned>(S); }
  static constexpr TFontStyles FromBits(unsigned B) {
    TFontStyles R;
    R.FBits = B & 0xF;
    return R;
  }
  unsigned FBits = 0;
};

// A line's colour, width in pixels (values below 1 draw as 1) and style.
// Defaults: black, 1, psSolid.
// Published: Color (default clBlack), Style (default psSolid), Width (default 1).
class VYR_API TPen : public TPersistent {
  VYR_PUBLISHED
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  // Copies colour, width and style from another TPen; other sources go to the base class.
  void Assign(const TPersistent* Source) override;
  TNotifyEvent OnChange;

 private:
  void Changed();
  TColor FColor = clBlack;
  Integer FWidth = 1;
  TPenStyle FStyle = psSolid;
};

// The fill of shapes and the background of text. Defaults: white, bsSolid.
// Published: Color (default clWhite), Style (default bsSolid).
class VYR_API TBrush : public TPersistent {
  VYR_PUBLISHED
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  // Copies colour and style from another TBrush; other sources go to the base class.
  void Assign(const TPersistent* Source) override;
  TNotifyEvent OnChange;

 private:
  void Changed();
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// A font: name, size, colour and styles. The size lives as Height, the character height in
// pixels (negative: without internal leading, the usual form), at PixelsPerInch:
//   SetSize(S) sets Height = -round(S * PixelsPerInch / 72); Size() = -round(Height * 72 / PPI).
// SetPixelsPerInch changes only the resolution, so Size() then reads differently.
// Defaults: "Tahoma", 8 points at the screen's resolution, black, no styles. A name that is not
// installed is kept as it is; drawing then uses the platform's substitute.
// Published: Color, Height, Name, Size (not stored: Height says it), Style.
class VYR_API TFont : public TPersistent {
  VYR_PUBLISHED
 public:
  TFont();
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  Integer Size() const;
  void SetSize(Integer Value);
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  // Values below 1 are ignored.
  void SetPixelsPerInch(Integer Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);

  // From another TFont: copies name, colour, styles and the size in points (this font keeps its
  // own PixelsPerInch, so a screen font assigned to a printer canvas keeps its point size).
  // Other sources go to the base class. OnChange is not copied; it fires once.
  void Assign(const TPersistent* Source) override;
  TNotifyEvent OnChange;

 private:
  void Changed();
  std::string FName = "Tahoma";
  Integer FHeight = -11;
  TColor FColor = clBlack;
  Integer FPixelsPerInch = 96;
  TFontStyles FStyle;
};

// ---- Type records for published properties (host/published.h) --------------------------------

VYR_API const TTypeInfo& TypeInfo(TPenStyle);
VYR_API const TTypeInfo& TypeInfo(TBrushStyle);
VYR_API const TTypeInfo& TypeInfo(TFontStyles);
// TColor as the platform streams it: a 32-bit integer whose named colours are written by name
// (clBlack .. clWhite, clMoneyGreen, clSkyBlue, clCream, clMedGray, the system colours
// clScrollBar .. clInfoBk as 0xFF0000nn, clNone 0x1FFFFFFF, clDefault 0x20000000).
VYR_API const TTypeInfo& ColorTypeInfo();

// ---- Canvas ------------------------------------------------------------------------------------

class TBitmap;

// A drawing surface: device pixels, y growing downwards. The rules, identical on both platforms
// for a one-pixel pen:
// * LineTo draws from the pen position up to, not including, (X, Y), and moves the pen there.
// * Rectangle and Ellipse take left, top, right and bottom with right and bottom exclusive
//   (a 3x3 square is Rectangle(0, 0, 3, 3)), outline in the pen and fill with the brush.
// * Polygon joins the points and the last to the first, fills the inside with the brush and
//   outlines in the pen colour.
// * psClear draws no outline, bsClear no fill; text is drawn on the brush colour unless the
//   brush is bsClear.
// Drawing outside the surface is clipped; Pixels() outside it gives clInvalidPixel.
// A canvas without a surface (the printer's outside a document) draws nothing.
class VYR_API TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;

  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  TFont& Font() { return FFont; }

  void MoveTo(Integer X, Integer Y);
  void LineTo(Integer X, Integer Y);
  TPoint PenPos() const { return FPenPos; }
  void Rectangle(Integer Left, Integer Top, Integer Right, Integer Bottom);
  void Ellipse(Integer Left, Integer Top, Integer Right, Integer Bottom);
  // Fewer than two points draw nothing.
  void Polygon(const std::vector<TPoint>& Points);
  // Draws Text with its top-left corner at (X, Y) in the font colour; the pen moves to the end.
  void TextOut(Integer X, Integer Y, const std::string& Text);
  // Advance width and line height of Text in pixels with the current font (0 and the font's
  // line height for an empty text).
  Integer TextWidth(const std::string& Text);
  Integer TextHeight(const std::string& Text);
  // The pitch-and-family byte of the current font's text metrics: 4 (TMPF_TRUETYPE) is set when
  // the font drawn has TrueType outlines (on POSIX: fontconfig reports the format "TrueType",
  // which OpenType fonts with TrueType outlines share), 2 (TMPF_VECTOR) for any outline font.
  Byte TextPitchAndFamily();
  TColor Pixels(Integer X, Integer Y);
  void SetPixel(Integer X, Integer Y, TColor Color);
  // Copies Bitmap pixel for pixel with its top-left corner at (X, Y), without scaling.
  void Draw(Integer X, Integer Y, const TBitmap& Bitmap);

  // Draws into caller memory until DetachPixels: Height rows, BytesPerLine bytes apart, of Width
  // 32-bit pixels with bytes B, G, R, unused (a QImage of Format_RGB32, a Cairo image surface of
  // CAIRO_FORMAT_RGB24, a top-down 32-bit DIB). The rules are those of a bitmap canvas, text
  // included; the unused byte of each pixel is left as it was. The memory must outlive the
  // attachment. Width or Height 0 draws nothing. Bits null with pixels to draw, a negative side or
  // BytesPerLine below Width * 4 raise EInvalidGraphic and change nothing.
  void AttachPixels(void* Bits, Integer Width, Integer Height, Integer BytesPerLine);
  // Ends an AttachPixels (or a SetHandle): the canvas draws on its own surface again (a bitmap's, the printer's
  // page; none for a canvas of its own). Does nothing when nothing is attached.
  void DetachPixels();
#if defined(_WIN32)
  // The device context the canvas draws on (its bitmap's memory DC, the printer's, or the one
  // given to SetHandle), with the canvas's current pen, brush and font selected into it;
  // nullptr for a canvas without a surface or drawing into attached pixels.
  HDC Handle();
  // Draws on Dc, a device context the application owns (a window's in WM_PAINT, a printer's),
  // until SetHandle(nullptr), DetachPixels, another attachment or the canvas's end: pen, brush
  // and font are selected into it when drawing or Handle() needs them and stay selected while
  // they are unchanged; the DC's original objects are selected back when it is released. The
  // DC must outlive the attachment; Pixels reads it with GetPixel.
  void SetHandle(HDC Dc);
#endif

  // The device the canvas draws on: the attached one, else its own surface's; nullptr for a
  // canvas without a surface.
  detail::CanvasDevice* Device() const { return FAttached ? FAttached.get() : FDevice; }
  // Sets the canvas's own surface (bitmaps and the printer do).
  void SetDevice(detail::CanvasDevice* Device) { FDevice = Device; }

 private:
  detail::CanvasDevice* FDevice = nullptr;
  std::unique_ptr<detail::CanvasDevice> FAttached;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TPoint FPenPos;
};

namespace detail {
// Makes the drawing calls on Canvas while it lives one figure placed at (X, Y). A device that
// keeps figures (the POSIX printer's PDF) stores identical figures once and places them again;
// every other device draws the calls as they come. A figure inside a figure adds nothing.
// Internal to the library (not exported): its own marks use it.
class CanvasFigure {
 public:
  CanvasFigure(TCanvas& Canvas, Integer X, Integer Y);
  ~CanvasFigure();
  CanvasFigure(const CanvasFigure&) = delete;
  CanvasFigure& operator=(const CanvasFigure&) = delete;

 private:
  CanvasDevice* FDevice;
};
}  // namespace detail

// ---- Bitmap ------------------------------------------------------------------------------------

class EInvalidGraphic : public Exception {
  using Exception::Exception;
};

// A picture of 32-bit pixels with its canvas. A new bitmap is 0 x 0; growing keeps the pixels
// that still fit and makes the new ones white. Sizes below 0 count as 0; a side above 32767
// raises EInvalidGraphic "Bitmap too large", more than 2^28 pixels (16384 x 16384) EOutOfMemory;
// both before anything is allocated, leaving the bitmap unchanged.
class VYR_API TBitmap : public TPersistent {
 public:
  TBitmap();
  ~TBitmap() override;

  Integer Width() const;
  Integer Height() const;
  void SetWidth(Integer Value);
  void SetHeight(Integer Value);
  void SetSize(Integer Width, Integer Height);
  TCanvas& Canvas() { return FCanvas; }
  // The pixel at (X, Y) as an RGB TColor; clInvalidPixel outside the bitmap.
  TColor Pixel(Integer X, Integer Y) const;
  // Row Row's Width() pixels, 4 bytes each: B, G, R, unused (0 in a bitmap). Writes through it
  // show in the bitmap; the pointer stays valid until the bitmap's size changes (or a load or an
  // assignment changes it). A row outside 0 .. Height() - 1 raises EInvalidGraphic "Scan line
  // index out of range".
  void* ScanLine(Integer Row);
  const void* ScanLine(Integer Row) const;

  // PNG when Name ends in ".png" (any case), else a 24-bit BMP; written through a scratch file,
  // so a failure leaves an existing file untouched. Failure raises EFCreateError or EWriteError;
  // an empty bitmap (a side 0) raises EInvalidGraphic "Cannot save an empty bitmap", writing
  // nothing (neither format holds an empty picture).
  void SaveToFile(const std::string& Name) const;
  // Reads a BMP (core, 40-byte, V4 and V5 headers; 1/4/8-bit palettes, RLE8, RLE4; 16, 24 and 32
  // bits with or without bit masks; bottom-up or top-down) or a PNG (any colour type and depth;
  // transparent parts laid over white), told apart by their signatures. A file that cannot be
  // opened raises EFOpenError; a picture over the size limits EInvalidGraphic "Bitmap too large"
  // or EOutOfMemory (checked before the file is read whole); anything else EInvalidGraphic
  // "Bitmap image is not valid". The bitmap is unchanged after a failure.
  void LoadFromFile(const std::string& Name);

  // Copies size and pixels of another TBitmap; other sources go to the base class.
  void Assign(const TPersistent* Source) override;

  detail::BitmapImage& Image() const { return *FImage; }

 private:
  std::unique_ptr<detail::BitmapImage> FImage;
  TCanvas FCanvas;
};

// ---- Screen ------------------------------------------------------------------------------------

class VYR_API TScreen {
 public:
  // The names of the installed font families, sorted, each once.
  const TStrings& Fonts();
  // Logical pixels per inch of the screen: 96 on POSIX, the display's value on Windows.
  Integer PixelsPerInch() const;

 private:
  std::unique_ptr<TStringList> FFonts;
};
VYR_API TScreen& Screen();

// ---- Printer -----------------------------------------------------------------------------------

class EPrinter : public Exception {
  using Exception::Exception;
};

// The process's printer. A document is BeginDoc, drawing on Canvas(), NewPage between pages,
// then EndDoc (prints) or Abort (discards). Canvas() draws nothing outside a document; its
// font's PixelsPerInch is the printer's resolution.
// POSIX: a page is PageWidth() x PageHeight() device pixels (A4 at 300 dpi unless set
// otherwise). EndDoc writes a PDF of vector drawing to the file that SetOutputFile named, else
// sends it to the default CUPS destination; without either it raises EPrinter "No printer is
// available" and the document is discarded. In the PDF, shapes cover the pixels the raster rules
// set, text is text in its embedded font and bitmaps are images; Pages() gives the same pages
// as raster bitmaps.
// Windows: the default printer through the spooler (SetOutputFile prints to that file);
// BeginDoc raises EPrinter "No printer is available" when there is none.
// BeginDoc while printing, NewPage/EndDoc while not printing raise EPrinter.
class VYR_API TPrinter {
 public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  void BeginDoc();
  void NewPage();
  void EndDoc();
  // Discards the document (nothing is printed); does nothing when not printing.
  void Abort();
  bool Printing() const;
  TCanvas& Canvas() { return FCanvas; }
  Integer PageWidth() const;
  Integer PageHeight() const;
  // The number of the page being drawn, from 1; 0 when not printing.
  Integer PageNumber() const;
  // Printer pixels per inch.
  Integer Resolution() const;
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // The file the next documents go to ("" for the printer itself).
  const std::string& OutputFile() const { return FOutputFile; }
  void SetOutputFile(const std::string& Name) { FOutputFile = Name; }
#if !defined(_WIN32)
  // Page size in millimetres and resolution for the next documents (ignored while printing;
  // values below 1 are ignored). Default: 210 x 297 mm at 300 dpi.
  void SetPaperSize(Integer WidthMM, Integer HeightMM);
  void SetResolution(Integer Dpi);
  // The pages of the document being drawn, or of the last one ended or aborted, as white
  // bitmaps with the drawing on them (made when asked for: each A4 page at 300 dpi is 35 MB).
  const std::vector<std::unique_ptr<TBitmap>>& Pages() const;
#endif

 private:
  std::unique_ptr<detail::PrinterJob> FJob;
  TCanvas FCanvas;
  std::string FTitle = "vyrkestrum";
  std::string FOutputFile;
};
VYR_API TPrinter& Printer();

}  // namespace vyr
