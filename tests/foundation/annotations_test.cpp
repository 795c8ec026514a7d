/*
 * Checks TCrossHair and TDTLabel on their own: their start values, which setters fire OnChange,
 * how the cross-hair layer is clamped, and what Assign copies. TCrossHair's individual setters
 * fire on every call, even with the current value, whereas SetPos fires only on a change. TDTLabel
 * fires on every call only for the time format and date order, and otherwise only on a change.
 * Assign copies the settings together with the OnChange handler and does not fire it.
 */
#include <gtest/gtest.h>

#include "vyrkestrum/VYR_vyrbase.h"

namespace vyr {
namespace {

TEST(CrossHair, StartsAtZeroAndEverySetterFires) {
  TCrossHair c;
  EXPECT_EQ(c.PosX(), 0);
  EXPECT_EQ(c.Layer(), 0);  // until a layer is set
  EXPECT_EQ(c.Mode(), chOff);
  EXPECT_EQ(c.LineType(), psSolid);
  EXPECT_EQ(c.LineWid(), 0);
  int changes = 0;
  c.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &c);
    ++changes;
  };
  c.SetCrossHPosX(0);  // the current value fires too
  c.SetCrossHPosY(1.5);
  c.SetCrossHColor(0xFF);
  c.SetCrossHMode(chBoth);
  c.SetCrossHLineType(psDot);
  c.SetCrossHLineWid(3);
  EXPECT_EQ(changes, 6);
  // Layers below 1 become 1 and layers above 2 become 2, so -5 gives 1 and 7 gives 2. Each of the
  // five calls fires, which brings the count from 6 to 11.
  const struct { Integer In, Out; } layers[] = {{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {7, 2}};
  for (const auto& l : layers) {
    c.SetCrossHLayer(l.In);
    EXPECT_EQ(c.Layer(), l.Out) << l.In;
  }
  EXPECT_EQ(changes, 11);
}

TEST(CrossHair, SetPosFiresOnlyOnAChange) {
  TCrossHair c;
  int changes = 0;
  c.OnChange = [&](TObject*) { ++changes; };
  c.SetPos(0, 0);
  EXPECT_EQ(changes, 0);
  c.SetPos(0, 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(c.PosY(), 2);
}

TEST(CrossHair, AssignCopiesSettingsAndHandlerSilently) {
  TCrossHair a, b;
  int aChanges = 0, bChanges = 0;
  a.OnChange = [&](TObject*) { ++aChanges; };
  b.OnChange = [&](TObject*) { ++bChanges; };
  a.SetPos(3, 4);
  a.SetCrossHLayer(2);
  a.SetCrossHLineType(psDash);
  aChanges = 0;
  b.Assign(&a);
  // Neither handler runs during Assign, not even b's own, which Assign replaces.
  EXPECT_EQ(aChanges + bChanges, 0);
  EXPECT_EQ(b.PosX(), 3);
  EXPECT_EQ(b.Layer(), 2);
  EXPECT_EQ(b.LineType(), psDash);
  b.SetCrossHLineWid(2);  // the handler is now a's
  EXPECT_EQ(aChanges, 1);
  EXPECT_EQ(bChanges, 0);

  TCrossHair c;
  a.AssignTo(&c);
  EXPECT_EQ(c.PosY(), 4);
  TDTLabel l;
  // Assigning a TCrossHair to a TDTLabel is refused with EConvertError.
  EXPECT_THROW(l.Assign(&a), EConvertError);
}

TEST(DTLabel, DefaultsAndWhichSettersCompare) {
  TDTLabel l;
  EXPECT_EQ(l.TimeFormat(), tfHHMMSS);
  EXPECT_EQ(l.DateSeparator(), '.');
  EXPECT_EQ(l.TimeSeparator(), ':');
  EXPECT_EQ(l.YearLength(), ylYYYY);
  EXPECT_FALSE(l.MonthName());
  EXPECT_EQ(l.DateOrder(), doYYMMDD);
  EXPECT_EQ(l.DateForTime(), dtOnePerChart);
  int changes = 0;
  l.OnChange = [&](TObject*) { ++changes; };
  // Setting the current value: these two fire, the others stay quiet.
  l.SetTimeFormat(tfHHMMSS);
  l.SetDAteOrder(doYYMMDD);
  EXPECT_EQ(changes, 2);
  l.SetDateSeparator('.');
  l.SetTimeSeparator(':');
  l.SetYearLength(ylYYYY);
  l.SetMonthName(false);
  l.SetDateForTime(dtOnePerChart);
  EXPECT_EQ(changes, 2);
  l.SetDateSeparator('/');
  l.SetTimeSeparator('-');
  l.SetYearLength(ylYY);
  l.SetMonthName(true);
  l.SetDateForTime(dtAllTicks);
  EXPECT_EQ(changes, 7);

  TDTLabel copy;
  copy.Assign(&l);
  // Assign itself fires nothing on the copy or on the source.
  EXPECT_EQ(changes, 7);
  EXPECT_EQ(copy.DateSeparator(), '/');
  EXPECT_EQ(copy.YearLength(), ylYY);
  EXPECT_TRUE(copy.MonthName());
  EXPECT_EQ(copy.DateForTime(), dtAllTicks);
  copy.SetTimeFormat(tfAMPM);  // the handler came along
  EXPECT_EQ(changes, 8);
}

}  // namespace
}  // namespace vyr
