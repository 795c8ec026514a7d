// TColorArray's published properties in a form.
#include <gtest/gtest.h>

#include "vyrkestrum/VYR_vyrcolors.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/typinfo.h"

namespace vyr {
namespace {

// Size is set through SetSize and streamed, while the individual colours are not part of the
// stream.
TEST(ColorArrayPublished, SizeGoesThroughSetSizeAndTheColoursStayOut) {
  TColorArray palette(nullptr);
  palette.SetName("Palette");
  // Four properties are published, and Size has no default value; the text form below does list
  // Size = 3.
  EXPECT_EQ(GetPropList(palette).size(), 4u);
  EXPECT_FALSE(GetPropInfo(palette, "Size")->HasDefault());
  palette.SetSize(3);
  palette.SetColorElem(2, 0x123456);
  TMemoryStream bin;
  bin.WriteComponent(&palette);
  bin.SetPosition(0);
  TStringStream text;
  ObjectBinaryToText(bin, text);
  // Only the name, class and Size are streamed, so colour 2 set above is lost: the copy read back
  // has three entries but not 0x123456.
  EXPECT_EQ(text.DataString(), "object Palette: TColorArray\r\n  Size = 3\r\nend\r\n");
  bin.SetPosition(0);
  TColorArray back(nullptr);
  bin.ReadComponent(&back);
  EXPECT_EQ(back.Size(), 3);
  EXPECT_NE(back.GetColorElem(2), 0x123456u);
}

}  // namespace
}  // namespace vyr
