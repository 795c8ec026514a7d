// Frames, the rectangle outline, the printer's bitmap copy, the font helpers and the delimiter
// lookup.
#include "vyrkestrum/foundation/drawing.h"
#include "vyrkestrum/foundation/errors.h"
#include "vyrkestrum/foundation/tables.h"

namespace vyr {

// Scans the CSVDELIMITERS entries from csvBlank to csvTab and returns the first entry equal to
// Delimiter. For example, ';' matches csvSemicolon. Entry 0 is never tested, so a '\0' argument,
// like any other unlisted character, gives csvUnknown.
TCSVDelimiters ResolveCSVDelimiter(Char Delimiter) {
  for (int d = csvBlank; d <= csvTab; ++d)
    if (CSVDELIMITERS[d] == Delimiter) return static_cast<TCSVDelimiters>(d);
  return csvUnknown;
}

void SetCanvasFontSizeScaled(TCanvas& Canvas, Integer Size) {
  TFont& font = Canvas.Font();
  const Integer screenPpi = Screen().PixelsPerInch();
  // When the font's resolution already equals the screen's, the size is set directly. Otherwise
  // the size is set while the font temporarily holds the screen resolution, and the font's own
  // resolution is put back afterwards.
  if (font.PixelsPerInch() == screenPpi) {
    font.SetSize(Size);
    return;
  }
  const Integer own = font.PixelsPerInch();
  font.SetPixelsPerInch(screenPpi);
  font.SetSize(Size);
  font.SetPixelsPerInch(own);
}

Boolean FontIsTrueType(const std::string& Name) {
  // A name missing from the screen's font list raises EVYRError instead of returning false.
  if (Screen().Fonts().IndexOf(Name) < 0) throw EVYRError("Font \"" + Name + "\" is not installed");
  // The 1 x 1 bitmap only provides a canvas on which the font can be selected, so that its
  // TextPitchAndFamily can be queried.
  TBitmap probe;
  probe.SetSize(1, 1);
  probe.Canvas().Font().SetName(Name);
  return (probe.Canvas().TextPitchAndFamily() & 0x04) != 0;
}

void PrintBitmap(const TBitmap& Bitmap, Integer X, Integer Y) { Printer().Canvas().Draw(X, Y, Bitmap); }

// Draws the outline with pen lines only, so the brush is not used and the interior is left
// untouched.
void DrawRectangle(TCanvas& Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  Canvas.MoveTo(Left, Top);
  Canvas.LineTo(Left, Bottom);
  Canvas.LineTo(Right, Bottom);
  Canvas.LineTo(Right, Top);
  Canvas.LineTo(Left, Top);
}

// Draws two nested outlines, each split into a top-left part and a bottom-right part, so there are
// four colours in total. For fsRaised the outer ring is Col1 (top-left) and Col4 (bottom-right),
// and the inner ring is Col2 and Col3. fsSimple draws a single Col5 outline, and any other style
// draws nothing.
void DrawFrame(TCanvas& Canvas, TFrameStyle Style, Integer L, Integer T, Integer R, Integer B, TColor Col1,
               TColor Col2, TColor Col3, TColor Col4, TColor Col5) {
  TColor a, b, c, d;
  switch (Style) {
    case fsSimple:
      Canvas.Pen().SetColor(Col5);
      DrawRectangle(Canvas, L, T, R, B);
      return;
    case fsLowered: a = Col3, b = Col1, c = Col4, d = Col2; break;
    case fsRaised: a = Col1, b = Col4, c = Col2, d = Col3; break;
    case fsEmbossed: a = Col1, b = Col3, c = Col3, d = Col1; break;
    case fsEngraved: a = Col3, b = Col1, c = Col1, d = Col3; break;
    default: return;
  }
  TPen& pen = Canvas.Pen();
  pen.SetColor(a);
  Canvas.MoveTo(L, B);
  Canvas.LineTo(L, T);
  // Lines stop one pixel short of their target. Going to R + 1 here, and to L - 1 below, is what
  // draws the corner pixels (R, T) and (L, B).
  Canvas.LineTo(R + 1, T);
  Canvas.MoveTo(R, T + 1);
  pen.SetColor(b);
  Canvas.LineTo(R, B);
  Canvas.LineTo(L - 1, B);
  pen.SetColor(c);
  // The inner ring lies one pixel inside the outer one and is drawn in colours c and d.
  Canvas.MoveTo(L + 1, B - 1);
  Canvas.LineTo(L + 1, T + 1);
  Canvas.LineTo(R, T + 1);
  Canvas.MoveTo(R - 1, T + 2);
  pen.SetColor(d);
  Canvas.LineTo(R - 1, B - 1);
  Canvas.LineTo(L, B - 1);
}

}  // namespace vyr
