// Mixing, grey values, distance, contrast, random colours and the colour of a wavelength.
#include <algorithm>
#include <cmath>

#include "colours/color_math.h"
#include "vyrkestrum/colours/color_models.h"
#include "vyrkestrum/host/random.h"

namespace vyr {

using detail::BlueOf;
using detail::GreenOf;
using detail::MakeColor;
using detail::RedOf;

// Each component moves from Color1 towards Color2 by the clamped fraction and is truncated towards
// zero. For example, red 255 to 0 at 0.5 gives 127.5, which becomes 127.
TColor InterpolateColor(TColor Color1, TColor Color2, Double Fraction) {
  const Double f = detail::Clamp01(Fraction);
  const auto mix = [f](Integer c1, Integer c2) { return detail::Trunc((c2 - c1) * f + c1); };
  return MakeColor(mix(RedOf(Color1), RedOf(Color2)), mix(GreenOf(Color1), GreenOf(Color2)),
                   mix(BlueOf(Color1), BlueOf(Color2)));
}

TColor Interpolate3Colors(TColor Color1, TColor Color2, TColor Color3, Double Fraction) {
  const Double f = detail::Clamp01(Fraction);
  // A fraction of exactly 0.5 takes the lower branch with 1.0 and so returns Color2 itself. Above
  // 0.5 the upper half is rescaled to 0..1 between Color2 and Color3.
  if (f > 0.5) return InterpolateColor(Color2, Color3, (f - 0.5) * 2.0);
  return InterpolateColor(Color1, Color2, f * 2.0);
}

TColor MeanColor(TColor Color1, TColor Color2) { return InterpolateColor(Color1, Color2, 0.5); }

TColor ReverseRGBColor(TColor Color) { return MakeColor(BlueOf(Color), GreenOf(Color), RedOf(Color)); }

TColor InvertColor(TColor Color) { return MakeColor(255 - RedOf(Color), 255 - GreenOf(Color), 255 - BlueOf(Color)); }

// The deltas are added and then clamped, so an intensity of 0.9 raised by 0.2 becomes 1. A grey
// has hue -1 from ColorToHSI, which the way back reads as 359, so raising its saturation tints it
// towards red.
TColor AdjustColorIntSat(TColor Color, Double DeltaSat, Double DeltaInt) {
  Double h, s, i;
  ColorToHSI(Color, h, s, i);
  return HSItoColor(h, detail::Clamp01(s + DeltaSat), detail::Clamp01(i + DeltaInt));
}

// The weights sum to 1, so components in 0..255 give a grey in 0..255; Round breaks exact ties to
// even.
Integer RGBtoGray(Integer R, Integer G, Integer B) { return detail::Round(0.30L * R + 0.59L * G + 0.11L * B); }

TColor RGBtoGrayColor(Integer R, Integer G, Integer B) {
  const Integer gray = RGBtoGray(R, G, B);
  return MakeColor(gray, gray, gray);
}

Integer ColorToGray(TColor Color) { return RGBtoGray(RedOf(Color), GreenOf(Color), BlueOf(Color)); }

TColor ColorToGrayColor(TColor Color) { return RGBtoGrayColor(RedOf(Color), GreenOf(Color), BlueOf(Color)); }

Double RGBColorDistance(TColor Color1, TColor Color2) {
  const Integer dr = RedOf(Color1) - RedOf(Color2);
  const Integer dg = GreenOf(Color1) - GreenOf(Color2);
  const Integer db = BlueOf(Color1) - BlueOf(Color2);
  // The divisor scales the distance to 0..1: black against white gives sqrt(3*255^2 / 195075) = 1.
  return std::sqrt((dr * dr + dg * dg + db * db) / 195075.0);  // 195075 = 3 * 255^2
}

// Pure yellow has grey Round(0.30*255 + 0.59*255) = 227, which is at least 140, so it gets black.
TColor ContrastBWColor(TColor Color) { return ColorToGray(Color) >= 140 ? 0x000000u : 0xFFFFFFu; }

TColor RandomColor() {
  // The fixed draw order of blue, then green, then red decides which random value lands in which
  // component.
  const Integer blue = Random(256);
  const Integer green = Random(256);
  const Integer red = Random(256);
  return MakeColor(red, green, blue);
}

TColor RandomColor(Byte RedLow, Byte RedHigh, Byte GreenLow, Byte GreenHigh, Byte BlueLow, Byte BlueHigh) {
  const auto draw = [](Byte Low, Byte High) {
    // Reversed bounds are swapped, so (200, 100) draws from the same range as (100, 200).
    if (Low > High) std::swap(Low, High);
    return (Low + Random(High - Low + 1)) % 256;
  };
  const Integer blue = draw(BlueLow, BlueHigh);
  const Integer green = draw(GreenLow, GreenHigh);
  const Integer red = draw(RedLow, RedHigh);
  return MakeColor(red, green, blue);
}

TColor WavelengthToColor(Integer Wavelength, Double Gamma) {
  const Double w = Wavelength;
  Double r = 0, g = 0, b = 0;
  if (Wavelength >= 380 && Wavelength < 440)
    r = (440 - w) / 60, b = 1;
  else if (Wavelength >= 440 && Wavelength < 490)
    g = (w - 440) / 50, b = 1;
  else if (Wavelength >= 490 && Wavelength < 510)
    g = 1, b = (510 - w) / 20;
  else if (Wavelength >= 510 && Wavelength < 580)
    r = (w - 510) / 70, g = 1;
  else if (Wavelength >= 580 && Wavelength < 645)
    r = 1, g = (645 - w) / 65;
  else if (Wavelength >= 645 && Wavelength < 780)
    r = 1;

  // The eye's sensitivity falls off towards both ends of the visible range.
  Double f = 1;
  // The factor is 1 between 420 and 700 and falls linearly to 0.3 at 380 and at 780. At 750 it is
  // 0.3 + 0.7*30/80 = 0.5625.
  if (Wavelength > 700)
    f = 0.3 + 0.7 * (780 - w) / 80;
  else if (Wavelength < 420)
    f = 0.3 + 0.7 * (w - 380) / 40;
  // Far outside 380..780 the formulas go negative; those wavelengths already have all components
  // 0.
  if (f < 0) f = 0;

  const auto adjust = [f, Gamma](Double c) {
    // This keeps log(0) out of the power below, so a zero component stays 0 for any Gamma.
    if (f == 0 || c == 0) return 0;
    // This is 255 * (f*c)^Gamma. At 600 nm with Gamma 0.8, green is 45/65 ≈ 0.692, giving about
    // 190, while red 1 gives 255.
    return detail::Round(255 * std::exp(Gamma * std::log(f * c)));
  };
  return MakeColor(adjust(r), adjust(g), adjust(b));
}

}  // namespace vyr
