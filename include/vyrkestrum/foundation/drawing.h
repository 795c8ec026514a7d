// Drawing helpers: frames, a rectangle outline, the 52 data-point marks and character marks,
// a mark as a new bitmap, printing a bitmap, two font functions and the delimiter lookup.
// They work through the canvas's pen, brush and font and keep no state of their own.
// Usage, the mark shapes and the decisions taken: docs/foundation-drawing.md.
#pragma once
#include <memory>
#include <string>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/graphics.h"

namespace vyr {

// ---- Small helpers -----------------------------------------------------------------------------

// The value whose CSVDELIMITERS character is Delimiter (' ', ';', ',', ':', tab); any other
// character, character 0 included, gives csvUnknown.
VYR_API TCSVDelimiters ResolveCSVDelimiter(Char Delimiter);

// Sets the canvas font to Size points as the screen would show it: the font's PixelsPerInch is
// the screen's while the size is set and is put back afterwards, so on a printer canvas the text
// keeps its screen height in pixels.
VYR_API void SetCanvasFontSizeScaled(TCanvas& Canvas, Integer Size);

// True when the installed font Name has TrueType outlines (OpenType fonts with TrueType outlines
// count; those with PostScript outlines do not). A name that is not among Screen().Fonts()
// raises EVYRError "Font \"<Name>\" is not installed".
VYR_API Boolean FontIsTrueType(const std::string& Name);

// Copies Bitmap unscaled onto the printer's canvas with its top-left corner at (X, Y), in
// printer pixels. Call between Printer().BeginDoc and EndDoc; outside a document nothing is
// drawn.
VYR_API void PrintBitmap(const TBitmap& Bitmap, Integer X, Integer Y);

// ---- Frames ------------------------------------------------------------------------------------

// The outline through (Left, Top), (Left, Bottom), (Right, Bottom), (Right, Top) and back, with
// the current pen; the end point of the path is drawn too since the path is closed.
VYR_API void DrawRectangle(TCanvas& Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom);

// fsNone draws nothing and leaves the pen alone; fsSimple is DrawRectangle in Colour5; the
// three-dimensional styles draw two rings, outer top-left A, outer bottom-right B, inner
// top-left C, inner bottom-right D (Col1 lightest .. Col4 darkest):
//   fsLowered A=3 B=1 C=4 D=2, fsRaised A=1 B=4 C=2 D=3, fsEmbossed A=1 B=3 C=3 D=1,
//   fsEngraved A=3 B=1 C=1 D=3.
// The outer ring covers columns Left..Right and rows Top..Bottom, the inner one the ring inside.
// The pen colour stays at the last colour used.
VYR_API void DrawFrame(TCanvas& Canvas, TFrameStyle Style, Integer Left, Integer Top, Integer Right, Integer Bottom,
                       TColor Col1, TColor Col2, TColor Col3, TColor Col4, TColor Col5);

// ---- Marks -------------------------------------------------------------------------------------

// Draws mark Mark centred at (X, Y) in the pen colour. Marks 0..51 are shapes (pixel patterns,
// lines, squares, circles, diamonds, triangles; see the docs page); they keep the brush colour,
// and leave the brush style solid. Marks 1-6 and 18 have a printer form used on
// Printer().Canvas(). Marks 52..255 draw one character centred on (X, Y) with the canvas font,
// in the pen colour on a clear brush (both left so); 200..209 draw the digits 0..9.
VYR_API void DrawMarkOnCanvas(TCanvas& Canvas, Byte Mark, Integer X, Integer Y);

// A new square bitmap of 2 * Margin + 7 pixels (Margin clamped to 0..255) in BkgColor with
// Mark drawn in MarkColor at its centre (screen form).
VYR_API std::unique_ptr<TBitmap> CreateMarkAsBitmap(Byte Mark, TColor MarkColor, TColor BkgColor, Integer Margin);

}  // namespace vyr
