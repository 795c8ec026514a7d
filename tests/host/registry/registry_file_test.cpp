// The registry editor's export format: the file the store writes, the forms it reads, and the
// files it refuses.
#include "host/registry/registry_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/encoding/ansi_codepage.h"

namespace vyr::detail {
namespace {

// The root key name passed to both parser and formatter; a key line naming any other root is
// refused.
const std::u16string kUser = u"HKEY_CURRENT_USER";

// Text (Windows-1252, "\n" for line ends) as a UTF-16LE file with byte-order mark and CR LF.
std::string Utf16File(const std::string& Text) {
  // FF FE is the UTF-16LE byte-order mark.
  std::string file = "\xFF\xFE";
  for (const char16_t u : AnsiToUtf16(Text)) {
    // A line end becomes CR LF: the CR unit is added here, and the LF itself by the two pushes
    // that follow, low byte first.
    if (u == u'\n') file.append("\r\0", 2);
    file.push_back(static_cast<char>(u & 0xFF));
    file.push_back(static_cast<char>(u >> 8));
  }
  return file;
}

// The file's text back as Windows-1252 with "\n" line ends (the file must be UTF-16LE).
std::string TextOf(const std::string& File) {
  EXPECT_EQ(File.substr(0, 2), "\xFF\xFE");
  std::u16string text;
  // Stops before a lone last byte; CR units are dropped so CR LF comes back as "\n".
  for (std::size_t i = 2; i + 1 < File.size(); i += 2)
    if (char16_t u = static_cast<char16_t>(static_cast<unsigned char>(File[i]) | static_cast<unsigned char>(File[i + 1]) << 8); u != u'\r')
      text.push_back(u);
  return Utf16ToAnsi(text);
}

// Parsing must succeed; on failure the parser's message is printed with the failed check.
RegFileKey Parse(const std::string& File) {
  RegFileKey root;
  std::string error;
  EXPECT_TRUE(ParseRegFile(File, kUser, root, error)) << error;
  return root;
}

std::vector<Byte> Bytes(std::initializer_list<int> B) { return std::vector<Byte>(B.begin(), B.end()); }
RegValue Text(const char* S) { return {regSz, RegTextData(AnsiToUtf16(S))}; }

TEST(RegistryFileTest, WritesTheEditorsExportForm) {
  RegFileKey root;
  root.SetValue(u"top", Text("1"));
  // Find with true creates every missing key on the path and returns the last one.
  RegFileKey& app = *root.Find(u"Software\\App", true);
  app.SetValue(u"", Text("default"));
  app.SetValue(u"q\"uote\\d", Text("a \"b\" c:\\d"));
  app.SetValue(u"n", {regDword, Bytes({0x2a, 0, 0, 0})});
  app.SetValue(u"bin", {regBinary, Bytes({0, 1, 0xff})});
  app.SetValue(u"exp", {regExpandSz, RegTextData(u"%A%")});
  app.SetValue(u"lines", Text("a\nb"));  // the quoted form cannot carry a line break
  // A type number with no named constant here is kept and written as hex(b).
  app.SetValue(u"qword", {0xb, Bytes({1, 0, 0, 0, 0, 0, 0, 0})});
  // Two bytes are no valid dword, so the value is written as raw hex(4) bytes instead of in the
  // dword: form.
  app.SetValue(u"short", {regDword, Bytes({1, 2})});
  // An empty key, like the intermediate Software key, still gets its own section.
  root.Find(u"Software\\Empty", true);
  // Keys appear with their full path and values in the order they were set; expandable text and
  // text with a line break are written as hex of UTF-16LE code units with a terminating zero, e.g.
  // "%A%" as 25,00,41,00,25,00,00,00.
  EXPECT_EQ(TextOf(FormatRegFile(root, kUser)),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER]\n\"top\"=\"1\"\n\n"
            "[HKEY_CURRENT_USER\\Software]\n\n"
            "[HKEY_CURRENT_USER\\Software\\App]\n"
            "@=\"default\"\n"
            "\"q\\\"uote\\\\d\"=\"a \\\"b\\\" c:\\\\d\"\n"
            "\"n\"=dword:0000002a\n"
            "\"bin\"=hex:00,01,ff\n"
            "\"exp\"=hex(2):25,00,41,00,25,00,00,00\n"
            "\"lines\"=hex(1):61,00,0a,00,62,00,00,00\n"
            "\"qword\"=hex(b):01,00,00,00,00,00,00,00\n"
            "\"short\"=hex(4):01,02\n\n"
            "[HKEY_CURRENT_USER\\Software\\Empty]\n\n");
}

TEST(RegistryFileTest, LongDataWrapsAtEightyColumnsAndReadsBack) {
  RegFileKey root;
  RegValue big{regBinary, {}};
  for (int i = 0; i < 300; ++i) big.Data.push_back(static_cast<Byte>(i));
  root.Find(u"k", true)->SetValue(u"big", big);
  const std::string file = FormatRegFile(root, kUser);
  const std::string text = TextOf(file);
  std::size_t lines = 0;
  // Each line, found by its "\n", may hold at most 80 characters; 300 bytes at three characters
  // each ("xx,") need at least 900 columns, hence the line count checked below.
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1, ++lines)
    EXPECT_LE(end - at, 80u) << text.substr(at, end - at);
  EXPECT_GT(lines, 12u);
  RegFileKey back = Parse(file);
  // Names compare without regard to case: "k" and "big" are found as "K" and "BIG".
  ASSERT_NE(back.Find(u"K", false), nullptr);
  EXPECT_EQ(*back.Find(u"K", false)->Value(u"BIG"), big);
  // Formatting the parsed tree gives the same bytes again.
  EXPECT_EQ(FormatRegFile(back, kUser), file);
}

// Large inputs of the shapes that used to cost their square: one value of many continuation
// lines, and thousands of keys and values in reverse order with deletions between them.
TEST(RegistryFileTest, LargeValuesAndManyKeysReadBackInAnyOrder) {
  RegFileKey root;
  // 256 KiB of binary data, hence thousands of continuation lines.
  RegValue big{regBinary, std::vector<Byte>(256 * 1024)};
  for (std::size_t i = 0; i < big.Data.size(); ++i) big.Data[i] = static_cast<Byte>(i * 7);
  root.Find(u"k", true)->SetValue(u"big", big);
  RegFileKey back = Parse(FormatRegFile(root, kUser));
  ASSERT_NE(back.Find(u"k"), nullptr);
  EXPECT_EQ(*back.Find(u"k")->Value(u"big"), big);

  constexpr int kKeys = 20000;
  std::string text = "REGEDIT4\n";
  // Keys come in reverse numeric order, not the sorted order the tree keeps.
  for (int i = kKeys - 1; i >= 0; --i) {
    const std::string n = std::to_string(i);
    text += "[HKEY_CURRENT_USER\\s\\k" + n + "]\n\"v\"=\"" + n + "\"\n\"gone\"=\"x\"\n";
    // Each "w" value is set, deleted with "=-" and set again to 2, all in key s.
    text += "[HKEY_CURRENT_USER\\s]\n\"w" + n + "\"=dword:00000001\n\"w" + n + "\"=-\n\"w" + n + "\"=dword:00000002\n";
  }
  // Deleting k5 drops it with its values; naming it again in other case makes it anew with only V.
  text += "[-HKEY_CURRENT_USER\\s\\k5]\n[HKEY_CURRENT_USER\\S\\K5]\n\"V\"=\"again\"\n";
  back = Parse(text);
  const RegFileKey* s = back.Find(u"s");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Subkeys.size(), static_cast<std::size_t>(kKeys));
  for (const RegFileKey& k : s->Subkeys) ASSERT_EQ(s->Find(k.Name), &k);  // sorted: each found by the binary search
  EXPECT_EQ(RegDataText(s->Find(u"k12345")->Value(u"v")->Data), u"12345");
  // "v" and "gone" both remain: nothing deletes "gone" outside k5.
  EXPECT_EQ(s->Find(u"k12345")->Values.size(), 2u);
  EXPECT_EQ(RegDataText(s->Find(u"k5")->Value(u"v")->Data), u"again");  // deleted, then made anew
  EXPECT_EQ(s->Find(u"k5")->Values.size(), 1u);
  ASSERT_EQ(s->Values.size(), static_cast<std::size_t>(kKeys));
  EXPECT_EQ(s->Values.front().first, AnsiToUtf16("w" + std::to_string(kKeys - 1)));  // the order they came in
  // The last assignment, dword 2, counts, stored as four little-endian bytes.
  EXPECT_EQ(s->Values.front().second.Data, Bytes({2, 0, 0, 0}));
}

TEST(RegistryFileTest, ReadsEveryFormTheEditorWrites) {
  // One body in every form: a default value (@) with a Windows-1252 character, escaped quotes and
  // backslashes, an upper-case dword, and hex bytes continued on the next line after a backslash.
  const std::string body =
      "[HKEY_CURRENT_USER\\A]\n"
      "@=\"d\xE4\"\n"
      "\"path\"=\"C:\\\\x \\\"y\\\"\"\n"
      "\"n\"=dword:0000002A\n"
      "\"b\"=hex:DE,ad,\\\n"
      "    be,EF\n";
  // Headers, line ends and encodings vary while the keys stay the same; the UTF-8 form swaps the
  // 0xE4 byte for its two-byte UTF-8 encoding so it decodes to the same text.
  const struct {
    const char* Form;
    std::string File;
  } forms[] = {
      {"UTF-16LE", Utf16File("Windows Registry Editor Version 5.00\n\n" + body)},
      {"8-bit", "Windows Registry Editor Version 5.00\r\n\r\n" + body},
      {"LF only, comments", "\nWindows Registry Editor Version 5.00\n; exported\n" + body + "\n"},
      {"UTF-8", "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n" +
                    std::string(body).replace(body.find('\xE4'), 1, "\xC3\xA4")},
      {"REGEDIT4", "REGEDIT4\r\n\r\n" + body},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.Form);
    RegFileKey root = Parse(f.File);
    RegFileKey* a = root.Find(u"a", false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(*a->Value(u""), Text("d\xE4"));
    EXPECT_EQ(*a->Value(u"path"), Text("C:\\x \"y\""));
    EXPECT_EQ(*a->Value(u"n"), (RegValue{regDword, Bytes({0x2a, 0, 0, 0})}));
    EXPECT_EQ(*a->Value(u"b"), (RegValue{regBinary, Bytes({0xde, 0xad, 0xbe, 0xef})}));
  }
}

TEST(RegistryFileTest, ExpandableTextsAreUtf16InVersion5AndEightBitInRegedit4) {
  // hex(2) data is read per header: version 5 as UTF-16LE units, REGEDIT4 as 8-bit characters;
  // "%A%" comes out the same either way.
  const std::string value = "[HKEY_CURRENT_USER\\K]\n\"e\"=hex(2):25,00,41,00,25,00,00,00\n\"e4\"=hex(2):25,41,25,00\n";
  RegFileKey v5 = Parse("Windows Registry Editor Version 5.00\n" + value);
  EXPECT_EQ(RegDataText(v5.Find(u"K", false)->Value(u"e")->Data), u"%A%");
  RegFileKey v4 = Parse("REGEDIT4\n" + value);
  // The 8-bit data ends up in the same UTF-16 form as a version 5 value.
  EXPECT_EQ(*v4.Find(u"K", false)->Value(u"e4"), (RegValue{regExpandSz, RegTextData(u"%A%")}));
}

TEST(RegistryFileTest, DeletionLinesAndEscapesApplyAsOnImport) {
  // In order: Gone\Sub is made, Keep gets three values, Gone is deleted with all its subkeys and
  // the value after that line is not kept, then Keep is named again to delete x and replace y.
  RegFileKey root = Parse(
      "Windows Registry Editor Version 5.00\n"
      "[HKEY_CURRENT_USER\\Gone\\Sub]\n\"x\"=\"1\"\n"
      "[HKEY_CURRENT_USER\\Keep]\n\"x\"=\"1\"\n\"y\"=\"2\"\n\"esc\"=\"a\\nb\\q\"\n"
      "[-HKEY_CURRENT_USER\\Gone]\n\"ignored\"=\"3\"\n"
      "[HKEY_CURRENT_USER\\Keep]\n\"x\"=-\n\"y\"=\"two\"\n");
  EXPECT_EQ(root.Find(u"Gone", false), nullptr);
  RegFileKey* keep = root.Find(u"Keep", false);
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(keep->Value(u"x"), nullptr);
  EXPECT_EQ(*keep->Value(u"y"), Text("two"));  // a key named twice is one key; the later value wins
  EXPECT_EQ(*keep->Value(u"esc"), Text("a\nb\\q"));  // an unknown escape stays as it is
  EXPECT_EQ(keep->Values.size(), 2u);
}

TEST(RegistryFileTest, RefusesFilesThatDoNotFollowTheFormat) {
  // 600 nested levels of "\k", refused as an invalid key name.
  std::string deep = "[HKEY_CURRENT_USER";
  for (int i = 0; i < 600; ++i) deep += "\\k";
  const std::string h = "Windows Registry Editor Version 5.00\n";
  // Every error but the two encoding ones names the line it was found on; "hex:1,zz" fails at
  // "zz", so the one-digit byte before it passes, and the doubled backslash in "a\\b" makes an
  // empty path component.
  const struct {
    std::string File;
    const char* Error;
  } cases[] = {
      {"hello\n", "line 1: not a registry file (no header)"},
      {h + "[HKEY_LOCAL_MACHINE\\x]\n", "line 2: key outside the file's root key"},
      {h + "\"v\"=\"1\"\n", "line 2: value outside a key"},
      {h + "[HKEY_CURRENT_USER\\x]\n\"v\"=\"open\n", "line 3: text without closing quote"},
      {h + "[HKEY_CURRENT_USER\\x]\n\"v\"=\"a\" b\n", "line 3: text after the closing quote"},
      {h + "[HKEY_CURRENT_USER\\x]\n\"v\"=dword:123456789\n", "line 3: invalid dword"},
      {h + "[HKEY_CURRENT_USER\\x]\n\"v\"=hex:1,zz\n", "line 3: invalid hex byte"},
      {h + "[HKEY_CURRENT_USER\\x]\n\"v\"=hex:1 2\n", "line 3: hex bytes not separated by commas"},
      {h + "[HKEY_CURRENT_USER\\x]\n\"v\"=hex(2)01\n", "line 3: hex data without \":\""},
      {h + "[HKEY_CURRENT_USER\\x]\n\"v\"=\n", "line 3: value without data"},
      {h + "[HKEY_CURRENT_USER\\x]\n\"v\"=true\n", "line 3: unknown value data"},
      {h + "[HKEY_CURRENT_USER\\x]\n\"v\" \"w\"\n", "line 3: value without \"=\""},
      {h + "[HKEY_CURRENT_USER\\x\n", "line 2: key line without closing bracket"},
      {h + "[HKEY_CURRENT_USER\\a\\\\b]\n", "line 2: invalid key name"},
      {h + "[HKEY_CURRENT_USER\\]\n", "line 2: empty key name"},
      {h + "[-HKEY_CURRENT_USER]\n", "line 2: the root key cannot be deleted"},
      {h + "garbage\n", "line 2: unknown line"},
      {h + deep + "]\n", "line 2: invalid key name"},
      {"\xFF\xFE\x41", "UTF-16 text with an odd number of bytes"},
      {"\xEF\xBB\xBF\xC3", "invalid UTF-8 text"},
  };
  for (const auto& c : cases) {
    RegFileKey root;
    std::string error;
    // Each file must fail with exactly the expected message.
    EXPECT_FALSE(ParseRegFile(c.File, kUser, root, error)) << c.File;
    EXPECT_EQ(error, c.Error) << c.File;
  }
  RegFileKey empty;
  std::string error;
  EXPECT_TRUE(ParseRegFile("", kUser, empty, error));  // no file yet: no keys
  EXPECT_TRUE(empty.Subkeys.empty());
}

}  // namespace
}  // namespace vyr::detail
