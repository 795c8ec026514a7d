// The data-point marks: 52 shapes with a screen and (for some) a printer form, and the
// character marks.
#include <algorithm>

#include "vyrkestrum/foundation/drawing.h"

namespace vyr {
namespace {

// 7 x 7 pixel patterns, top row first, '#' for a set pixel; columns x-3 .. x+3.
using Pattern = const char* [7];
// The screen forms of marks 1 to 6 and 18 are drawn pixel by pixel from these patterns. The
// printer forms use lines instead.
constexpr Pattern kSmallPlus = {".......", ".......", "...#...", "..###..", "...#...", ".......", "......."};
constexpr Pattern kPlus = {".......", "...#...", "...#...", ".#####.", "...#...", "...#...", "......."};
constexpr Pattern kLargePlus = {"...#...", "...#...", "...#...", "#######", "...#...", "...#...", "...#..."};
constexpr Pattern kSmallCross = {".......", ".......", "..#.#..", "...#...", "..#.#..", ".......", "......."};
constexpr Pattern kCross = {".......", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "......."};
constexpr Pattern kLargeCross = {"#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"};
// Set pixels are those where row and column have the same parity, 25 pixels in all; mark 18 on the
// printer reproduces the same grid.
constexpr Pattern kChecker = {"#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#", ".#.#.#.", "#.#.#.#"};

// Each '#' is drawn in the pen colour. Row 0, column 3 lands at (x, y - 3), the top of the plus
// shapes.
void DrawPattern(TCanvas& C, const Pattern& P, Integer x, Integer y) {
  const TColor ink = C.Pen().Color();
  for (Integer row = 0; row < 7; ++row)
    for (Integer col = 0; col < 7; ++col)
      if (P[row][col] == '#') C.SetPixel(x + col - 3, y + row - 3, ink);
}

// Draws from (x0, y0) to (x1, y1). As LineIncl's comment notes, the end pixel itself is not drawn.
void Line(TCanvas& C, Integer x0, Integer y0, Integer x1, Integer y1) {
  C.MoveTo(x0, y0);
  C.LineTo(x1, y1);
}

// A line from (x0, y0) to (x1, y1) with the end point drawn too (it is extended one pixel along
// the line, which is exact for the horizontal, vertical and diagonal lines of the marks).
void LineIncl(TCanvas& C, Integer x0, Integer y0, Integer x1, Integer y1) {
  // Steps the target one pixel further in each direction that changes. For example, (x - 2, y) to
  // (x + 2, y) is drawn to x + 3, and (x - 2, y - 2) to (x + 2, y + 2) is drawn to (x + 3, y + 3).
  Line(C, x0, y0, x1 + (x1 > x0) - (x1 < x0), y1 + (y1 > y0) - (y1 < y0));
}

// Needs at least one point, because the first point is read without a check. The path is closed
// only when the last point repeats the first.
void Path(TCanvas& C, std::initializer_list<TPoint> Points) {
  auto it = Points.begin();
  C.MoveTo(it->X, it->Y);
  for (++it; it != Points.end(); ++it) C.LineTo(it->X, it->Y);
}

// Open square of half side d, closed path.
void OpenSquare(TCanvas& C, Integer x, Integer y, Integer d) {
  // For example, d = 1 gives a 3 x 3 outline with corners at x ± 1 and y ± 1.
  Path(C, {{x - d, y - d}, {x - d, y + d}, {x + d, y + d}, {x + d, y - d}, {x - d, y - d}});
}

// The diamond is an outline only, with its tips three pixels from the centre.
void Diamond(TCanvas& C, Integer x, Integer y) {
  Path(C, {{x - 3, y}, {x, y + 3}, {x + 3, y}, {x, y - 3}, {x - 3, y}});
}

enum Fill { kFilled, kHollow };

// Sets up the brush for a filled or hollow shape; Done puts the brush style back to solid.
void BeginShape(TCanvas& C, Fill F) {
  // A filled shape uses a brush of the pen's colour, so its interior matches its outline. A hollow
  // shape clears the brush, so the canvas shows through.
  if (F == kFilled) {
    C.Brush().SetColor(C.Pen().Color());
    C.Brush().SetStyle(bsSolid);
  } else {
    C.Brush().SetStyle(bsClear);
  }
}
// Only the brush style is reset. The brush colour changed by a filled shape stays changed, which
// is why DrawMarkOnCanvas restores the colour itself.
void EndShape(TCanvas& C) { C.Brush().SetStyle(bsSolid); }

// Callers pass right and bottom one beyond the left and top offsets; for example, case 7 runs from
// x - 1 to x + 2. With the canvas's exclusive right and bottom edges, this keeps the square
// centred on (x, y).
void Rect(TCanvas& C, Fill F, Integer l, Integer t, Integer r, Integer b) {
  BeginShape(C, F);
  C.Rectangle(l, t, r, b);
  EndShape(C);
}
void Ellipse(TCanvas& C, Fill F, Integer l, Integer t, Integer r, Integer b) {
  BeginShape(C, F);
  C.Ellipse(l, t, r, b);
  EndShape(C);
}
void Poly(TCanvas& C, Fill F, std::vector<TPoint> Points) {
  BeginShape(C, F);
  C.Polygon(Points);
  EndShape(C);
}

// The printer forms of the plus and cross marks: arms of length d on both sides.
void PrinterPlus(TCanvas& C, Integer x, Integer y, Integer d) {
  LineIncl(C, x - d, y, x + d, y);
  LineIncl(C, x, y - d, x, y + d);
}
void PrinterCross(TCanvas& C, Integer x, Integer y, Integer d) {
  LineIncl(C, x - d, y - d, x + d, y + d);
  LineIncl(C, x - d, y + d, x + d, y - d);
}

// Marks 0 to 51 are drawn here, and any other value draws nothing. Printer selects the line-drawn
// forms of marks 1 to 6 and 18. Every mark draws in the pen colour, and filled marks also use that
// colour for their interior.
void DrawShape(TCanvas& C, Byte Mark, Integer x, Integer y, bool Printer) {
  switch (Mark) {
    case 0: C.SetPixel(x, y, C.Pen().Color()); break;
    case 1: Printer ? PrinterPlus(C, x, y, 2) : DrawPattern(C, kSmallPlus, x, y); break;
    case 2: Printer ? PrinterPlus(C, x, y, 3) : DrawPattern(C, kPlus, x, y); break;
    case 3: Printer ? PrinterPlus(C, x, y, 4) : DrawPattern(C, kLargePlus, x, y); break;
    case 4: Printer ? PrinterCross(C, x, y, 2) : DrawPattern(C, kSmallCross, x, y); break;
    case 5: Printer ? PrinterCross(C, x, y, 3) : DrawPattern(C, kCross, x, y); break;
    case 6: Printer ? PrinterCross(C, x, y, 4) : DrawPattern(C, kLargeCross, x, y); break;
    case 7: Rect(C, kFilled, x - 1, y - 1, x + 2, y + 2); break;
    case 8: Rect(C, kFilled, x - 2, y - 2, x + 3, y + 3); break;
    case 9: Rect(C, kFilled, x - 3, y - 3, x + 4, y + 4); break;
    case 10: OpenSquare(C, x, y, 1); break;
    case 11: OpenSquare(C, x, y, 2); break;
    case 12: OpenSquare(C, x, y, 3); break;
    case 13:
      Diamond(C, x, y);
      // Mark 13 is the mark 19 diamond with its centre pixel added.
      C.SetPixel(x, y, C.Pen().Color());
      break;
    case 14: Poly(C, kFilled, {{x - 2, y}, {x, y + 2}, {x + 2, y}, {x, y - 2}}); break;
    case 15: Poly(C, kFilled, {{x - 3, y}, {x, y + 3}, {x + 3, y}, {x, y - 3}}); break;
    case 16: Ellipse(C, kHollow, x - 2, y - 2, x + 3, y + 3); break;
    case 17: Ellipse(C, kHollow, x - 3, y - 3, x + 4, y + 4); break;
    case 18:
      if (!Printer) {
        DrawPattern(C, kChecker, x, y);
        break;
      }
      // One-pixel lines: a line to its own starting point would draw nothing.
      for (Integer i = 1; i <= 7; ++i)
        for (Integer j = 1; j <= 7; ++j)
          if (i % 2 == j % 2) Line(C, x + i - 4, y + j - 4, x + i - 3, y + j - 4);
      break;
    case 19: Diamond(C, x, y); break;
    case 20:
    case 21: {
      // Both arms run from the centre toward larger y, and Mark 21 has the longer arms. Cases 22
      // and 23 below mirror this toward smaller y.
      const Integer d = Mark == 20 ? 3 : 4;
      Line(C, x, y, x - d, y + d);
      Line(C, x, y, x + d, y + d);
      break;
    }
    case 22:
    case 23: {
      const Integer d = Mark == 22 ? 3 : 4;
      Line(C, x, y, x - d, y - d);
      Line(C, x, y, x + d, y - d);
      break;
    }
    case 24: Ellipse(C, kFilled, x - 3, y - 3, x + 4, y + 4); break;
    case 25:
      // The screen form; the printer form, its lines extended to include their end points, is
      // the same set of pixels.
      Line(C, x - 3, y - 3, x + 4, y + 4);
      Line(C, x - 3, y - 2, x + 3, y + 4);
      Line(C, x - 2, y - 3, x + 4, y + 3);
      Line(C, x - 3, y + 3, x + 4, y - 4);
      Line(C, x - 3, y + 2, x + 3, y - 4);
      Line(C, x - 2, y + 3, x + 4, y - 3);
      break;
    case 26: Ellipse(C, kFilled, x - 2, y - 2, x + 3, y + 3); break;
    case 27: Ellipse(C, kHollow, x - 2, y - 2, x + 2, y + 2); break;
    case 28: Ellipse(C, kFilled, x - 2, y - 2, x + 2, y + 2); break;
    case 29: Poly(C, kFilled, {{x - 2, y}, {x, y + 2}, {x + 2, y}}); break;
    case 30: Poly(C, kFilled, {{x - 3, y}, {x, y + 3}, {x + 3, y}}); break;
    case 31: Poly(C, kHollow, {{x - 2, y}, {x, y + 2}, {x + 2, y}}); break;
    case 32: Poly(C, kHollow, {{x - 3, y}, {x, y + 3}, {x + 3, y}}); break;
    case 33: Poly(C, kHollow, {{x - 4, y - 3}, {x, y + 4}, {x + 4, y - 3}}); break;
    case 34: Poly(C, kFilled, {{x - 4, y - 3}, {x, y + 4}, {x + 4, y - 3}}); break;
    case 35: Poly(C, kHollow, {{x - 4, y + 3}, {x, y - 4}, {x + 4, y + 3}}); break;
    case 36: Poly(C, kFilled, {{x - 4, y + 3}, {x, y - 4}, {x + 4, y + 3}}); break;
    case 37:
      Line(C, x - 3, y, x + 4, y);
      Line(C, x, y, x, y - 8);
      break;
    case 38:
      Line(C, x - 3, y - 2, x + 4, y - 2);
      Line(C, x - 3, y + 2, x + 4, y + 2);
      Line(C, x, y - 2, x, y + 2);
      break;
    case 39:
      // Mark 39 is a hollow circle with a plus through its centre, and the plus lines end one
      // pixel short of x + 4 and y + 4.
      Ellipse(C, kHollow, x - 3, y - 3, x + 4, y + 4);
      Line(C, x - 3, y, x + 4, y);
      Line(C, x, y - 3, x, y + 4);
      break;
    case 40: Poly(C, kHollow, {{x + 3, y - 2}, {x - 2, y}, {x + 3, y + 2}}); break;
    case 41: Poly(C, kFilled, {{x + 3, y - 2}, {x - 2, y}, {x + 3, y + 2}}); break;
    case 42: Poly(C, kHollow, {{x + 4, y - 3}, {x - 3, y}, {x + 4, y + 3}}); break;
    case 43: Poly(C, kFilled, {{x + 4, y - 3}, {x - 3, y}, {x + 4, y + 3}}); break;
    case 44: Poly(C, kHollow, {{x - 3, y - 2}, {x + 2, y}, {x - 3, y + 2}}); break;
    case 45: Poly(C, kFilled, {{x - 3, y - 2}, {x + 2, y}, {x - 3, y + 2}}); break;
    case 46: Poly(C, kHollow, {{x - 4, y - 3}, {x + 3, y}, {x - 4, y + 3}}); break;
    case 47: Poly(C, kFilled, {{x - 4, y - 3}, {x + 3, y}, {x - 4, y + 3}}); break;
    case 48:
      // Mark 48 is a hollow 7 x 7 square with a plus inside it. Mark 49 uses a smaller square
      // whose plus arms extend past it to x ± 4.
      Rect(C, kHollow, x - 3, y - 3, x + 4, y + 4);
      Line(C, x - 3, y, x + 4, y);
      Line(C, x, y - 3, x, y + 4);
      break;
    case 49:
      Rect(C, kHollow, x - 2, y - 2, x + 3, y + 3);
      Line(C, x - 4, y, x + 5, y);
      Line(C, x, y - 4, x, y + 5);
      break;
    case 50:
      C.Brush().SetStyle(bsSolid);
      Line(C, x - 4, y, x + 5, y);
      Line(C, x, y - 4, x, y + 5);
      Line(C, x - 3, y - 3, x + 4, y + 4);
      Line(C, x - 3, y + 3, x + 4, y - 4);
      break;
    case 51:
      C.Brush().SetStyle(bsSolid);
      Line(C, x - 4, y, x + 5, y);
      Line(C, x, y - 4, x, y + 5);
      Line(C, x - 1, y - 3, x + 2, y - 3);
      Line(C, x - 1, y + 3, x + 2, y + 3);
      Line(C, x - 3, y - 1, x - 3, y + 2);
      Line(C, x + 3, y - 1, x + 3, y + 2);
      break;
    default: break;
  }
}

void DrawCharacter(TCanvas& C, Byte Mark, Integer x, Integer y) {
  // Marks 200 to 209 are shifted down by 152, so 200 becomes character code 48 and 209 becomes 57.
  // Any other mark from 52 upward is drawn as the character with its own code.
  const std::string text(1, static_cast<Char>(Mark >= 200 && Mark <= 209 ? Mark - 152 : Mark));
  C.Font().SetColor(C.Pen().Color());
  // The font colour and the clear brush style are left set on the canvas after the text is drawn.
  C.Brush().SetStyle(bsClear);
  const Integer w = C.TextWidth(text), h = C.TextHeight(text);
  // Subtracting half the text's width and height centres the character on (x, y).
  C.TextOut(x - w / 2, y - h / 2, text);
}

}  // namespace

void DrawMarkOnCanvas(TCanvas& Canvas, Byte Mark, Integer X, Integer Y) {
  // One figure: a printed document keeps each kind of mark once and places it where it is drawn.
  const detail::CanvasFigure figure(Canvas, X, Y);
  // Marks from 52 upward are drawn as text, and this path does not restore the brush.
  if (Mark >= 52) {
    DrawCharacter(Canvas, Mark, X, Y);
    return;
  }
  // Filled shapes change the brush colour, so it is saved here and put back after drawing.
  const TColor brushColor = Canvas.Brush().Color();
  // The printer forms are chosen only when this canvas is the printer's own canvas object, which
  // is tested by address.
  DrawShape(Canvas, Mark, X, Y, &Canvas == &Printer().Canvas());
  Canvas.Brush().SetColor(brushColor);
}

std::unique_ptr<TBitmap> CreateMarkAsBitmap(Byte Mark, TColor MarkColor, TColor BkgColor, Integer Margin) {
  // Margin is clamped to 0 to 255, so the bitmap side is between 7 and 517 pixels. For example,
  // Margin = 2 gives an 11 x 11 bitmap with the mark centred at (5, 5).
  Margin = std::clamp(Margin, 0, 255);
  const Integer size = 2 * Margin + 7;
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(size, size);
  TCanvas& c = bitmap->Canvas();
  c.Pen().SetColor(BkgColor);
  c.Brush().SetColor(BkgColor);
  c.Brush().SetStyle(bsSolid);
  // Fills the whole bitmap in the background colour, using both pen and brush. The pen is switched
  // to MarkColor afterwards because marks draw in the pen colour.
  c.Rectangle(0, 0, size, size);
  c.Pen().SetColor(MarkColor);
  // Parts of a mark that reach beyond the 7 x 7 box, such as mark 49's arms at x - 4, need a
  // Margin of at least 1 to fall inside the bitmap.
  DrawMarkOnCanvas(c, Mark, Margin + 3, Margin + 3);
  return bitmap;
}

}  // namespace vyr
