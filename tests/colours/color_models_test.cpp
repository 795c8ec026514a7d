/*
 * Tests the conversions between RGB and the HSV, HSL, HSI, CMY and CMYK models, as well as colour
 * mixing, grey values, distance, contrast, wavelength colours and random colours. HSV and HSL
 * results are checked against the rows that hsx_fixture.inc supplies in the RgbToHsx and HsxToRgb
 * layouts defined here. The other checks use hand-worked values for rounding, clamping, hue
 * wrapping and degenerate inputs. Colours are built and compared through Rgb, which puts red in
 * the low byte.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vyrkestrum/VYR_vyrcolors.h"
#include "vyrkestrum/host/random.h"

namespace vyr {
namespace {

// Used to check that NaN inputs still give a defined colour.
constexpr Double kNaN = std::numeric_limits<Double>::quiet_NaN();

// One fixture row: an RGB triple with its expected HSV and HSL values.
struct RgbToHsx {
  Integer R, G, B;
  Double HsvH, HsvS, HsvV, HslH, HslS, HslL;
};
// One reverse row: hue, saturation and the third component (V or L, depending on the table it sits
// in), together with the RGB they must give.
struct HsxToRgb {
  Double H, S, X;
  Integer R, G, B;
};
#include "hsx_fixture.inc"

// Red goes in bits 0-7, green in 8-15 and blue in 16-23, so Rgb(255, 0, 128) is 0x8000FF.
TColor Rgb(Integer R, Integer G, Integer B) { return static_cast<TColor>(R | (G << 8) | (B << 16)); }

TEST(ColorModels, HsvAndHslAgreeWithIndependentReference) {
  for (const auto& c : kRgbToHsx) {
    SCOPED_TRACE(testing::Message() << c.R << "," << c.G << "," << c.B);
    Double h, s, x;
    RGBtoHSV(c.R, c.G, c.B, h, s, x);
    // A grey other than black has an undefined hue, marked -1; the reference says 0.
    EXPECT_NEAR(h, c.HsvS == 0 && c.HsvV > 0 ? -1.0 : c.HsvH, 1e-9);
    EXPECT_NEAR(s, c.HsvS, 1e-12);
    EXPECT_NEAR(x, c.HsvV, 1e-12);
    RGBtoHSL(c.R, c.G, c.B, h, s, x);
    EXPECT_NEAR(h, c.HslH, 1e-9);
    EXPECT_NEAR(s, c.HslS, 1e-12);
    EXPECT_NEAR(x, c.HslL, 1e-12);
  }
  Integer r, g, b;
  for (const auto& c : kHsvToRgb) {
    HSVtoRGB(c.H, c.S, c.X, r, g, b);
    // Packing the channels into one TColor reports all three in a single comparison.
    EXPECT_EQ(Rgb(r, g, b), Rgb(c.R, c.G, c.B)) << "HSV " << c.H << " " << c.S << " " << c.X;
  }
  for (const auto& c : kHslToRgb) {
    HSLtoRGB(c.H, c.S, c.X, r, g, b);
    EXPECT_EQ(Rgb(r, g, b), Rgb(c.R, c.G, c.B)) << "HSL " << c.H << " " << c.S << " " << c.X;
  }
}

TEST(ColorModels, EveryModelRoundTripsRgb) {
  for (const auto& c : kRgbToHsx) {
    const TColor color = Rgb(c.R, c.G, c.B);
    Double h, s, x;
    ColorToHSL(color, h, s, x);
    // Each model must map a colour back to exactly itself, and an adjustment by zero must leave
    // the colour unchanged.
    EXPECT_EQ(HSLtoColor(h, s, x), color);
    ColorToHSV(color, h, s, x);
    EXPECT_EQ(HSVtoColor(h, s, x), color);
    ColorToHSI(color, h, s, x);
    EXPECT_EQ(HSItoColor(h, s, x), color);
    EXPECT_EQ(AdjustColorIntSat(color, 0, 0), color);
  }
}

TEST(ColorModels, RoundingTiesGoToEven) {
  // 255 * (k / 255) is exactly k here, so only the tie rule decides.
  const struct {
    Double Value;
    Integer Expected;
  } cases[] = {{0.5, 0}, {2.5, 2}, {4.5, 4}, {126.5, 126}, {127.5, 128}, {254.5, 254}};
  Integer r, g, b;
  for (const auto& c : cases) {
    // With S = 0, every channel is the value times 255, so 127.5 goes to 128, its even neighbour,
    // while 126.5 goes to 126.
    HSVtoRGB(0, 0, c.Value / 255.0, r, g, b);
    EXPECT_EQ(r, c.Expected) << c.Value;
    HSLtoRGB(0, 0, c.Value / 255.0, r, g, b);
    EXPECT_EQ(r, c.Expected) << c.Value;
  }
}

TEST(ColorModels, HueCorrection) {
  const auto hsl = [](Double H) { return HSLtoColor(H, 1, 0.5); };
  const auto hsi = [](Double H) { return HSItoColor(H, 0.8, 0.5); };
  const auto hsv = [](Double H) { return HSVtoColor(H, 1, 1); };
  // HSL and HSI wrap once, HSV takes any hue outside 0..360 as 0.
  for (const auto& f : {+hsl, +hsi}) {
    EXPECT_EQ(f(370), f(10));
    EXPECT_EQ(f(-30), f(330));
    EXPECT_EQ(f(360), f(0));
    EXPECT_EQ(f(-360), f(0));
    EXPECT_EQ(f(720), f(360));
    EXPECT_EQ(f(1000), f(280));  // beyond the single correction: reduced modulo 360
    EXPECT_EQ(f(kNaN), f(0));
    EXPECT_EQ(f(std::numeric_limits<Double>::infinity()), f(0));
  }
  // 0x0000FF is pure red, which is hue 0 at full saturation and value; 0xFF0000 is blue, hue 240.
  EXPECT_EQ(hsv(370), 0x0000FFu);
  EXPECT_EQ(hsv(360), 0x0000FFu);
  EXPECT_EQ(hsv(-30), 0x0000FFu);
  EXPECT_EQ(hsv(kNaN), 0x0000FFu);
  EXPECT_EQ(hsl(240), 0xFF0000u);
}

TEST(ColorModels, SpecialValuesOfTheForwardConversions) {
  Double h, s, x;
  RGBtoHSL(255, 0, 0, h, s, x);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(x, 0.5);
  RGBtoHSL(0, 0, 255, h, s, x);
  EXPECT_EQ(h, 240);
  // The inputs 300 and -5 are limited to 255 and 0.
  RGBtoHSL(300, -5, 0, h, s, x);  // clamped to pure red
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(x, 0.5);

  for (const auto& f : {RGBtoHSV, RGBtoHSI}) {
    f(0, 0, 0, h, s, x);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    f(77, 77, 77, h, s, x);
    // A grey has no hue, so it reads -1, while black reads 0.
    EXPECT_EQ(h, -1);
    EXPECT_EQ(s, 0);
  }
  RGBtoHSV(510, 0, 0, h, s, x);  // HSV does not clamp its inputs
  // 510 / 255 = 2, so the inputs are divided by 255 with no limit applied.
  EXPECT_EQ(x, 2.0);
  RGBtoHSI(255, 0, 0, h, s, x);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 1);
  // Intensity is the channel mean over 255: (255 + 0 + 0) / 3 / 255 = 1/3.
  EXPECT_DOUBLE_EQ(x, 1.0 / 3);
  // Extreme inputs stay defined: no overflow, no division by zero.
  RGBtoHSV(std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max(), 0, h, s, x);
  // Green is the largest channel and the minimum is INT_MIN, so the spread is 2^32 - 1 in floating
  // point. The hue is 120 + 60 (B - R) / spread = 120 + 60 * 2^31 / (2^32 - 1).
  EXPECT_DOUBLE_EQ(h, 120 + 60 * 2147483648.0 / 4294967295.0);
  RGBtoHSI(10, -10, 0, h, s, x);  // intensity 0 with a non-zero maximum
  // The intensity (10 - 10 + 0) / 3 is 0, so saturation and hue are given as 0 instead of being
  // divided by it.
  EXPECT_EQ(s, 0);
  EXPECT_EQ(h, 0);
}

TEST(ColorModels, ClampingOfFractions) {
  // Saturation 2 acts like 1, and both lightness -1 and NaN inputs give black.
  EXPECT_EQ(HSLtoColor(0, 2, 0.5), HSLtoColor(0, 1, 0.5));
  EXPECT_EQ(HSLtoColor(0, 1, -1), 0u);
  EXPECT_EQ(HSLtoColor(0, kNaN, kNaN), 0u);
  EXPECT_EQ(HSVtoColor(120, 1, 5), 0x00FF00u);
  // Saturation -1 acts like 0, which leaves grey at 0.5 * 255 = 127.5, rounded to 128 = 0x80.
  EXPECT_EQ(HSVtoColor(120, -1, 0.5), 0x808080u);
  EXPECT_EQ(HSItoColor(0, 0, 7), 0xFFFFFFu);
  EXPECT_EQ(HSItoColor(0, 1, 1), 0x0000FFu);  // components above 1 are limited

  Byte r, g, b;
  // C -1 is taken as 0 (red 255) and M 2 as 1 (green 0); Y 0.5 gives blue 127.5, which rounds to
  // 128.
  CMYtoRGB(-1, 2, 0.5, r, g, b);
  EXPECT_EQ(Rgb(r, g, b), Rgb(255, 0, 128));  // 127.5 rounds to even
  Double c, m, y;
  RGBtoCMY(255, 0, 51, c, m, y);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(m, 1);
  // Yellow is 1 - 51 / 255 = 0.8.
  EXPECT_DOUBLE_EQ(y, 0.8);
  CMYtoRGB(c, m, y, r, g, b);
  EXPECT_EQ(Rgb(r, g, b), Rgb(255, 0, 51));

  Double k;
  c = 0.2, m = 0.5, y = 0.7;
  // K is the smallest of C, M and Y (0.2), and it is subtracted from each of them, giving 0, 0.3
  // and 0.5.
  CMYtoCMYK(c, m, y, k);
  EXPECT_DOUBLE_EQ(c, 0);
  EXPECT_DOUBLE_EQ(m, 0.3);
  EXPECT_DOUBLE_EQ(y, 0.5);
  EXPECT_DOUBLE_EQ(k, 0.2);
  c = -1, m = 2, y = 0.5;
  // The inputs are limited to 0..1 first, so K is the minimum, 0, and M becomes 1.
  CMYtoCMYK(c, m, y, k);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(m, 1);
  c = 0.5, m = 0.8, y = 0.1;
  // Adding K back gives 0.8, then 1.1 held at 1, and 0.4.
  CMYKtoCMY(c, m, y, 0.3);
  EXPECT_DOUBLE_EQ(c, 0.8);
  EXPECT_EQ(m, 1);
  EXPECT_DOUBLE_EQ(y, 0.4);
}

TEST(ColorMixing, InterpolationTruncatesAndClamps) {
  const TColor c1 = 0x102030, c2 = 0x90A0B0, c3 = 0xFFFFFF;
  // Each channel is truncated, so 255 * 0.5 = 127.5 gives 0x7F.
  EXPECT_EQ(InterpolateColor(0, 0xFFFFFF, 0.5), 0x7F7F7Fu);
  EXPECT_EQ(MeanColor(0, 0xFFFFFF), 0x7F7F7Fu);
  EXPECT_EQ(MeanColor(0xFF000000, 0x000003), 0x000001u);     // high byte ignored
  EXPECT_EQ(InterpolateColor(0xFFFFFF, 0, 0.5), 0x7F7F7Fu);  // 127.5 truncated
  // The fraction is limited to 0..1, and NaN gives the first colour.
  EXPECT_EQ(InterpolateColor(c1, c2, -3), c1);
  EXPECT_EQ(InterpolateColor(c1, c2, 3), c2);
  EXPECT_EQ(InterpolateColor(c1, c2, kNaN), c1);
  // Red is 0x30 + 0.25 * (0xB0 - 0x30) = 0x50, green is 0x40 and blue is 0x30.
  EXPECT_EQ(InterpolateColor(c1, c2, 0.25), 0x304050u);

  // The first half of the fraction range blends c1 into c2, and the second half blends c2 into c3,
  // each at twice the rate.
  EXPECT_EQ(Interpolate3Colors(c1, c2, c3, -1), c1);
  EXPECT_EQ(Interpolate3Colors(c1, c2, c3, 0.25), InterpolateColor(c1, c2, 0.5));
  EXPECT_EQ(Interpolate3Colors(c1, c2, c3, 0.5), c2);
  EXPECT_EQ(Interpolate3Colors(c1, c2, c3, 0.75), InterpolateColor(c2, c3, 0.5));
  EXPECT_EQ(Interpolate3Colors(c1, c2, c3, 2), c3);
}

TEST(ColorMixing, SimpleTransforms) {
  // The high byte is dropped, then red and blue trade places.
  EXPECT_EQ(ReverseRGBColor(0xFF123456), 0x563412u);
  EXPECT_EQ(InvertColor(0xFF123456), 0xEDCBA9u);
  // The result is grey 85 = 255 / 3 in every channel, a third of full red.
  EXPECT_EQ(AdjustColorIntSat(0x0000FF, -1, 0), 0x555555u);  // red without saturation
  EXPECT_EQ(AdjustColorIntSat(0x808080, 0, 0.2), 0xB3B3B3u);
  EXPECT_EQ(AdjustColorIntSat(0x808080, 0, 5), 0xFFFFFFu);
}

TEST(ColorMixing, GreyDistanceAndContrast) {
  EXPECT_EQ(RGBtoGray(255, 255, 255), 255);
  // The weights are 0.30, 0.59 and 0.11: 100 red gives 30, and -100 red with 1000 green gives 590
  // - 30 = 560.
  EXPECT_EQ(RGBtoGray(100, 0, 0), 30);
  EXPECT_EQ(RGBtoGray(0, 100, 0), 59);
  EXPECT_EQ(RGBtoGray(0, 0, 100), 11);
  EXPECT_EQ(RGBtoGray(-100, 1000, 0), 560);  // not clamped
  EXPECT_EQ(RGBtoGrayColor(0, 100, 0), 0x3B3B3Bu);
  // The high byte is ignored, and red 100 gives grey 30.
  EXPECT_EQ(ColorToGray(0xFF000064), 30);
  EXPECT_EQ(ColorToGrayColor(0x640000), 0x0B0B0Bu);
  const Integer big = std::numeric_limits<Integer>::max();
  EXPECT_GE(RGBtoGray(big, big, big), big - 1);  // saturates instead of overflowing

  // Black to white is 1, the largest distance, while pure red to black is sqrt(1/3): one of three
  // channels differs fully.
  EXPECT_EQ(RGBColorDistance(0, 0xFFFFFF), 1.0);
  EXPECT_EQ(RGBColorDistance(0x123456, 0xFF123456), 0.0);
  EXPECT_DOUBLE_EQ(RGBColorDistance(0x0000FF, 0), std::sqrt(1.0 / 3));

  // The threshold is grey 140, where 140 and above give black and 139 gives white. Cyan 0x00FFFF
  // has a grey of about 227, whereas blue 0xFF0000 has only about 28.
  EXPECT_EQ(ContrastBWColor(0x8C8C8C), 0x000000u);  // grey value exactly 140
  EXPECT_EQ(ContrastBWColor(0x8B8B8B), 0xFFFFFFu);
  EXPECT_EQ(ContrastBWColor(0x00FFFF), 0x000000u);
  EXPECT_EQ(ContrastBWColor(0xFF0000), 0xFFFFFFu);
}

TEST(ColorMixing, WavelengthBandEdges) {
  const struct {
    Integer Nm;
    Double Gamma;
    TColor Expected;
  } cases[] = {
      {379, 1, 0x000000}, {380, 0.8, 0x610061},
      {419, 1, 0xFB0058}, {420, 1, 0xFF0055},
      {439, 1, 0xFF0004}, {440, 1, 0xFF0000},
      {489, 1, 0xFFFA00}, {490, 1, 0xFFFF00},
      {509, 1, 0x0DFF00}, {510, 1, 0x00FF00},
      {579, 1, 0x00FFFB}, {580, 1, 0x00FFFF},
      {644, 1, 0x0004FF}, {645, 1, 0x0000FF},
      {700, 1, 0x0000FF}, {701, 1, 0x0000FD},
      {750, 1, 0x00008F}, {750, 0.8, 0x0000A1},
      {779, 1, 0x00004F}, {780, 1, 0x000000},
      {-5, 1, 0x000000},  {std::numeric_limits<Integer>::max(), 1, 0x000000},
  };
  // Light outside 380..779 nm is black. A gamma below 1 brightens the weak edge bands: 750 nm
  // gives 0x8F at gamma 1 and 0xA1 at gamma 0.8.
  for (const auto& c : cases) EXPECT_EQ(WavelengthToColor(c.Nm, c.Gamma), c.Expected) << c.Nm;
  // Nonsense gammas give some colour, never undefined behaviour.
  for (const Double gamma : {kNaN, -1.0, 0.0, 1e300, -1e300})
    EXPECT_EQ(WavelengthToColor(600, gamma) >> 24, 0u) << gamma;
}

TEST(ColorMixing, RandomColorsDrawBlueGreenRed) {
  RandSeed = 12345;
  // Draws blue, green, then red, with the same bounds the calls below use. Random(n) gives 0..n-1,
  // so 100 + Random(156) spans 100..255.
  const Integer blue = Random(256), green = Random(256), red = Random(256);
  const Integer blue2 = 40 + Random(11), green2 = 7 + Random(1), red2 = 100 + Random(156);
  RandSeed = 12345;
  // Reseeding replays the same draws, so these checks hold only if RandomColor draws in that
  // order.
  EXPECT_EQ(RandomColor(), Rgb(red, green, blue));
  EXPECT_EQ(RandomColor(100, 255, 7, 7, 40, 50), Rgb(red2, green2, blue2));
}

TEST(ColorMixing, RandomColorsStayWithinTheirBounds) {
  // The bounds come as red, green and blue pairs, so fixing each pair gives red 1, green 2 and
  // blue 3.
  EXPECT_EQ(RandomColor(1, 1, 2, 2, 3, 3), 0x030201u);
  for (int i = 0; i < 500; ++i) {
    // The blue bounds 250 and 200 come in reversed order and are still honoured, and the high byte
    // stays zero.
    const TColor c = RandomColor(10, 20, 0, 255, 250, 200);  // blue bounds reversed
    EXPECT_GE(c & 0xFF, 10u);
    EXPECT_LE(c & 0xFF, 20u);
    EXPECT_GE(c >> 16, 200u);
    EXPECT_LE(c >> 16, 250u);
    EXPECT_EQ(RandomColor() >> 24, 0u);
  }
}

}  // namespace
}  // namespace vyr
