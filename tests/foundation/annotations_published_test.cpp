// TCrossHair and TDTLabel as published settings of a component: dotted names in the forms.
#include <gtest/gtest.h>

#include "vyrkestrum/VYR_vyrbase.h"
#include "support/form_text.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/typinfo.h"

namespace vyr {
namespace {

// A component whose two published properties are the annotation objects themselves, so the form
// text shows their settings under dotted names such as CrossHair.Color.
class TAxisHolder : public TComponent {
  VYR_PUBLISHED
 public:
  explicit TAxisHolder(TComponent* AOwner) : TComponent(AOwner) {}
  TCrossHair CrossHair;
  TDTLabel DTLabel;
};

// The table is built once, on the first call, lists the two properties on top of what TComponent
// publishes, and lives for the rest of the run.
const TPublishedClass& TAxisHolder::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TAxisHolder, TComponent>({
      Property("CrossHair", &TAxisHolder::CrossHair),
      Property("DTLabel", &TAxisHolder::DTLabel),
  });
  return Info;
}

using test::FormText;

TEST(AnnotationsPublished, AllStoredEvenAtTheirStartValues) {
  TAxisHolder h(nullptr);
  h.SetName("Axis");
  // Ordinal settings without a stored default are always written; zero floats never are.
  EXPECT_EQ(FormText(h),
            "object Axis: TAxisHolder\r\n"
            "  CrossHair.Color = clBlack\r\n"
            "  CrossHair.Layer = 0\r\n"
            "  CrossHair.Mode = chOff\r\n"
            "  CrossHair.LineType = psSolid\r\n"
            "  CrossHair.LineWid = 0\r\n"
            "  DTLabel.TimeFormat = tfHHMMSS\r\n"
            "  DTLabel.DateSeparator = '.'\r\n"
            "  DTLabel.TimeSeparator = ':'\r\n"
            "  DTLabel.YearLength = ylYYYY\r\n"
            "  DTLabel.MonthName = False\r\n"
            "  DTLabel.DateOrder = doYYMMDD\r\n"
            "  DTLabel.DateForTime = dtOnePerChart\r\n"
            "end\r\n");
}

TEST(AnnotationsPublished, AFormGoesThroughTheSetters) {
  TAxisHolder h(nullptr);
  int changes = 0;
  h.CrossHair.OnChange = [&](TObject*) { ++changes; };
  // Four of these lines set TCrossHair properties, so OnChange is expected to fire four times.
  TStringStream in(
      "object Axis: TAxisHolder\n"
      "  CrossHair.PosX = 12.5\n"
      "  CrossHair.Color = clRed\n"
      "  CrossHair.Layer = 7\n"  // SetCrossHLayer keeps it to 1..2
      "  CrossHair.Mode = chCrossBox\n"
      "  DTLabel.DateSeparator = '/'\n"
      "  DTLabel.DateOrder = doDDMMYY\n"
      "end\n");
  TMemoryStream bin;
  // The text form is converted to binary first, and the stream is rewound to 0 so that
  // ReadComponent reads from the start into h.
  ObjectTextToBinary(in, bin);
  bin.SetPosition(0);
  bin.ReadComponent(&h);
  EXPECT_EQ(h.CrossHair.PosX(), 12.5);
  EXPECT_EQ(h.CrossHair.Color(), clRed);
  EXPECT_EQ(h.CrossHair.Layer(), 2);
  EXPECT_EQ(h.CrossHair.Mode(), chCrossBox);
  EXPECT_EQ(changes, 4);  // each setter fired OnChange
  EXPECT_EQ(h.DTLabel.DateSeparator(), '/');
  EXPECT_EQ(h.DTLabel.DateOrder(), doDDMMYY);
  // Properties missing from the form keep their start values. They read back as enum names, either
  // through a dotted path on the holder or directly on the sub-object.
  EXPECT_EQ(static_cast<std::string>(GetPropValue(h, "CrossHair.LineType")), "psSolid");
  EXPECT_EQ(static_cast<std::string>(GetPropValue(h.DTLabel, "YearLength")), "ylYYYY");
}

}  // namespace
}  // namespace vyr
