// The cross-hair and date/time label settings objects.
#include "vyrkestrum/foundation/annotations.h"

#include <algorithm>

#include "host/objects/assign_to.h"

namespace vyr {

// ---- TCrossHair ----

void TCrossHair::Changed() {
  // Calls OnChange with this object as the sender; when no handler is assigned, a change is not
  // reported anywhere.
  if (OnChange) OnChange(this);
}

// Each TCrossHair property setter stores the value and calls Changed even when the value is the
// same. SetPos and the TDTLabel setters that use StoreChanged skip equal values instead.
void TCrossHair::SetCrossHPosX(Double Value) {
  FPosX = Value;
  Changed();
}

void TCrossHair::SetCrossHPosY(Double Value) {
  FPosY = Value;
  Changed();
}

void TCrossHair::SetCrossHColor(TColor Value) {
  FColor = Value;
  Changed();
}

void TCrossHair::SetCrossHMode(TCrossHMode Value) {
  FMode = Value;
  Changed();
}

void TCrossHair::SetCrossHLineType(TPenStyle Value) {
  FLineType = Value;
  Changed();
}

void TCrossHair::SetCrossHLineWid(Integer Value) {
  FLineWid = Value;
  Changed();
}

void TCrossHair::SetCrossHLayer(Integer Value) {
  // Layer is kept at 1 or 2, so 0 is stored as 1 and 5 is stored as 2. Changed fires even when
  // clamping leaves the old value in place.
  FLayer = std::clamp(Value, 1, 2);
  Changed();
}

void TCrossHair::SetPos(Double X, Double Y) {
  // Moving both coordinates here fires one notification, where SetCrossHPosX followed by
  // SetCrossHPosY would fire two. An unchanged position fires none.
  if (X == FPosX && Y == FPosY) return;
  FPosX = X;
  FPosY = Y;
  Changed();
}

// Copies every field, OnChange included, straight into the members without calling Changed. The
// destination's own handler is replaced and no notification fires. A source of another class, or
// null, is passed on to TPersistent::Assign.
void TCrossHair::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TCrossHair*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  FPosX = other->FPosX;
  FPosY = other->FPosY;
  FColor = other->FColor;
  FMode = other->FMode;
  FLineType = other->FLineType;
  FLineWid = other->FLineWid;
  FLayer = other->FLayer;
  OnChange = other->OnChange;
}

void TCrossHair::AssignTo(TPersistent* Dest) const {
  // Hands the copy to detail::AssignToSameClass. TPersistent::AssignTo is used only when that call
  // returns false.
  if (!detail::AssignToSameClass(*this, Dest)) TPersistent::AssignTo(Dest);
}

// ---- TDTLabel ----

TDTLabel::~TDTLabel() { OnChange = nullptr; }

void TDTLabel::Changed() {
  if (OnChange) OnChange(this);
}

// Like the TCrossHair setters, this one and SetDAteOrder call Changed on every call, whether the
// value differs or not.
void TDTLabel::SetTimeFormat(TTimeFormat Value) {
  FTimeFormat = Value;
  Changed();
}

void TDTLabel::SetDAteOrder(TDateOrder Value) {
  FDateOrder = Value;
  Changed();
}

namespace {
// Stores Value into Field and fires when it differs.
template <class T>
void StoreChanged(TDTLabel& Label, T& Field, T Value) {
  // Comparing first means that storing the same value again does not fire OnChange.
  if (Field == Value) return;
  Field = Value;
  Label.Changed();
}
}  // namespace

void TDTLabel::SetDateSeparator(Char Value) { StoreChanged(*this, FDateSeparator, Value); }
void TDTLabel::SetTimeSeparator(Char Value) { StoreChanged(*this, FTimeSeparator, Value); }
void TDTLabel::SetYearLength(TYearLength Value) { StoreChanged(*this, FYearLength, Value); }
void TDTLabel::SetMonthName(Boolean Value) { StoreChanged(*this, FMonthName, Value); }
void TDTLabel::SetDateForTime(TDateForTime Value) { StoreChanged(*this, FDateForTime, Value); }

void TDTLabel::Assign(const TPersistent* Source) {
  // Follows the same pattern as TCrossHair::Assign: all seven fields and the handler are copied,
  // and Changed is not called.
  const auto* other = dynamic_cast<const TDTLabel*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  FTimeFormat = other->FTimeFormat;
  FDateSeparator = other->FDateSeparator;
  FTimeSeparator = other->FTimeSeparator;
  FYearLength = other->FYearLength;
  FMonthName = other->FMonthName;
  FDateOrder = other->FDateOrder;
  FDateForTime = other->FDateForTime;
  OnChange = other->OnChange;
}

void TDTLabel::AssignTo(TPersistent* Dest) const {
  if (!detail::AssignToSameClass(*this, Dest)) TPersistent::AssignTo(Dest);
}

// ---- Published properties (in declaration order, all stored, no stored defaults) ----

const TPublishedClass& TCrossHair::PublishedInfo() {
  // The table is built once, on the first call, and the same object is returned afterwards. Color
  // carries ColorTypeInfo so its values are handled as colours. OnChange has no setter, so it is
  // published as a plain field.
  static const TPublishedClass Info = PublishClass<TCrossHair, TPersistent>({
      Property("PosX", &TCrossHair::PosX, &TCrossHair::SetCrossHPosX),
      Property("PosY", &TCrossHair::PosY, &TCrossHair::SetCrossHPosY),
      Property("Color", &TCrossHair::Color, &TCrossHair::SetCrossHColor).Type(ColorTypeInfo()),
      Property("Layer", &TCrossHair::Layer, &TCrossHair::SetCrossHLayer),
      Property("Mode", &TCrossHair::Mode, &TCrossHair::SetCrossHMode),
      Property("LineType", &TCrossHair::LineType, &TCrossHair::SetCrossHLineType),
      Property("LineWid", &TCrossHair::LineWid, &TCrossHair::SetCrossHLineWid),
      Property("OnChange", &TCrossHair::OnChange),
  });
  return Info;
}

const TPublishedClass& TDTLabel::PublishedInfo() {
  // The published names need not match the setter names; for example, "DateOrder" is bound to
  // SetDAteOrder.
  static const TPublishedClass Info = PublishClass<TDTLabel, TPersistent>({
      Property("TimeFormat", &TDTLabel::TimeFormat, &TDTLabel::SetTimeFormat),
      Property("DateSeparator", &TDTLabel::DateSeparator, &TDTLabel::SetDateSeparator),
      Property("TimeSeparator", &TDTLabel::TimeSeparator, &TDTLabel::SetTimeSeparator),
      Property("YearLength", &TDTLabel::YearLength, &TDTLabel::SetYearLength),
      Property("MonthName", &TDTLabel::MonthName, &TDTLabel::SetMonthName),
      Property("DateOrder", &TDTLabel::DateOrder, &TDTLabel::SetDAteOrder),
      Property("DateForTime", &TDTLabel::DateForTime, &TDTLabel::SetDateForTime),
      Property("OnChange", &TDTLabel::OnChange),
  });
  return Info;
}

}  // namespace vyr
