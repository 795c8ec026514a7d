// Pen, brush and font: plain settings with change notification.
#include <cstdint>

#include "host/graphics/graphics_device.h"
#include "vyrkestrum/host/graphics.h"

namespace vyr {
namespace {

// a * b / c rounded half away from zero (c > 0).
Integer MulDivRound(Integer a, Integer b, Integer c) {
  // The product is taken in 64 bits so that a * b cannot overflow before the division.
  const std::int64_t p = static_cast<std::int64_t>(a) * b;
  // Adding or subtracting c / 2 before truncating division rounds half away from zero, e.g. 8 * 96
  // / 72: (768 + 36) / 72 = 11.
  const std::int64_t q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
  // Kept within +-INT32_MAX so that the result can be negated.
  return static_cast<Integer>(q > INT32_MAX ? INT32_MAX : q < -INT32_MAX ? -INT32_MAX : q);
}

}  // namespace

TColor ColorToRGB(TColor Color) {
  // A colour whose top byte is 0x80 names a system colour by its low byte; any other colour keeps
  // its low 24 bits.
  if ((Color >> 24) == 0x80) return detail::SystemColor(Color & 0xFF);
  return Color & 0xFFFFFF;
}

// ---- TPen ----

void TPen::Changed() {
  if (OnChange) OnChange(this);
}
void TPen::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}
void TPen::SetWidth(Integer Value) {
  FWidth = Value;
  Changed();
}
void TPen::SetStyle(TPenStyle Value) {
  FStyle = Value;
  Changed();
}
void TPen::Assign(const TPersistent* Source) {
  // Copies every field, then notifies once; a source that is not a TPen goes to the base class.
  if (auto* P = dynamic_cast<const TPen*>(Source)) {
    FColor = P->FColor;
    FWidth = P->FWidth;
    FStyle = P->FStyle;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// ---- TBrush ----

void TBrush::Changed() {
  if (OnChange) OnChange(this);
}
void TBrush::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}
void TBrush::SetStyle(TBrushStyle Value) {
  FStyle = Value;
  Changed();
}
void TBrush::Assign(const TPersistent* Source) {
  if (auto* B = dynamic_cast<const TBrush*>(Source)) {
    FColor = B->FColor;
    FStyle = B->FStyle;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// ---- TFont ----

TFont::TFont() : FPixelsPerInch(detail::ScreenPixelsPerInch()) { FHeight = -MulDivRound(8, FPixelsPerInch, 72); }

void TFont::Changed() {
  if (OnChange) OnChange(this);
}
void TFont::SetName(const std::string& Value) {
  FName = Value;
  Changed();
}
// For example, height -11 at 96 pixels per inch gives (-792 - 48) / 96 = -8, so the size is 8.
Integer TFont::Size() const { return -MulDivRound(FHeight, 72, FPixelsPerInch); }
void TFont::SetSize(Integer Value) { SetHeight(-MulDivRound(Value, FPixelsPerInch, 72)); }
void TFont::SetHeight(Integer Value) {
  FHeight = Value;
  Changed();
}
void TFont::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}
void TFont::SetPixelsPerInch(Integer Value) {
  // Values below 1 are ignored so that MulDivRound always divides by a positive number; the height
  // is not changed, so there is no notification.
  if (Value < 1) return;
  FPixelsPerInch = Value;
}
void TFont::SetStyle(TFontStyles Value) {
  FStyle = Value;
  Changed();
}
void TFont::Assign(const TPersistent* Source) {
  if (auto* F = dynamic_cast<const TFont*>(Source)) {
    FName = F->FName;
    FColor = F->FColor;
    FStyle = F->FStyle;
    // With a different resolution the height is rebuilt from the point size, e.g. -11 at 96
    // becomes size 8, then -13 at 120.
    FHeight = FPixelsPerInch == F->FPixelsPerInch ? F->FHeight : -MulDivRound(F->Size(), FPixelsPerInch, 72);
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace vyr
