// The named-colour table, two colour lists for colour pickers, and colour <-> text conversions.
//
// All tables are constant data built into the library: they can be read at any time, including
// from static initialisers of other libraries or of the application, and need no module start.
// Docs: docs/colours.md
#pragma once
#include <cstddef>
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// Row i of AllVYRColors is the value of the colour named by row i of AllVYRColorNames (0..465):
// the sixteen basic colours, MoneyGreen, Cream and MedGray, then the X Window System names in
// alphabetical order with their numbered variants. Several rows share a value.
extern VYR_API const TColor AllVYRColors[466];

// The name column of the table, without the "cl" prefix. Indexing and iteration give
// std::string references that stay valid for the life of the process; an index outside 0..465
// gives an empty string. The strings are made on first use, so that reading them is safe at any
// time.
class VYR_API TColorNameList {
 public:
  const std::string& operator[](std::size_t Index) const;
  const std::string* begin() const;
  const std::string* end() const;
  static constexpr std::size_t size() { return 466; }
};
inline constexpr TColorNameList AllVYRColorNames{};

// The values of the 145 X11 colour names of the table (AliceBlue .. YellowGreen).
extern VYR_API const TColor X11Colors[145];
// The sixteen basic colours, MoneyGreen, SkyBlue, Cream, MedGray and 27 system-colour codes
// (FF0000nn: display colour nn; 1FFFFFFF: no colour; 20000000: default colour).
extern VYR_API const TColor PredefinedColors[47];

// Name of the first table row whose value equals Color in all 32 bits (Aqua, never Cyan). With
// WithHex the name comes as "$000000FF (clRed)"; a colour not in the table always gives just
// "$" and eight upper-case hexadecimal digits.
VYR_API std::string ObtainColorName(TColor Color, Boolean WithHex);
VYR_API std::string ObtainColorName(TColor Color);

// Exactly eight upper-case hexadecimal digits of the 32-bit value, no prefix ("000000FF").
VYR_API std::string ColorToHexStr(TColor Color);
// Reads hexadecimal text: blanks at both ends and a leading "$" are skipped, digits are read up
// to the first other character (the value keeps the last eight). No digits give 0 (black).
VYR_API TColor HexStrToColor(const std::string& Text);

}  // namespace vyr
