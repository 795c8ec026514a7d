#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_vyrcolors.h"

namespace vyr {
namespace {

std::string Lower(std::string S) {
  for (auto& c : S) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return S;
}

bool EndsInDigit(const std::string& S) { return !S.empty() && std::isdigit(static_cast<unsigned char>(S.back())); }

size_t RowOf(const std::string& Name) {
  const auto it = std::find(AllVYRColorNames.begin(), AllVYRColorNames.end(), Name);
  return static_cast<size_t>(it - AllVYRColorNames.begin());
}

TEST(ColorTable, LayoutOfTheRows) {
  ASSERT_EQ(std::size(AllVYRColors), 466u);
  ASSERT_EQ(std::size(AllVYRColorNames), 466u);
  const std::vector<std::string> basic = {"Black", "Maroon", "Green",      "Olive", "Navy",   "Purple", "Teal",
                                          "Gray",  "Silver", "Red",        "Lime",  "Yellow", "Blue",   "Fuchsia",
                                          "Aqua",  "White",  "MoneyGreen", "Cream", "MedGray"};
  EXPECT_TRUE(std::equal(basic.begin(), basic.end(), AllVYRColorNames.begin()));
  // From row 19 on: alphabetical regardless of case, names unique, no prefix.
  for (size_t i = 20; i < 466; ++i) EXPECT_LT(Lower(AllVYRColorNames[i - 1]), Lower(AllVYRColorNames[i])) << i;
  EXPECT_EQ(std::set<std::string>(AllVYRColorNames.begin(), AllVYRColorNames.end()).size(), 466u);
  for (const TColor c : AllVYRColors) EXPECT_EQ(c >> 24, 0u);
  EXPECT_EQ(AllVYRColorNames[-1], "");
  EXPECT_EQ(AllVYRColorNames[466], "");

  const struct {
    size_t Row;
    const char* Name;
    TColor Value;
  } rows[] = {{0, "Black", 0x000000},        {9, "Red", 0x0000FF},        {16, "MoneyGreen", 0xC0DCC0},
              {18, "MedGray", 0xA4A0A0},     {19, "AliceBlue", 0xFFF8F0}, {42, "Blue1", 0xFF0000},
              {47, "Bronze", 0x778899},      {63, "Carbon", 0x222222},    {358, "RebeccaPurple", 0x993366},
              {395, "SkyBlue", 0xF0CAA6},    {396, "SkyBlue1", 0xEBCE87}, {451, "WebGray", 0x808080},
              {465, "YellowGreen", 0x32CD9A}};
  for (const auto& r : rows) {
    EXPECT_EQ(AllVYRColorNames[r.Row], r.Name);
    EXPECT_EQ(AllVYRColors[r.Row], r.Value) << r.Name;
  }
}

// The X11 rows against the system's own X11 colour list (rgb.txt, "R G B name", RGB order).
// That list lacks the table's Bronze and Carbon (no X11 colours at all), and older releases also
// lack Crimson, Indigo, RebeccaPurple and the Web* variants; such names are skipped. Rows 0..18
// are the platform's basic colours, several of which differ from their X11 namesakes (Gray,
// Green, Maroon, Purple). SkyBlue and SkyBlue1 are kept as the platform defines them.
TEST(ColorTable, X11RowsMatchTheSystemColourList) {
  std::ifstream in("/usr/share/X11/rgb.txt");
  if (!in) in.open("Z:/usr/share/X11/rgb.txt");  // the same file seen from Wine
  if (!in) GTEST_SKIP() << "no X11 colour list on this system";
  std::map<std::string, TColor> x11;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    unsigned r, g, b;
    std::string word, name;
    if (line.empty() || line[0] == '!' || !(fields >> r >> g >> b)) continue;
    while (fields >> word) name += word;
    x11.emplace(Lower(name), r | (g << 8) | (b << 16));
  }
  const std::set<std::string> platformValues = {"SkyBlue", "SkyBlue1"};
  size_t compared = 0;
  for (size_t i = 19; i < 466; ++i) {
    const auto it = x11.find(Lower(AllVYRColorNames[i]));
    if (it == x11.end() || platformValues.count(AllVYRColorNames[i])) continue;
    EXPECT_EQ(AllVYRColors[i], it->second) << AllVYRColorNames[i];
    ++compared;
  }
  EXPECT_GT(compared, 400u);  // the file was really read
}

TEST(ColorTable, X11ColorsAreTheUnnumberedX11NamesInOrder) {
  // Every name without a number, alphabetically, less the platform's extras, the non-X11 names
  // and three X11 names the list leaves out.
  const std::set<std::string> left_out = {"Teal",   "MoneyGreen",           "Cream",    "MedGray",  "Bronze",
                                          "Carbon", "LightGoldenRodYellow", "NavyBlue", "VioletRed"};
  std::vector<std::string> names;
  for (const auto& n : AllVYRColorNames)
    if (!EndsInDigit(n) && !left_out.count(n)) names.push_back(n);
  std::sort(names.begin(), names.end(), [](auto& a, auto& b) { return Lower(a) < Lower(b); });
  ASSERT_EQ(names.size(), std::size(X11Colors));
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(X11Colors[i], AllVYRColors[RowOf(names[i])]) << names[i];
}

TEST(ColorTable, PredefinedColors) {
  ASSERT_EQ(std::size(PredefinedColors), 47u);
  EXPECT_TRUE(std::equal(AllVYRColors, AllVYRColors + 17, PredefinedColors));  // basic ones, MoneyGreen
  EXPECT_EQ(PredefinedColors[17], AllVYRColors[RowOf("SkyBlue")]);
  EXPECT_EQ(PredefinedColors[18], AllVYRColors[RowOf("Cream")]);
  EXPECT_EQ(PredefinedColors[19], AllVYRColors[RowOf("MedGray")]);
  std::set<TColor> special(PredefinedColors + 20, PredefinedColors + 47), expected = {0x1FFFFFFF, 0x20000000};
  for (TColor n = 0; n <= 0x18; ++n) expected.insert(0xFF000000 | n);
  EXPECT_EQ(special, expected);
  EXPECT_EQ(PredefinedColors[20], 0xFF00000Au);
  EXPECT_EQ(PredefinedColors[29], 0x20000000u);
  EXPECT_EQ(PredefinedColors[40], 0x1FFFFFFFu);
}

TEST(ColorNames, ObtainColorNameTakesTheFirstRow) {
  const struct {
    TColor Color;
    bool WithHex;
    const char* Expected;
  } cases[] = {
      {0x808080, false, "Gray"},
      {0x808080, true, "$00808080 (clGray)"},
      {0x0000FF, true, "$000000FF (clRed)"},
      {0x00FF00, false, "Lime"},
      {0xFFFF00, false, "Aqua"},
      {0x8B0000, false, "Blue4"},
      {0x578B2E, false, "SeaGreen"},
      {0xF0CAA6, false, "SkyBlue"},
      {0x123456, false, "$00123456"},
      {0x123456, true, "$00123456"},
      {0xFF0000FF, false, "$FF0000FF"},  // all 32 bits compared
      {0xFF00000F, true, "$FF00000F"},
  };
  for (const auto& c : cases) EXPECT_EQ(ObtainColorName(c.Color, c.WithHex), c.Expected);
  EXPECT_EQ(ObtainColorName(0xFFFF00), "Aqua");
  // Whatever the row, the name given belongs to a row at or before it with the same value.
  for (size_t i = 0; i < 466; ++i) {
    const size_t row = RowOf(ObtainColorName(AllVYRColors[i]));
    EXPECT_LE(row, i) << AllVYRColorNames[i];
    EXPECT_EQ(AllVYRColors[row], AllVYRColors[i]) << AllVYRColorNames[i];
  }
}

TEST(ColorNames, HexTextRoundTrips) {
  std::vector<TColor> colors(std::begin(AllVYRColors), std::end(AllVYRColors));
  colors.insert(colors.end(), std::begin(PredefinedColors), std::end(PredefinedColors));
  colors.insert(colors.end(), {0xFFFFFFFFu, 0x80000000u, 0x0ABCDEF1u});
  for (const TColor c : colors) {
    const std::string hex = ColorToHexStr(c);
    ASSERT_EQ(hex.size(), 8u);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
    EXPECT_EQ(HexStrToColor(hex), c) << hex;
    EXPECT_EQ(HexStrToColor(" $" + Lower(hex) + "  "), c) << hex;
  }
  EXPECT_EQ(ColorToHexStr(0x0000FF), "000000FF");
  EXPECT_EQ(ColorToHexStr(0xFF00000F), "FF00000F");
}

TEST(ColorNames, HexStrToColorReadsLeadingDigitsOnly) {
  const struct {
    const char* Text;
    TColor Expected;
  } cases[] = {
      {"  $ff0000 ", 0xFF0000},
      {"12xyz", 0x12},
      {"xyz", 0},
      {"", 0},
      {"   ", 0},
      {"$", 0},
      {"$$1", 0},
      {"\t1", 0},
      {"123456789", 0x23456789},
      {"1 2", 0x1},
      {"aBcD", 0xABCD},
  };
  for (const auto& c : cases) EXPECT_EQ(HexStrToColor(c.Text), c.Expected) << '"' << c.Text << '"';
}

}  // namespace
}  // namespace vyr
