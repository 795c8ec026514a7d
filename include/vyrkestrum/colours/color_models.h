// Colour-space conversions and colour arithmetic on TColor values (0x00BBGGRR).
//
// Every function reads only the three low bytes of a colour (red, green, blue) and builds colours
// with a high byte of zero; system-colour codes are not resolved. Hue is in degrees (0 up to 360),
// the other components of HSL, HSV, HSI, CMY and CMYK are fractions 0..1. Round rounds ties to
// even whatever the floating-point rounding mode; Trunc drops the fraction. No function raises:
// arguments out of range are clamped as described, and a NaN where a fraction or hue is expected
// counts as 0.
#pragma once
#include "vyrkestrum/host/types.h"

namespace vyr {

// Mixing and simple transforms.
// Per component Trunc((c2 - c1) * Fraction + c1), Fraction clamped to 0..1.
TColor InterpolateColor(TColor Color1, TColor Color2, Double Fraction);
// Fraction 0..0.5 runs from Color1 to Color2, above 0.5 from Color2 to Color3.
TColor Interpolate3Colors(TColor Color1, TColor Color2, TColor Color3, Double Fraction);
TColor MeanColor(TColor Color1, TColor Color2);  // truncated mean of each component
TColor ReverseRGBColor(TColor Color);            // swaps red and blue
TColor InvertColor(TColor Color);                // 255 minus each component
// Adds DeltaSat to the HSI saturation and DeltaInt to the intensity, each clamped to 0..1.
TColor AdjustColorIntSat(TColor Color, Double DeltaSat, Double DeltaInt);

// HSL: R, G, B are clamped to 0..255 on the way in.
void RGBtoHSL(Integer R, Integer G, Integer B, Double& H, Double& S, Double& L);
void ColorToHSL(TColor Color, Double& H, Double& S, Double& L);
// Hues from -360 to 720 are brought into 0..360 by adding or subtracting 360 once; any other
// finite hue is reduced modulo 360. S and L are clamped to 0..1.
void HSLtoRGB(Double H, Double S, Double L, Integer& R, Integer& G, Integer& B);
TColor HSLtoColor(Double H, Double S, Double L);

// HSV: R, G, B are taken as given (not clamped). A grey other than black gets H = -1 (undefined
// hue); black gets H = 0 and S = 0.
void RGBtoHSV(Integer R, Integer G, Integer B, Double& H, Double& S, Double& V);
void ColorToHSV(TColor Color, Double& H, Double& S, Double& V);
// A hue below 0 or not below 360 counts as 0; S and V are clamped to 0..1.
void HSVtoRGB(Double H, Double S, Double V, Integer& R, Integer& G, Integer& B);
TColor HSVtoColor(Double H, Double S, Double V);

// HSI with the hexagonal hue of HSV; greys and black as in RGBtoHSV.
void RGBtoHSI(Integer R, Integer G, Integer B, Double& H, Double& S, Double& I);
void ColorToHSI(TColor Color, Double& H, Double& S, Double& I);
// Hue handled as in HSLtoRGB; S and I are clamped to 0..1.
void HSItoRGB(Double H, Double S, Double I, Integer& R, Integer& G, Integer& B);
TColor HSItoColor(Double H, Double S, Double I);

// CMY and CMYK.
void RGBtoCMY(Byte R, Byte G, Byte B, Double& C, Double& M, Double& Y);
void CMYtoRGB(Double C, Double M, Double Y, Byte& R, Byte& G, Byte& B);  // C, M, Y clamped to 0..1
// Clamps C, M, Y to 0..1, takes K as their minimum and subtracts it from each.
void CMYtoCMYK(Double& C, Double& M, Double& Y, Double& K);
// Adds K to each of C, M, Y and clamps them to 0..1.
void CMYKtoCMY(Double& C, Double& M, Double& Y, Double K);

// Grey value Round(0.30 R + 0.59 G + 0.11 B), computed in extended precision, inputs not clamped.
Integer RGBtoGray(Integer R, Integer G, Integer B);
TColor RGBtoGrayColor(Integer R, Integer G, Integer B);
Integer ColorToGray(TColor Color);
TColor ColorToGrayColor(TColor Color);

// Euclidean RGB distance scaled to 0 (equal) .. 1 (black against white).
Double RGBColorDistance(TColor Color1, TColor Color2);
// Black for colours whose grey value is 140 or more, white otherwise.
TColor ContrastBWColor(TColor Color);

// Random colours from the host's process-wide generator; components are drawn in the order
// blue, green, red. The bounded form draws each component from Low to High inclusive (bounds
// given the wrong way round are swapped).
TColor RandomColor();
TColor RandomColor(Byte RedLow, Byte RedHigh, Byte GreenLow, Byte GreenHigh, Byte BlueLow, Byte BlueHigh);

// Approximate visible colour of light of the given wavelength in nanometres (black outside
// 380..779), with gamma correction.
TColor WavelengthToColor(Integer Wavelength, Double Gamma);

}  // namespace vyr
