#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "vyrkestrum/VYR_htmlsupport.h"
#include "vyrkestrum/host/paths.h"

namespace vyr {
namespace {

struct TagCall {
  std::string Name, Params, Replacement;
};

// Records every tag and replaces "date" by "today".
std::vector<TagCall> ConvertRecording(THtmlProducer& P, std::string& Output) {
  std::vector<TagCall> calls;
  P.OnHTMLTag = [&calls, &P](TObject* Sender, const std::string& Name, const std::string& Params, std::string& R) {
    EXPECT_EQ(Sender, &P);
    calls.push_back({Name, Params, R});
    if (Name == "date") R = "today";
  };
  Output = P.Convert();
  return calls;
}

TEST(HtmlProducer, ConvertsTagsByTable) {
  struct Case {
    std::string Template, Expected;
    std::vector<TagCall> Calls;  // name, params, tag text as handed over
  };
  const Case cases[] = {
      {"a<#Date>b", "atodayb", {{"date", "", "<#Date>"}}},
      {"<#link href=x.html  >", "<#link href=x.html  >", {{"link", "href=x.html", "<#link href=x.html  >"}}},
      {"<#a   b c >", "<#a   b c >", {{"a", "b c", "<#a   b c >"}}},
      {"<p><#>", "<p><#>", {{"", "", "<#>"}}},
      {"a<", "a<", {}},
      {"a<b", "a<b", {}},
      {"<", "<", {}},
      {"", "", {}},
      // Unterminated at the end: the whole rest is the tag and its name is not cut short.
      {"x<#tail", "x<#tail", {{"tail", "", "<#tail"}}},
      {"x<#DATE", "xtoday", {{"date", "", "<#DATE"}}},
      {"<#tail  p q", "<#tail  p q", {{"tail", "p q", "<#tail  p q"}}},
      {"<#", "<#", {{"", "", "<#"}}},
      // Recognised inside comments and ordinary tags; replacements are not scanned again.
      {"<!-- <#date> --><a href=\"<#date>\">", "<!-- today --><a href=\"today\">",
       {{"date", "", "<#date>"}, {"date", "", "<#date>"}}},
      {"<#a><#b x>>", "<#a><#b x>>", {{"a", "", "<#a>"}, {"b", "x", "<#b x>"}}},
  };
  for (const auto& c : cases) {
    THtmlProducer p(nullptr);
    p.SetTemplate(c.Template);
    std::string out;
    const auto calls = ConvertRecording(p, out);
    EXPECT_EQ(out, c.Expected) << c.Template;
    EXPECT_EQ(p.ConvertedText(), c.Expected);
    EXPECT_EQ(p.ConversionPosition(), static_cast<Integer>(c.Template.size()));
    ASSERT_EQ(calls.size(), c.Calls.size()) << c.Template;
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].Name, c.Calls[i].Name) << c.Template;
      EXPECT_EQ(calls[i].Params, c.Calls[i].Params) << c.Template;
      EXPECT_EQ(calls[i].Replacement, c.Calls[i].Replacement) << c.Template;
    }
  }
}

TEST(HtmlProducer, WithoutHandlerTheTemplateComesBackUnchanged) {
  THtmlProducer p(nullptr);
  EXPECT_EQ(p.Convert(), "");
  p.SetTemplate("a<#Date>b<#x");
  EXPECT_EQ(p.Convert(), "a<#Date>b<#x");
}

TEST(HtmlProducer, HandlerErrorKeepsTheOutputSoFar) {
  THtmlProducer p(nullptr);
  p.SetTemplate("one <#ok> two <#bad> three");
  p.OnHTMLTag = [](TObject*, const std::string& Name, const std::string&, std::string& R) {
    if (Name == "bad") throw std::runtime_error("no value");
    R = "1";
  };
  EXPECT_THROW(p.Convert(), std::runtime_error);
  EXPECT_EQ(p.ConvertedText(), "one 1 two ");
  // Changing the template keeps the last result until the next conversion.
  p.SetTemplate("new");
  EXPECT_EQ(p.ConvertedText(), "one 1 two ");
}

// A handler that shortens or replaces the template mid-way: this conversion goes on over the
// template it began with; the next one reads the new template.
TEST(HtmlProducer, HandlerChangingTheTemplateAffectsOnlyTheNextConversion) {
  THtmlProducer p(nullptr);
  p.SetTemplate("<#a> middle <#b x> end <#c");
  std::vector<std::string> names;
  p.OnHTMLTag = [&](TObject*, const std::string& Name, const std::string&, std::string& R) {
    names.push_back(Name);
    p.SetTemplate(Name == "a" ? "" : "<#z>");
    R = Name;
  };
  EXPECT_EQ(p.Convert(), "a middle b end c");
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(p.ConversionPosition(), 26);
  EXPECT_EQ(p.Convert(), "z");
}

// A million tags without a blank (a blank far behind them) and one long tag: each character is
// looked at a bounded number of times.
TEST(HtmlProducer, ManyTagsWithoutABlankConvert) {
  THtmlProducer p(nullptr);
  std::string tags;
  for (int i = 0; i < 1000000; ++i) tags += "<#a>";
  p.SetTemplate(tags + " <#x " + std::string(100000, 'p') + ">");
  std::size_t calls = 0;
  p.OnHTMLTag = [&](TObject*, const std::string& Name, const std::string& Params, std::string& R) {
    ++calls;
    R = Name == "a" ? "1" : std::to_string(Params.size());
  };
  const std::string out = p.Convert();
  EXPECT_EQ(calls, 1000001u);
  EXPECT_EQ(out, std::string(1000000, '1') + " 100000");
}

TEST(HtmlProducer, ConvertedStreamIsOwnedAndRenewed) {
  TComponent owner(nullptr);
  auto* p = new THtmlProducer(&owner);  // freed by its owner
  p->SetTemplate("<b>x</b>");
  p->Convert();
  TStringStream& s1 = p->ConvertedHTMLAsStream();
  EXPECT_EQ(s1.Position(), 0);
  EXPECT_EQ(s1.DataString(), "<b>x</b>");
  s1.Seek(0, soEnd);
  p->SetTemplate("y");
  p->Convert();
  TStringStream& s2 = p->ConvertedHTMLAsStream();
  EXPECT_EQ(s2.DataString(), "y");
  EXPECT_EQ(s2.Position(), 0);
}

TEST(HtmlProducer, TemplateFromStreamIsReadAsSixteenBitUnitsFromTheStart) {
  TStringStream s(std::string("a\0<\0#\0n\0>\0", 10));
  s.Seek(0, soEnd);
  THtmlProducer p(nullptr);
  p.ReadTemplateFromStream(s);
  EXPECT_EQ(p.Template(), "a<#n>");
}

TEST(HtmlProducer, PageFromTemplateFileWrittenToFile) {
  test::TempDir dir;
  const std::string templ = LibraryPath(dir.Join("page.tmpl"));
  const std::string page = LibraryPath(dir.Join("page.html"));
  // Mixed line ends and a last line without one.
  test::WriteFileBytes(dir.Join("page.tmpl"),
                       "<html><head><title><#title></title></head>\n<body>\r\n<h1><#Title></h1>\r"
                       "<p>Made on <#date format=iso>.</p>\n</body></html>");
  THtmlProducer p(nullptr);
  p.ReadTemplateFromFile(templ);
  EXPECT_EQ(p.Template(),
            "<html><head><title><#title></title></head>\r\n<body>\r\n<h1><#Title></h1>\r\n"
            "<p>Made on <#date format=iso>.</p>\r\n</body></html>\r\n");
  p.OnHTMLTag = [](TObject*, const std::string& Name, const std::string& Params, std::string& R) {
    if (Name == "title") R = "Report";
    if (Name == "date" && Params == "format=iso") R = "2026-12-16";
  };
  p.Convert();
  test::WriteFileBytes(dir.Join("page.html"), "old contents that are longer than the page ...........................");
  p.WriteConvertedHTMLToFile(page);
  EXPECT_EQ(test::ReadFileBytes(dir.Join("page.html")),
            "<html><head><title>Report</title></head>\r\n<body>\r\n<h1>Report</h1>\r\n"
            "<p>Made on 2026-12-16.</p>\r\n</body></html>\r\n");
  EXPECT_EQ(test::ReadFileBytes(dir.Join("page.html.~vyrtmp")), "");  // no scratch file left
}

TEST(HtmlProducer, FileErrorsAreInOutErrors) {
  test::TempDir dir;
  THtmlProducer p(nullptr);
  p.SetTemplate("kept");
  EXPECT_THROW(p.ReadTemplateFromFile(LibraryPath(dir.Join("missing.tmpl"))), EInOutError);
  EXPECT_EQ(p.Template(), "kept");
  p.Convert();
  EXPECT_THROW(p.WriteConvertedHTMLToFile(LibraryPath(dir.Join("no/such/dir/out.html"))), EInOutError);
  // An empty file gives an empty template.
  test::WriteFileBytes(dir.Join("empty.tmpl"), "");
  p.ReadTemplateFromFile(LibraryPath(dir.Join("empty.tmpl")));
  EXPECT_EQ(p.Template(), "");
}

}  // namespace
}  // namespace vyr
