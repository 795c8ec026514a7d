// Text on the POSIX raster: fonts found by fontconfig, glyphs rendered by FreeType.
#pragma once
#include <functional>
#include <string>

#include "vyrkestrum/host/graphics.h"

namespace vyr::detail {

// Cell width (sum of advances) and height (ascent + descent) of Text in Font.
TPoint FtTextExtent(const std::string& Text, const TFont& Font);
// Draws Text with its cell's top-left corner at (X, Y), calling Plot for each inked pixel.
void FtDrawText(Integer X, Integer Y, const std::string& Text, const TFont& Font,
                const std::function<void(Integer, Integer)>& Plot);
// The number of faces the font cache holds open (at most 64).
size_t FtCachedFaces();
// The pitch-and-family byte of the font fontconfig picks for Font.
Byte FtPitchAndFamily(const TFont& Font);

}  // namespace vyr::detail
