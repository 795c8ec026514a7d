// Text on the POSIX raster: fonts found by fontconfig, glyphs rendered by FreeType.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vyrkestrum/host/graphics.h"

namespace vyr::detail {

// Cell width (sum of advances) and height (ascent + descent) of Text in Font.
TPoint FtTextExtent(const std::string& Text, const TFont& Font);
// Draws Text with its cell's top-left corner at (X, Y), calling Plot for each inked pixel.
void FtDrawText(Integer X, Integer Y, const std::string& Text, const TFont& Font,
                const std::function<void(Integer, Integer)>& Plot);
// Text laid out as FtDrawText draws it, for a device that draws glyphs from the font file itself.
struct FtGlyphRun {
  struct Glyph {
    unsigned Id;         // glyph index in the face
    Integer X;           // origin, from the start of the text
    unsigned char Char;  // the Windows-1252 character it shows
  };
  std::string File;  // the font file and the face's index in it
  int Index = 0;
  Integer Em = 0;  // em size in pixels
  Integer Ascent = 0;
  Integer Width = 0;  // sum of the advances
  std::vector<Glyph> Glyphs;
};
// False when no font at all can be found for Font.
bool FtLayoutText(const std::string& Text, const TFont& Font, FtGlyphRun& Run);
// The number of faces the font cache holds open (at most 64).
size_t FtCachedFaces();
// The pitch-and-family byte of the font fontconfig picks for Font.
Byte FtPitchAndFamily(const TFont& Font);

}  // namespace vyr::detail
