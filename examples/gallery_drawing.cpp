// Draws the gallery picture; see gallery_drawing.h.
#include "gallery_drawing.h"

#include <vyrkestrum/VYR_vyrbase.h>
#include <vyrkestrum/VYR_vyrcolors.h>

#include <span>
#include <string>

using namespace vyr;

namespace {

// Renders one PNG in three bands: the 52 marks as small bitmaps enlarged pixel by pixel, six frame
// styles on silver panels, and seven key-colour palettes interpolated to one colour per vertical
// line. The height is then cut to what was drawn, and the PNG is saved.
constexpr Integer kZoom = 4, kCell = 64, kColumns = 13;

// Draws the text with a clear brush so the background shows through, then sets the brush back to
// solid for the fills that follow.
void Label(TCanvas& C, Integer X, Integer Y, const std::string& Text) {
  C.Brush().SetStyle(bsClear);
  C.Font().SetColor(clBlack);
  C.TextOut(X, Y, Text);
  C.Brush().SetStyle(bsSolid);
}

// Nearest-neighbour zoom: each target pixel takes the source pixel at the integer-divided
// position, so with kZoom 4, target (7, 9) reads source (1, 2).
void Enlarged(TCanvas& C, const TBitmap& B, Integer X, Integer Y) {
  for (Integer y = 0; y < B.Height() * kZoom; ++y)
    for (Integer x = 0; x < B.Width() * kZoom; ++x) C.SetPixel(X + x, Y + y, B.Pixel(x / kZoom, y / kZoom));
}

}  // namespace

void DrawGalleryPng(const std::string& FileName) {
  const Integer width = kColumns * kCell + 20;
  TBitmap picture;
  picture.SetSize(width, 760);
  TCanvas& c = picture.Canvas();
  c.Font().SetName("DejaVu Sans");
  c.Font().SetSize(9);

  Label(c, 10, 6, "Marks 0-51 (screen forms, x4)");
  for (int mark = 0; mark < 52; ++mark) {
    // Thirteen marks per row, so mark 27 lands in column 1, row 2, at x = 74, y = 182.
    const Integer x = 10 + (mark % kColumns) * kCell, y = 26 + (mark / kColumns) * (kCell + 14);
    auto bitmap = CreateMarkAsBitmap(Byte(mark), 0x8B0000, 0xF4F4F4, 4);
    Enlarged(c, *bitmap, x, y);
    Label(c, x + 24, y + 15 * kZoom, std::to_string(mark));
  }

  // The four rows of marks (52 / 13) end at 26 + 4 * 78, and the frames start 10 pixels lower.
  Integer y = 26 + 4 * (kCell + 14) + 10;
  Label(c, 10, y, "Frame styles");
  const char* names[] = {"fsNone", "fsSimple", "fsLowered", "fsRaised", "fsEmbossed", "fsEngraved"};
  for (int style = fsNone; style <= fsEngraved; ++style) {
    const Integer x = 10 + style * 140;
    c.Brush().SetColor(clSilver);
    c.Pen().SetColor(clSilver);
    c.Rectangle(x, y + 20, x + 120, y + 80);
    DrawFrame(c, TFrameStyle(style), x + 10, y + 30, x + 110, y + 60, clWhite, 0xE0E0E0, clGray, 0x404040, clBlack);
    Label(c, x + 10, y + 64, names[style]);
  }

  y += 100;
  Label(c, 10, y, "Key-colour palettes");
  struct Palette {
    const char* name;
    std::span<const TColor> keys;
  };
  const Palette palettes[] = {{"Geo1", ColorArray_Geo1},       {"Geo2", ColorArray_Geo2},
                              {"Geo3", ColorArray_Geo3},       {"Rainbow", ColorArray_Rainbow},
                              {"Circle", ColorArray_Circle},   {"MorgenStemning", ColorArray_MorgenStemning},
                              {"Contrast", ColorArray_Contrast}};
  TColorArray colours(nullptr);
  colours.SetSize(width - 150);
  for (const Palette& p : palettes) {
    y += 22;
    colours.FillByInterpolation(0, p.keys);
    // Colour indices start at 1, one per pixel column, so line i is drawn at x 130 + i and the
    // last line at width - 20.
    for (Integer i = 1; i <= colours.Size(); ++i) {
      c.Pen().SetColor(colours.GetColorElem(i));
      c.MoveTo(130 + i, y);
      c.LineTo(130 + i, y + 18);
    }
    Label(c, 10, y + 2, p.name);
  }
  picture.SetHeight(y + 30);
  picture.SaveToFile(FileName);
}
