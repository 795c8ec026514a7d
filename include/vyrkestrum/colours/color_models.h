// Colour-space conversions and colour arithmetic on TColor values (0x00BBGGRR).
//
// Every function reads only the three low bytes of a colour (red, green, blue) and builds colours
// with a high byte of zero; system-colour codes are not resolved. Hue is in degrees (0 up to 360),
// the other components of HSL, HSV, HSI, CMY and CMYK are fractions 0..1. Round rounds ties to
// even whatever the floating-point rounding mode; Trunc drops the fraction. No function raises:
// arguments out of range are clamped as described, and a NaN where a fraction or hue is expected
// counts as 0.
// Docs: docs/colours.md
#pragma once
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// Mixing and simple transforms.
// Per component Trunc((c2 - c1) * Fraction + c1), Fraction clamped to 0..1.
VYR_API TColor InterpolateColor(TColor Color1, TColor Color2, Double Fraction);
// Fraction 0..0.5 runs from Color1 to Color2, above 0.5 from Color2 to Color3.
VYR_API TColor Interpolate3Colors(TColor Color1, TColor Color2, TColor Color3, Double Fraction);
VYR_API TColor MeanColor(TColor Color1, TColor Color2);  // truncated mean of each component
VYR_API TColor ReverseRGBColor(TColor Color);            // swaps red and blue
VYR_API TColor InvertColor(TColor Color);                // 255 minus each component
// Adds DeltaSat to the HSI saturation and DeltaInt to the intensity, each clamped to 0..1.
VYR_API TColor AdjustColorIntSat(TColor Color, Double DeltaSat, Double DeltaInt);

// HSL: R, G, B are clamped to 0..255 on the way in.
VYR_API void RGBtoHSL(Integer R, Integer G, Integer B, Double& H, Double& S, Double& L);
VYR_API void ColorToHSL(TColor Color, Double& H, Double& S, Double& L);
// Hues from -360 to 720 are brought into 0..360 by adding or subtracting 360 once; any other
// finite hue is reduced modulo 360. S and L are clamped to 0..1.
VYR_API void HSLtoRGB(Double H, Double S, Double L, Integer& R, Integer& G, Integer& B);
VYR_API TColor HSLtoColor(Double H, Double S, Double L);

// HSV: R, G, B are taken as given (not clamped). A grey other than black gets H = -1 (undefined
// hue); black gets H = 0 and S = 0.
VYR_API void RGBtoHSV(Integer R, Integer G, Integer B, Double& H, Double& S, Double& V);
VYR_API void ColorToHSV(TColor Color, Double& H, Double& S, Double& V);
// A hue below 0 or not below 360 counts as 0; S and V are clamped to 0..1.
VYR_API void HSVtoRGB(Double H, Double S, Double V, Integer& R, Integer& G, Integer& B);
VYR_API TColor HSVtoColor(Double H, Double S, Double V);

// HSI with the hexagonal hue of HSV; greys and black as in RGBtoHSV.
VYR_API void RGBtoHSI(Integer R, Integer G, Integer B, Double& H, Double& S, Double& I);
VYR_API void ColorToHSI(TColor Color, Double& H, Double& S, Double& I);
// Hue handled as in HSLtoRGB; S and I are clamped to 0..1.
VYR_API void HSItoRGB(Double H, Double S, Double I, Integer& R, Integer& G, Integer& B);
VYR_API TColor HSItoColor(Double H, Double S, Double I);

// CMY and CMYK.
VYR_API void RGBtoCMY(Byte R, Byte G, Byte B, Double& C, Double& M, Double& Y);
VYR_API void CMYtoRGB(Double C, Double M, Double Y, Byte& R, Byte& G, Byte& B);  // C, M, Y clamped to 0..1
// Clamps C, M, Y to 0..1, takes K as their minimum and subtracts it from each.
VYR_API void CMYtoCMYK(Double& C, Double& M, Double& Y, Double& K);
// Adds K to each of C, M, Y and clamps them to 0..1.
VYR_API void CMYKtoCMY(Double& C, Double& M, Double& Y, Double K);

// Grey value Round(0.30 R + 0.59 G + 0.11 B), computed in extended precision, inputs not clamped.
VYR_API Integer RGBtoGray(Integer R, Integer G, Integer B);
VYR_API TColor RGBtoGrayColor(Integer R, Integer G, Integer B);
VYR_API Integer ColorToGray(TColor Color);
VYR_API TColor ColorToGrayColor(TColor Color);

// Euclidean RGB distance scaled to 0 (equal) .. 1 (black against white).
VYR_API Double RGBColorDistance(TColor Color1, TColor Color2);
// Black for colours whose grey value is 140 or more, white otherwise.
VYR_API TColor ContrastBWColor(TColor Color);

// Random colours from the host's process-wide generator; components are drawn in the order
// blue, green, red. The bounded form draws each component from Low to High inclusive (bounds
// given the wrong way round are swapped).
VYR_API TColor RandomColor();
VYR_API TColor RandomColor(Byte RedLow, Byte RedHigh, Byte GreenLow, Byte GreenHigh, Byte BlueLow, Byte BlueHigh);

// Approximate visible colour of light of the given wavelength in nanometres (black outside
// 380..779), with gamma correction.
VYR_API TColor WavelengthToColor(Integer Wavelength, Double Gamma);

}  // namespace vyr
