// TStringArray: writing the table as XML and reading it back with the library's tag reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "string_array_fixture.h"
#include "support/safe_save_check.h"
#include "support/test_support.h"

namespace vyr {
namespace {

using Texts = std::vector<std::string>;

// Writes through a text file and returns the file's bytes.
std::string WrittenXml(const TStringArray& a, bool header, const std::string& id) {
  // The temporary directory lasts until the bytes are read back, so each call writes and reads its
  // own file.
  test::TempDir dir;
  TextFile f;
  AssignFile(f, dir.Join("t.xml"));
  Rewrite(f);
  a.WriteToOpenXMLFile(f, header, id);
  CloseFile(f);
  return test::ReadFileBytes(dir.Join("t.xml"));
}

// Reads Xml (written to a file) into A.
bool ReadXml(TStringArray& a, const std::string& xml, const std::string& id) {
  test::TempDir dir;
  test::WriteFileBytes(dir.Join("t.xml"), xml);
  TextFile f;
  AssignFile(f, dir.Join("t.xml"));
  // Reset opens the file for reading; the array then looks for its element from the file's current
  // position.
  Reset(f);
  const bool ok = a.ReadFromOpenXMLFile(f, id);
  CloseFile(f);
  return ok;
}

std::vector<Texts> AllTexts(const TStringArray& a) {
  std::vector<Texts> rows;
  for (Integer r = 1; r <= a.NrOfRows(); ++r) rows.push_back(test::RowTexts(a, r));
  return rows;
}

TEST(StringArrayXml, WritesOneLinePerRowWithEscapedTexts) {
  TStringArray a(nullptr);
  test::FillRows(a, {{"k", "a<b", ""}, {"", "\"x\" & 'y'", "\xE9\t"}});
  a.SetRowAttrib(2, 7);
  a.SetColAttrib(2, 5);
  // The columns attribute counts columns 1 and up, while each row also writes its column-0 cell;
  // colattribs gives columns 1 and 2; a zero row attribute is left out; of the special bytes only
  // <, &, the double quote and the tab are escaped, and the single quote and 0xE9 go out as they
  // are.
  EXPECT_EQ(WrittenXml(a, true, "T&\"1\""),
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
            "<stringarray id=\"T&amp;&quot;1&quot;\" columns=\"2\" rows=\"2\">\r\n"
            "  <colattribs>0 5</colattribs>\r\n"
            "  <row><c>k</c><c>a&lt;b</c><c/></row>\r\n"
            "  <row attrib=\"7\"><c/><c>&quot;x&quot; &amp; 'y'</c><c>\xE9&#9;</c></row>\r\n"
            "</stringarray>\r\n");
  TStringArray plain(nullptr);
  // A fresh array has one column and one row; without the header flag the declaration is left out,
  // colattribs is omitted when all column attributes are 0, and an empty id is still written.
  EXPECT_EQ(WrittenXml(plain, false, ""),
            "<stringarray id=\"\" columns=\"1\" rows=\"1\">\r\n"
            "  <row><c/><c/></row>\r\n"
            "</stringarray>\r\n");
}

TEST(StringArrayXml, RoundTripKeepsEveryTextAttributeAndTheShownOrder) {
  std::string allBytes;
  for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
  // Every byte value, a zero byte, line ends and text that looks like markup or entities must come
  // back unchanged.
  const std::vector<Texts> rows = {
      {"zero", "<tag attr=\"v\">", "a & b &amp; c", "'single' \"double\""},
      {"", "", " lead and trail ", std::string(255, '\xFF')},
      {"\x80\x8A\x9F\xA0\xE9\xFF", "line 1\r\nline 2\n", "</c></row></stringarray>", "&#65; &lt; &bogus; &"},
      {allBytes.substr(0, 128), allBytes.substr(128), std::string("nul\0inside", 10), "]]> <!-- -->"},
  };
  TStringArray a(nullptr);
  test::FillRows(a, rows);
  a.SetRowAttrib(1, 255);
  a.SetRowAttrib(3, 1);
  a.SetColAttrib(3, 9);
  // The descending sort is left pending, so the file carries the shown order and the reading array
  // starts with an identity order map.
  a.Sort(0, 0, false);  // written in the shown order
  const std::vector<Texts> shown = AllTexts(a);

  TStringArray b(nullptr);
  // The allocation step and OnChange handler set before reading must survive it, and the load
  // counts as one change.
  b.SetAllocRowsBy(4);
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  ASSERT_TRUE(ReadXml(b, WrittenXml(a, true, "data"), "data"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(b.NrOfColumns(), 3);
  EXPECT_EQ(b.NrOfRows(), 4);
  EXPECT_EQ(AllTexts(b), shown);
  for (Integer r = 1; r <= 4; ++r) {
    EXPECT_EQ(b.GetRowAttrib(r), a.GetRowAttrib(r)) << r;
    EXPECT_EQ(b.GetSortOrder(r), r);
  }
  EXPECT_EQ(b.GetColAttrib(3), 9);
  EXPECT_EQ(b.GetColAttrib(1), 0);
  EXPECT_EQ(b.AllocRowsBy(), 4);
  b.SetString(1, 1, "x");  // the handler stayed
  EXPECT_EQ(changes, 2);
}

TEST(StringArrayXml, FindsTheArrayByIdAnywhereInTheFile) {
  auto xmlOf = [](const std::string& text, const std::string& id) {
    TStringArray t(nullptr);
    t.SetString(1, 1, text);
    return WrittenXml(t, false, id);
  };
  // The comment holds a stringarray start tag the reader must not take; ids compare without case,
  // an empty id takes the first array, and "a" does not match the longer id.
  const std::string file = "<?xml version=\"1.0\"?>\r\n<project>\r\n<!-- <stringarray id=\"first\" -->\r\n" +
                           xmlOf("one", "First") + "<group>" + xmlOf("two", "a\"b&c") + "</group>\r\n" +
                           xmlOf("three", "") + "</project>\r\n";
  struct Case {
    const char* id;
    bool found;
    const char* text;
  };
  const Case cases[] = {
      {"", true, "one"},       {"first", true, "one"},     {"FIRST", true, "one"}, {"a\"b&c", true, "two"},
      {"A\"B&C", true, "two"}, {"missing", false, "kept"}, {"a", false, "kept"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    TStringArray a(nullptr);
    a.SetString(1, 1, "kept");
    EXPECT_EQ(ReadXml(a, file, k.id), k.found);
    // A miss leaves the array's text "kept".
    EXPECT_EQ(a.GetString(1, 1), k.text);
  }

  // Reading on from the file's position finds the next arrays in turn.
  test::TempDir dir;
  test::WriteFileBytes(dir.Join("t.xml"), file);
  TextFile f;
  AssignFile(f, dir.Join("t.xml"));
  Reset(f);
  TStringArray a(nullptr);
  Texts seen;
  while (a.ReadFromOpenXMLFile(f, "")) seen.push_back(a.GetString(1, 1));
  CloseFile(f);
  EXPECT_EQ(seen, (Texts{"one", "two", "three"}));
}

TEST(StringArrayXml, ToleratesLayoutCaseCommentsAndUnknownElements) {
  // Names ignore case and attribute order; comments and unknown elements, with any c inside, are
  // skipped; layout between cells is dropped but spaces inside c are kept; &apos;, hex and decimal
  // references decode, and & without a semicolon stays literal.
  const std::string xml =
      "<StringArray Columns=\"2\" ROWS=\"2\" id=\"x\"><!-- note --><extra a=\"1\">ignored <c>no</c></extra>"
      "<Row ATTRIB=\"3\">\n  <C>a&apos;&#x42;&#67;</C>\n  <c/>\n  <c>&amp</c>\n</Row><row><c/><c>\xE9</c><c>  "
      "</c></row>"
      "</STRINGARRAY>";
  TStringArray a(nullptr);
  ASSERT_TRUE(ReadXml(a, xml, "X"));
  EXPECT_EQ(AllTexts(a), (std::vector<Texts>{{"a'BC", "", "&amp"}, {"", "\xE9", "  "}}));
  EXPECT_EQ(a.GetRowAttrib(1), 3);
}

TEST(StringArrayXml, MalformedTablesLeaveTheArrayAsItWas) {
  const std::string head = "<stringarray id=\"t\" columns=\"1\" rows=\"2\">";
  const std::string row = "<row><c>a</c><c>b</c></row>";
  const std::string tail = "</stringarray>";
  struct Case {
    const char* name;
    std::string xml;
  };
  // columns="1" means two cells per row, columns 0 and 1; the declared rows must all be present
  // and no more, a row attribute stops at 255, and colattribs needs one value of at least 0 per
  // column from 1.
  const Case cases[] = {
      {"no array", "<other>" + row + "</other>"},
      {"missing columns", "<stringarray rows=\"2\">" + row + row + tail},
      {"zero rows", "<stringarray columns=\"1\" rows=\"0\">" + tail},
      {"columns not a number", "<stringarray columns=\"one\" rows=\"2\">" + row + row + tail},
      {"too many columns to address", "<stringarray columns=\"2147483647\" rows=\"1\">" + row + tail},
      {"huge size, little content", "<stringarray columns=\"1000000\" rows=\"2000000000\">" + row + tail},
      {"fewer rows", head + row + tail},
      {"more rows", head + row + row + row + tail},
      {"too few cells", head + row + "<row><c>a</c></row>" + tail},
      {"too many cells", head + row + "<row><c/><c/><c/></row>" + tail},
      {"attribute too large", head + row + "<row attrib=\"256\"><c/><c/></row>" + tail},
      {"attribute not a number", head + row + "<row attrib=\"x\"><c/><c/></row>" + tail},
      {"too many column attributes", head + "<colattribs>1 2</colattribs>" + row + row + tail},
      {"bad column attribute", head + "<colattribs>-1</colattribs>" + row + row + tail},
      {"cut short", head + row + row},
      {"cut inside a row", head + row + "<row><c>a</c><c>"},
      {"empty element", "<stringarray columns=\"1\" rows=\"1\"/>"},
      {"empty file", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TStringArray a(nullptr);
    test::FillRows(a, {{"0", "1", "2"}});
    int changes = 0;
    a.OnChange = [&](TObject*) { ++changes; };
    // A rejected table returns false, sends no change notice and keeps the old row.
    EXPECT_FALSE(ReadXml(a, k.xml, ""));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(AllTexts(a), (std::vector<Texts>{{"0", "1", "2"}}));
  }
}

TEST(StringArrayXml, SaveReplacesTheFileWholeAndLoadReadsItBack) {
  test::TempDir dir;
  const std::string name = dir.Join("table.xml");
  // The old file is longer than the new one, so the final closing tag shows it was replaced whole,
  // and one entry in the directory shows nothing was left beside it.
  test::WriteFileBytes(name, "old contents that are longer than the new file will be ... ... ... ... ... ...");
  TStringArray a(nullptr);
  test::FillRows(a, {{"k", "v"}});
  a.SaveAsXMLFile(name, "s");
  const std::string bytes = test::ReadFileBytes(name);
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<stringarray id=\"s\"", 0), 0u);
  EXPECT_EQ(bytes.substr(bytes.size() - 16), "</stringarray>\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

  TStringArray b(nullptr);
  // The id matches without case, another id gives false, and a missing file or directory raises
  // EInOutError.
  EXPECT_TRUE(b.LoadFromXMLFile(name, "S"));
  EXPECT_EQ(test::RowTexts(b, 1), (Texts{"k", "v"}));
  EXPECT_FALSE(b.LoadFromXMLFile(name, "other"));
  EXPECT_THROW(b.LoadFromXMLFile(dir.Join("missing.xml"), ""), EInOutError);
  EXPECT_THROW(a.SaveAsXMLFile(dir.Join("no/such/dir/t.xml"), ""), EInOutError);
}

TEST(StringArrayXml, AFailedSaveLeavesTheOldFile) {
  TStringArray a(nullptr);
  test::FillRows(a, {{"k", "v"}});
  test::CheckSafeSaveRaising<EInOutError>([&](const std::string& Name) { a.SaveAsXMLFile(Name, "s"); });
}

}  // namespace
}  // namespace vyr
