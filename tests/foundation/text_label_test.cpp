/*
 * Checks the text label's defaults, setters and Assign, and its XML fragment format, through a
 * temporary file. The TextLabelFile fixture writes a label with WriteToOpenXMLFile and reads
 * hand-made or written text back with ReadFromOpenXMLFile, reopening the same file under the
 * fixture's temporary directory each time. Tests can therefore compare exact bytes, or feed text
 * to the reader. The reading tests pin how lenient the parser is: identifiers and tag names in any
 * case, out-of-range values ignored, 0 for missing or malformed numbers, and OnChange called once
 * per successful read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "support/test_support.h"
#include "vyrkestrum/VYR_vyrbase.h"

namespace vyr {
namespace {

class TextLabelFile : public ::testing::Test {
 protected:
  // The label's fragment as written to a file.
  std::string Written(TCustomTextLabel& L, Boolean Header, const std::string& Id, Integer Indent) {
    TextFile F;
    AssignFile(F, Path);
    Rewrite(F);
    L.WriteToOpenXMLFile(F, Header, Id, Indent);
    // The file is closed before its bytes are read, so everything written is on disk.
    CloseFile(F);
    return test::ReadFileBytes(Path);
  }
  // Reads text into L with the given identifier.
  Boolean ReadText(TCustomTextLabel& L, const std::string& Text, const std::string& Id) {
    // The text is written byte for byte, so tests control exact line endings and control
    // characters.
    test::WriteFileBytes(Path, Text);
    TextFile F;
    AssignFile(F, Path);
    Reset(F);
    // Returns the reader's own result. The label may already be partly changed even when this is
    // false, as the ">" caption case shows.
    const Boolean ok = L.ReadFromOpenXMLFile(F, Id);
    CloseFile(F);
    return ok;
  }
  static void ExpectSame(const TCustomTextLabel& A, const TCustomTextLabel& B) {
    EXPECT_EQ(A.PosX(), B.PosX());
    EXPECT_EQ(A.PosY(), B.PosY());
    EXPECT_EQ(A.Layer(), B.Layer());
    EXPECT_EQ(A.ShadowDx(), B.ShadowDx());
    EXPECT_EQ(A.ShadowDy(), B.ShadowDy());
    EXPECT_EQ(A.ColorShadow(), B.ColorShadow());
    EXPECT_EQ(A.ColorBkg(), B.ColorBkg());
    EXPECT_EQ(A.ColorBrd(), B.ColorBrd());
    EXPECT_EQ(A.Alignment(), B.Alignment());
    EXPECT_EQ(A.VertAlignment(), B.VertAlignment());
    EXPECT_EQ(A.AttachMode(), B.AttachMode());
    EXPECT_EQ(A.Transparent(), B.Transparent());
    EXPECT_EQ(A.Visible(), B.Visible());
    EXPECT_EQ(A.Caption(), B.Caption());
    EXPECT_EQ(A.Mode(), B.Mode());
    EXPECT_EQ(A.Font().Name(), B.Font().Name());
    EXPECT_EQ(A.Font().Size(), B.Font().Size());
    EXPECT_EQ(A.Font().Color(), B.Font().Color());
    // Style is a set and is compared as a whole with ==.
    EXPECT_TRUE(A.Font().Style() == B.Font().Style());
  }

  test::TempDir Dir;
  // Dir is declared before Path, so it is constructed first and Join can use it.
  std::string Path = Dir.Join("label.xml");
};

TEST(TextLabel, DefaultsSettersAndAssign) {
  TCustomTextLabel l;
  EXPECT_EQ(l.PosX(), 100.0);
  EXPECT_EQ(l.PosY(), 10.0);
  EXPECT_EQ(l.Layer(), 1);
  EXPECT_EQ(l.ColorShadow(), 0x808080u);
  EXPECT_EQ(l.ColorBkg(), 0xC0C0C0u);
  EXPECT_EQ(l.Alignment(), taCenter);
  EXPECT_EQ(l.VertAlignment(), vaBottom);
  EXPECT_EQ(l.AttachMode(), tlamNone);
  EXPECT_EQ(l.Mode(), tlsimple);
  EXPECT_TRUE(l.Visible());
  int changes = 0;
  TObject* sender = nullptr;
  l.OnChange = [&](TObject* Sender) {
    sender = Sender;
    ++changes;
  };
  // PosX is already 100, yet the setter does no comparison and still calls OnChange, with the
  // label as sender.
  l.SetTxtLblPosX(100.0);  // no comparison: fires
  EXPECT_EQ(sender, &l);
  l.SetTxtLblLayer(16);
  // Layers outside 1..16 are dropped without calling OnChange. With 0 and 17 ignored, the count
  // below is 4: PosX, layer 16, caption and font.
  l.SetTxtLblLayer(0);  // ignored silently
  l.SetTxtLblLayer(17);
  EXPECT_EQ(l.Layer(), 16);
  // The explicit length 8 keeps every byte; tab, CR and 0x01 turn into blanks while the LF stays.
  l.SetTxtLblCaption(std::string("a\tb\nc\rd\x01", 8));
  EXPECT_EQ(l.Caption(), "a b\nc d ");
  TFont bold;
  bold.SetName("Courier New");
  bold.SetStyle({fsBold});
  l.SetTxtLblFont(bold);
  EXPECT_NE(&l.Font(), &bold);  // the label keeps its own font
  EXPECT_EQ(l.Font().Name(), "Courier New");
  EXPECT_EQ(changes, 4);

  TCustomTextLabel copy;
  // Assign copies the settings without calling OnChange, so the count stays at 4.
  copy.Assign(&l);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(copy.Layer(), 16);
  EXPECT_EQ(copy.Font().Name(), "Courier New");
  EXPECT_TRUE(copy.Font().Style().Contains(fsBold));
  copy.SetTxtLblVisible(false);  // the handler came along
  EXPECT_EQ(changes, 5);
  TCrossHair c;
  // A TCrossHair source makes Assign throw EConvertError.
  EXPECT_THROW(copy.Assign(&c), EConvertError);
}

TEST_F(TextLabelFile, WritesTheFragmentLineByLine) {
  TCustomTextLabel l;
  l.SetTxtLblCaption("Peak");
  l.Font().SetName("Arial");
  l.Font().SetSize(10);
  l.Font().SetStyle({fsBold, fsItalic});
  l.SetTxtLblColorBkg(0x80000000 | 0x0F);  // a system colour: only its low 24 bits are written
  // Lines end in CR LF and children are indented two more than the fragment. Numbers are
  // right-aligned in 12 columns, colours are $ plus six hex digits, booleans are 0 or 1, and
  // enumerations use their table names.
  const std::string expected =
      "  <?xml version=\"1.0\"?>\r\n"
      "\r\n"
      "  <!-- TCustomTextLabel / Vyrkit -->\r\n"
      "  <custtextlbl sig=\"Vyrkitsig\" vers=\"1.0\" id=\"Main\">\r\n"
      "    <posxy x=         100 y=          10 />\r\n"
      "    <caption>Peak</caption>\r\n"
      "    <colors brd=$000000 bg=$00000F shdw=$808080 />\r\n"
      "    <shadowofs dx=0 dy=0 />\r\n"
      "    <layer val=1 />\r\n"
      "    <transparent val=0 />\r\n"
      "    <visible val=1 />\r\n"
      "    <alignment horiz=taCenter vert=vaBottom />\r\n"
      "    <attachmode val=tlamNone />\r\n"
      "    <font name=\"Arial\" size=10 color=$000000 style=\"fsBold fsItalic\" />\r\n"
      "    <style val=tlsimple />\r\n"
      "  </custtextlbl>\r\n";
  // Indent 2 puts two blanks before the header lines and the fragment's own tags.
  EXPECT_EQ(Written(l, true, "Main", 2), expected);
  // Indent 0 or less gives one blank; no header: starts with the empty line.
  const std::string plain = Written(l, false, "x", -3);
  EXPECT_EQ(plain.substr(0, 4), "\r\n <");
}

TEST_F(TextLabelFile, RoundTripsEverySetting) {
  TCustomTextLabel l;
  // Many digits, a tiny exponent and negative offsets check that the written text keeps each value
  // exactly.
  l.SetTxtLblPosX(-123.456789012345);
  l.SetTxtLblPosY(1e-300);
  l.SetTxtLblLayer(7);
  l.SetTxtLblShadowDx(-3);
  l.SetTxtLblShadowDy(4);
  l.SetTxtLblColorShadow(0x123456);
  l.SetTxtLblColorBkg(0xABCDEF);
  l.SetTxtLblColorBrd(0x010203);
  l.SetTxtLblAlignment(taRightJustify);
  l.SetTxtLblVertAlignment(vaTop);
  l.SetTxtLblScreenPos(tlamYOnly);
  l.SetTxtLblTranspar(true);
  l.SetTxtLblVisible(false);
  l.SetTxtLblCaption("two\nlines");
  l.SetTxtLblMode(tlShadow);
  l.Font().SetName("DejaVu Sans");
  l.Font().SetSize(14);
  l.Font().SetColor(0x00FF00);
  l.Font().SetStyle({fsUnderline, fsStrikeOut});
  const std::string text = Written(l, true, "plot", 4);
  TCustomTextLabel back;
  int changes = 0;
  back.OnChange = [&](TObject*) { ++changes; };
  // The fragment is written as "plot" and read as "PLOT": the identifier match ignores case.
  ASSERT_TRUE(ReadText(back, text, "PLOT"));
  // A whole successful read calls OnChange once, not once per setting.
  EXPECT_EQ(changes, 1);
  ExpectSame(l, back);
}

TEST_F(TextLabelFile, FindsFragmentsByIdentifierInAnyCase) {
  TCustomTextLabel a, b;
  a.SetTxtLblCaption("first");
  b.SetTxtLblCaption("second");
  // Both fragments go into one file, and only the first carries the header.
  const std::string two = Written(a, true, "Main", 1) + Written(b, false, "Other", 1);
  struct Case {
    const char* Id;
    bool Found;
    const char* Caption;
  };
  const Case cases[] = {{"main", true, "first"},
                        {"MAIN", true, "first"},
                        {"other", true, "second"},
                        {"", true, "first"},
                        {"none", false, ""}};
  for (const Case& c : cases) {
    TCustomTextLabel l;
    int changes = 0;
    l.OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(ReadText(l, two, c.Id), c.Found) << c.Id;
    EXPECT_EQ(l.Caption(), c.Caption) << c.Id;
    // When no fragment matches, the read returns false, the caption stays empty and OnChange is
    // never called.
    EXPECT_EQ(changes, c.Found ? 1 : 0) << c.Id;
  }
}

TEST_F(TextLabelFile, ReadingEdgeCases) {
  // Tag and attribute names in capitals, and an id padded with blanks, still match "LAB".
  const std::string head = "<CustTextLbl SIG=\"VYRKITSIG\" id=\" lab \">\r\n";
  struct Case {
    const char* Name;
    std::string Body;
    std::function<void(const TCustomTextLabel&)> Check;
  };
  const Case cases[] = {
      // What the setters refuse is refused when read, too.
      {"layers outside 1..16 are ignored", "<layer val=20 /><layer val=0 />",
       [](const TCustomTextLabel& l) { EXPECT_EQ(l.Layer(), 1); }},
      {"a layer wrapping into range is ignored", "<layer val=4294967298 />",
       [](const TCustomTextLabel& l) { EXPECT_EQ(l.Layer(), 1); }},
      {"numbers beyond Integer read as 0", "<shadowofs dx=4294967303 dy=-2147483648 /><visible val=4294967297 />",
       [](const TCustomTextLabel& l) {
         // 4294967303 is 2^32 + 7; it is read as 0, not wrapped to 7.
         EXPECT_EQ(l.ShadowDx(), 0);
         // -2147483648 lies within Integer and is kept.
         EXPECT_EQ(l.ShadowDy(), -2147483647 - 1);
         // 4294967297 (2^32 + 1) reads as 0, so Visible becomes false.
         EXPECT_FALSE(l.Visible());
       }},
      {"a font size beyond Integer leaves the size", "<font name=\"Arial\" size=4294967306 />",
       [](const TCustomTextLabel& l) { EXPECT_EQ(l.Font().Size(), TFont().Size()); }},
      {"control characters in a caption become blanks", "<caption>a\tb\x01" "c\rd</caption>",
       [](const TCustomTextLabel& l) { EXPECT_EQ(l.Caption(), "a b c d"); }},
      {"upper-case alignment is not recognised", "<alignment horiz=TACENTER vert=vaTop />",
       [](const TCustomTextLabel& l) {
         // TACENTER is not matched, so the default taCenter stays, while vert is still read.
         EXPECT_EQ(l.Alignment(), taCenter);
         EXPECT_EQ(l.VertAlignment(), vaTop);
       }},
      {"caption with CR LF", "<caption>a\r\nb</caption>",
       [](const TCustomTextLabel& l) { EXPECT_EQ(l.Caption(), "a\nb"); }},
      {"comma and exponent in positions", "<posxy x=1,5 y=2e3 />",
       [](const TCustomTextLabel& l) {
         EXPECT_EQ(l.PosX(), 1.5);
         EXPECT_EQ(l.PosY(), 2000);
       }},
      {"missing and malformed attributes give 0", "<posxy y=abc /><shadowofs dx=\"7 />",
       [](const TCustomTextLabel& l) {
         // x is missing and y=abc is not a number, so both positions become 0.
         EXPECT_EQ(l.PosX(), 0);
         EXPECT_EQ(l.PosY(), 0);
         EXPECT_EQ(l.ShadowDy(), 0);
       }},
      {"hex colours in either case", "<colors brd=$ff00aa bg=12 />",
       [](const TCustomTextLabel& l) {
         EXPECT_EQ(l.ColorBrd(), 0xFF00AAu);
         // bg=12 has no $ and is still read as hex 0x12.
         EXPECT_EQ(l.ColorBkg(), 0x12u);
         // shdw is missing, so the shadow colour becomes 0 rather than keeping its default
         // 0x808080.
         EXPECT_EQ(l.ColorShadow(), 0u);
       }},
      {"transparent only for 1", "<transparent val=2 /><visible val=1 />",
       [](const TCustomTextLabel& l) {
         // 2 is not 1, so transparency stays off.
         EXPECT_FALSE(l.Transparent());
         EXPECT_TRUE(l.Visible());
       }},
      {"unknown elements are skipped", "<unknown a=1 /><extra>text</extra><layer val=3 />",
       [](const TCustomTextLabel& l) { EXPECT_EQ(l.Layer(), 3); }},
  };
  for (const Case& c : cases) {
    TCustomTextLabel l;
    // Each body is wrapped in the head and the closing tag and must read successfully.
    ASSERT_TRUE(ReadText(l, head + c.Body + "</custtextlbl>\r\n", "LAB")) << c.Name;
    c.Check(l);
  }
  // Nothing is escaped: a caption holding ">" is cut there, and the rest of its element swallows
  // the closing tag of the fragment.
  TCustomTextLabel l;
  EXPECT_FALSE(ReadText(l, head + "<caption>x > y</caption>\r\n</custtextlbl>\r\n", "lab"));
  // The caption is set before the read fails, so a false result can still leave changes behind.
  EXPECT_EQ(l.Caption(), "x ");
}

TEST_F(TextLabelFile, DamagedFragmentsGiveFalse) {
  TCustomTextLabel l;
  l.SetTxtLblCaption("x");
  const std::string good = Written(l, true, "id", 2);
  // A fixed seed keeps the 300 damaged inputs the same on every run.
  std::mt19937 rng(7);
  const char noise[] = "<>/\" =$\r\nabc";
  for (int round = 0; round < 300; ++round) {
    std::string text = good;
    if (round % 2 == 0) {
      // Even rounds cut the text at a random length below its full size.
      text.resize(rng() % text.size());
    } else {
      // Odd rounds overwrite four random bytes; sizeof noise - 1 leaves out the terminating NUL.
      for (int k = 0; k < 4; ++k) text[rng() % text.size()] = noise[rng() % (sizeof noise - 1)];
    }
    TCustomTextLabel back;
    const bool ok = ReadText(back, text, "id");
    if (round % 2 == 0) {
      // A cut fragment must read as true exactly when its closing tag survived. The results of the
      // noisy rounds are not checked; they only have to be read without crashing.
      EXPECT_EQ(ok, text.find("</custtextlbl>") != std::string::npos) << text.size();
    }
  }
}

}  // namespace
}  // namespace vyr
