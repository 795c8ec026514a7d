// Conversions between RGB and the HSL, HSV, HSI, CMY and CMYK colour models.
#include "vyrkestrum/colours/color_models.h"

#include <algorithm>
#include <cmath>

#include "colours/color_math.h"

namespace vyr {
namespace {

using detail::Clamp01;
using detail::Round;
using detail::Trunc;

// Signed fractional part, as x - Trunc(x).
Double Frac(Double X) { return X - std::trunc(X); }

// Brings a hue from -360..720 into 0..360 with one correction; other finite hues are reduced
// modulo 360 and NaN or infinite hues count as 0, so that the sector index stays in 0..6.
Double CorrectHue(Double H) {
  if (!std::isfinite(H)) return 0.0;
  if (H < 0.0) H += 360.0;
  if (H > 360.0) H -= 360.0;
  if (H < 0.0 || H > 360.0) {
    H = std::fmod(H, 360.0);
    if (H < 0.0) H += 360.0;
  }
  return H;
}

// Sector 0..5 of a hue in 0..360 (360 belongs to sector 0).
int HueSector(Double H) {
  const int k = static_cast<int>(H / 60.0);
  return k >= 6 ? 0 : k;
}

// The chroma C and the second-largest component X placed into (r, g, b) by hue sector.
struct Components {
  Double R, G, B;
};

Components PlaceBySector(int Sector, Double C, Double X) {
  switch (Sector) {
    case 0:
      return {C, X, 0};
    case 1:
      return {X, C, 0};
    case 2:
      return {0, C, X};
    case 3:
      return {0, X, C};
    case 4:
      return {X, 0, C};
    default:
      return {C, 0, X};
  }
}

// Maximum, minimum and range of three components, with the index of the maximum (0 red,
// 1 green, 2 blue; a later component wins only when strictly larger). Held in Int64 so that any
// Integer inputs fit.
struct Extremes {
  Int64 Max, Min, Delta;
  int MaxIndex;
};

Extremes FindExtremes(Int64 R, Int64 G, Int64 B) {
  Extremes e{R, std::min({R, G, B}), 0, 0};
  if (G > e.Max) e.Max = G, e.MaxIndex = 1;
  if (B > e.Max) e.Max = B, e.MaxIndex = 2;
  e.Delta = e.Max - e.Min;
  return e;
}

// Hexagonal hue in degrees 0..360 from the index of the maximum; Delta must not be 0.
Double HexagonalHue(const Extremes& E, Int64 R, Int64 G, Int64 B) {
  const auto delta = static_cast<Double>(E.Delta);
  Double h;
  switch (E.MaxIndex) {
    case 0:
      h = static_cast<Double>(G - B) / delta;
      break;
    case 1:
      h = static_cast<Double>(B - R) / delta + 2.0;
      break;
    default:
      h = static_cast<Double>(R - G) / delta + 4.0;
      break;
  }
  h *= 60.0;
  return h < 0.0 ? h + 360.0 : h;
}

}  // namespace

void RGBtoHSL(Integer R, Integer G, Integer B, Double& H, Double& S, Double& L) {
  const Double r = Clamp01(R / 255.0), g = Clamp01(G / 255.0), b = Clamp01(B / 255.0);
  const Double max = std::max({r, g, b}), min = std::min({r, g, b});
  const Double delta = max - min;
  H = 0.0;
  if (delta != 0.0) {
    if (max == r)
      H = 6.0 * Frac(((g - b) / delta) / 6.0);
    else if (max == g)
      H = (b - r) / delta + 2.0;
    else
      H = (r - g) / delta + 4.0;
  }
  H *= 60.0;
  if (H < 0.0) H += 360.0;
  L = (max + min) / 2.0;
  S = delta == 0.0 ? 0.0 : delta / (1.0 - std::fabs(2.0 * L - 1.0));
}

void HSLtoRGB(Double H, Double S, Double L, Integer& R, Integer& G, Integer& B) {
  H = CorrectHue(H);
  S = Clamp01(S);
  L = Clamp01(L);
  const Double c = (1.0 - std::fabs(2.0 * L - 1.0)) * S;
  const Double x = (1.0 - std::fabs(2.0 * Frac(H / 120.0) - 1.0)) * c;
  const Components p = PlaceBySector(HueSector(H), c, x);
  const Double m = L - c / 2.0;
  R = Round(255.0 * (p.R + m));
  G = Round(255.0 * (p.G + m));
  B = Round(255.0 * (p.B + m));
}

void RGBtoHSV(Integer R, Integer G, Integer B, Double& H, Double& S, Double& V) {
  const Extremes e = FindExtremes(R, G, B);
  V = static_cast<Double>(e.Max) / 255.0;
  H = 0.0;
  S = 0.0;
  if (e.Max == 0) return;
  S = static_cast<Double>(e.Delta) / static_cast<Double>(e.Max);
  H = S == 0.0 ? -1.0 : HexagonalHue(e, R, G, B);
}

void HSVtoRGB(Double H, Double S, Double V, Integer& R, Integer& G, Integer& B) {
  S = Clamp01(S);
  V = Clamp01(V);
  if (!(H >= 0.0 && H < 360.0)) H = 0.0;  // no wrapping; NaN counts as 0 too
  if (S == 0.0) {
    R = G = B = Round(255.0 * V);
    return;
  }
  const Double h = H / 60.0;
  const Integer i = Trunc(h);
  const Double f = h - i;
  const Double p = (1.0 - S) * V, q = (1.0 - S * f) * V, t = (1.0 - (1.0 - f) * S) * V;
  Double r, g, b;
  switch (i) {
    case 0:
      r = V, g = t, b = p;
      break;
    case 1:
      r = q, g = V, b = p;
      break;
    case 2:
      r = p, g = V, b = t;
      break;
    case 3:
      r = p, g = q, b = V;
      break;
    case 4:
      r = t, g = p, b = V;
      break;
    default:
      r = V, g = p, b = q;
      break;
  }
  R = Round(255.0 * r);
  G = Round(255.0 * g);
  B = Round(255.0 * b);
}

void RGBtoHSI(Integer R, Integer G, Integer B, Double& H, Double& S, Double& I) {
  const Extremes e = FindExtremes(R, G, B);
  I = (static_cast<Double>(R) + G + B) / 3.0 / 255.0;
  H = 0.0;
  S = 0.0;
  // I = 0 with a non-zero maximum needs negative inputs; it is handled like black rather than
  // dividing by zero.
  if (e.Max == 0 || I == 0.0) return;
  S = 1.0 - (static_cast<Double>(e.Min) / 255.0) / I;
  H = S == 0.0 ? -1.0 : HexagonalHue(e, R, G, B);
}

void HSItoRGB(Double H, Double S, Double I, Integer& R, Integer& G, Integer& B) {
  H = CorrectHue(H);
  S = Clamp01(S);
  I = Clamp01(I);
  const Double z = 1.0 - std::fabs(2.0 * Frac(H / 120.0) - 1.0);
  const Double c = 3.0 * I * S / (1.0 + z);
  const Double m = (1.0 - S) * I;
  const Components p = PlaceBySector(HueSector(H), c, c * z);
  R = Round(255.0 * std::min(p.R + m, 1.0));
  G = Round(255.0 * std::min(p.G + m, 1.0));
  B = Round(255.0 * std::min(p.B + m, 1.0));
}

void ColorToHSL(TColor Color, Double& H, Double& S, Double& L) {
  RGBtoHSL(detail::RedOf(Color), detail::GreenOf(Color), detail::BlueOf(Color), H, S, L);
}
void ColorToHSV(TColor Color, Double& H, Double& S, Double& V) {
  RGBtoHSV(detail::RedOf(Color), detail::GreenOf(Color), detail::BlueOf(Color), H, S, V);
}
void ColorToHSI(TColor Color, Double& H, Double& S, Double& I) {
  RGBtoHSI(detail::RedOf(Color), detail::GreenOf(Color), detail::BlueOf(Color), H, S, I);
}

TColor HSLtoColor(Double H, Double S, Double L) {
  Integer r, g, b;
  HSLtoRGB(H, S, L, r, g, b);
  return detail::MakeColor(r, g, b);
}
TColor HSVtoColor(Double H, Double S, Double V) {
  Integer r, g, b;
  HSVtoRGB(H, S, V, r, g, b);
  return detail::MakeColor(r, g, b);
}
TColor HSItoColor(Double H, Double S, Double I) {
  Integer r, g, b;
  HSItoRGB(H, S, I, r, g, b);
  return detail::MakeColor(r, g, b);
}

void RGBtoCMY(Byte R, Byte G, Byte B, Double& C, Double& M, Double& Y) {
  C = 1.0 - R / 255.0;
  M = 1.0 - G / 255.0;
  Y = 1.0 - B / 255.0;
}

void CMYtoRGB(Double C, Double M, Double Y, Byte& R, Byte& G, Byte& B) {
  R = static_cast<Byte>(Round((1.0 - Clamp01(C)) * 255.0));
  G = static_cast<Byte>(Round((1.0 - Clamp01(M)) * 255.0));
  B = static_cast<Byte>(Round((1.0 - Clamp01(Y)) * 255.0));
}

void CMYtoCMYK(Double& C, Double& M, Double& Y, Double& K) {
  C = Clamp01(C);
  M = Clamp01(M);
  Y = Clamp01(Y);
  K = std::min({C, M, Y});
  C -= K;
  M -= K;
  Y -= K;
}

void CMYKtoCMY(Double& C, Double& M, Double& Y, Double K) {
  C = Clamp01(C + K);
  M = Clamp01(M + K);
  Y = Clamp01(Y + K);
}

}  // namespace vyr
