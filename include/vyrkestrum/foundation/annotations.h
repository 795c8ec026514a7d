// Settings objects of chart annotations: a cross-hair (TCrossHair) and the date/time labelling of
// an axis (TDTLabel). Neither draws anything; the components that hold them read the settings
// and hear of changes through OnChange. Usage and decisions: docs/foundation-annotations.md.
#pragma once
#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/graphics.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// ---- Cross-hair ----

// Every setting starts at zero: position (0, 0), black, layer 0 (until one is set), chOff,
// psSolid, line width 0. Published, all stored: PosX, PosY, Color, Layer, Mode, LineType, LineWid,
// OnChange.
class VYR_API TCrossHair : public TPersistent {
  VYR_PUBLISHED
 public:
  Double PosX() const { return FPosX; }
  Double PosY() const { return FPosY; }
  TColor Color() const { return FColor; }
  Integer Layer() const { return FLayer; }
  TCrossHMode Mode() const { return FMode; }
  TPenStyle LineType() const { return FLineType; }
  Integer LineWid() const { return FLineWid; }

  // Each stores the value and fires OnChange, even for the value already set.
  void SetCrossHPosX(Double Value);
  void SetCrossHPosY(Double Value);
  void SetCrossHColor(TColor Value);
  void SetCrossHMode(TCrossHMode Value);
  void SetCrossHLineType(TPenStyle Value);
  void SetCrossHLineWid(Integer Value);
  // Below 1 becomes 1, above 2 becomes 2; then stored, and OnChange.
  void SetCrossHLayer(Integer Value);
  // Both coordinates and one OnChange when either differs; nothing when both are equal.
  void SetPos(Double X, Double Y);

  // Fires OnChange (Sender = this) when a handler is assigned.
  void Changed();
  // From a TCrossHair: every setting and its OnChange handler, without firing OnChange.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

  TNotifyEvent OnChange;

 private:
  Double FPosX = 0;
  Double FPosY = 0;
  TColor FColor = 0;
  TCrossHMode FMode = chOff;
  TPenStyle FLineType = psSolid;
  Integer FLineWid = 0;
  Integer FLayer = 0;
};

// ---- Date/time axis label ----

// Published, all stored: TimeFormat, DateSeparator, TimeSeparator, YearLength, MonthName,
// DateOrder, DateForTime, OnChange.
class VYR_API TDTLabel : public TPersistent {
  VYR_PUBLISHED
 public:
  // tfHHMMSS, '.', ':', ylYYYY, no month names, doYYMMDD, dtOnePerChart.
  TDTLabel() = default;
  // Clears OnChange before the object goes.
  ~TDTLabel() override;

  TTimeFormat TimeFormat() const { return FTimeFormat; }
  Char DateSeparator() const { return FDateSeparator; }
  Char TimeSeparator() const { return FTimeSeparator; }
  TYearLength YearLength() const { return FYearLength; }
  Boolean MonthName() const { return FMonthName; }
  TDateOrder DateOrder() const { return FDateOrder; }
  TDateForTime DateForTime() const { return FDateForTime; }

  // Store and fire OnChange always.
  void SetTimeFormat(TTimeFormat Value);
  void SetDAteOrder(TDateOrder Value);
  void SetDateOrder(TDateOrder Value) { SetDAteOrder(Value); }
  // Nothing for the value already set; otherwise store and fire OnChange.
  void SetDateSeparator(Char Value);
  void SetTimeSeparator(Char Value);
  void SetYearLength(TYearLength Value);
  void SetMonthName(Boolean Value);
  void SetDateForTime(TDateForTime Value);

  // Fires OnChange (Sender = this) when a handler is assigned.
  void Changed();
  // From a TDTLabel: the seven settings and its OnChange handler, without firing OnChange.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

  TNotifyEvent OnChange;

 private:
  TTimeFormat FTimeFormat = tfHHMMSS;
  Char FDateSeparator = '.';
  Char FTimeSeparator = ':';
  TYearLength FYearLength = ylYYYY;
  Boolean FMonthName = false;
  TDateOrder FDateOrder = doYYMMDD;
  TDateForTime FDateForTime = dtOnePerChart;
};

}  // namespace vyr
