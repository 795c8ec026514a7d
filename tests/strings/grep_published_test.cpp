// TGrep's published properties and a form that configures a matcher.
#include <gtest/gtest.h>

#include "vyrkestrum/VYR_stringl.h"
#include "support/form_text.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/typinfo.h"

namespace vyr {
namespace {

using test::FormText;

void ReadForm(const std::string& Text, TComponent& Into) {
  TStringStream in(Text);
  TMemoryStream bin;
  ObjectTextToBinary(in, bin);
  bin.SetPosition(0);
  bin.ReadComponent(&Into);
}

TEST(GrepPublished, DefaultsAreTheDocumentedOnes) {
  TGrep g(nullptr);
  const TPropList list = GetPropList(g);
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list[2]->Name(), "StopOnError");
  EXPECT_EQ(list[2]->Default(), 1);
  EXPECT_EQ(list[3]->Name(), "RegExp");
  EXPECT_FALSE(list[3]->HasDefault());
  EXPECT_EQ(list[4]->Name(), "IgnoreCase");
  EXPECT_EQ(list[4]->Default(), 0);
  EXPECT_EQ(list[5]->Name(), "SearchStartPos");
  EXPECT_EQ(list[5]->Default(), 1);
  // A fresh matcher stores nothing but its name.
  g.SetName("Grep1");
  EXPECT_EQ(FormText(g), "object Grep1: TGrep\r\nend\r\n");
}

TEST(GrepPublished, AFormCompilesThePattern) {
  TGrep g(nullptr);
  ReadForm("object Grep1: TGrep\n  RegExp = 'b+c'\n  IgnoreCase = True\n  SearchStartPos = 2\nend\n", g);
  EXPECT_EQ(g.RegExp(), "b+c");
  EXPECT_TRUE(g.IgnoreCase());
  Integer pos = 0;
  EXPECT_TRUE(g.MatchString("aBBc", pos));
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(FormText(g), "object Grep1: TGrep\r\n  RegExp = 'b+c'\r\n  IgnoreCase = True\r\n  SearchStartPos = 2\r\nend\r\n");
  // StopOnError comes first in the form, so a faulty pattern after it is kept without an error.
  TGrep quiet(nullptr);
  ReadForm("object G: TGrep\n  StopOnError = False\n  RegExp = '[]'\nend\n", quiet);
  EXPECT_EQ(quiet.RegExp(), "[]");
  TGrep strict(nullptr);
  try {
    ReadForm("object G: TGrep\n  RegExp = '[]'\nend\n", strict);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Error reading G.RegExp: Component \"G\": error in regular expression - empty set");
  }
}

}  // namespace
}  // namespace vyr
