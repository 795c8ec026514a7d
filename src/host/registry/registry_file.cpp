/*
 * Reads and writes the registry editor's export text as a tree of RegFileKey nodes. Reading runs
 * Decode, which picks UTF-16LE, UTF-8 or 8-bit text from the byte-order mark, then a Reader that
 * checks the header and feeds key and value lines into a ParseTree indexed by folded names. Only
 * after the last line does the ParseTree build the sorted tree into Root, so a failed read leaves
 * Root as it was. Writing walks the tree depth-first into UTF-16 text and emits it as
 * little-endian bytes behind an FF FE mark. Every name comparison goes through Fold, so ordering
 * and equality agree everywhere.
 */
#include "host/registry/registry_file.h"

#include <algorithm>
#include <unordered_map>

#include "host/encoding/ansi_codepage.h"

namespace vyr::detail {

namespace {

// The system's own limits: a key name has at most 255 characters, a path at most 512 levels.
constexpr std::size_t kMaxKeyName = 255;
constexpr std::size_t kMaxDepth = 512;

// Adds 0x20 to ASCII capitals and to the Latin-1 capitals 0xC0 to 0xDE, skipping 0xD7, which is
// not a letter; for example 0xC4 becomes 0xE4. Every other unit is returned unchanged.
constexpr char16_t Fold(char16_t C) {
  if ((C >= u'A' && C <= u'Z') || (C >= 0xC0 && C <= 0xDE && C != 0xD7)) return C + 0x20;
  return C;
}

// Must order names exactly as SameRegName equates them, because Subkey's lower_bound and Build's
// sort both rely on this order; for example "abc" sorts before "ABD".
bool LessName(const std::u16string& A, const std::u16string& B) {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(),
                                      [](char16_t x, char16_t y) { return Fold(x) < Fold(y); });
}

// A backslash is refused because it would split the path, and so are empty names; a name of 256
// units fails the length check.
bool ValidKeyName(const std::u16string& Name) {
  return !Name.empty() && Name.size() <= kMaxKeyName &&
         std::none_of(Name.begin(), Name.end(), [](char16_t c) { return c < 0x20 || c == u'\\'; });
}

std::u16string U16(const char* S) { return AnsiToUtf16(S); }

}  // namespace

// Fold maps one unit to one unit, so names that are equal under folding always have the same
// length; the size test rejects most mismatches early.
bool SameRegName(const std::u16string& A, const std::u16string& B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char16_t x, char16_t y) {
           return Fold(x) == Fold(y);
         });
}

// Empty segments are kept: "A\\B" with a doubled backslash gives "A", "", "B", and "" gives one
// empty part. ValidKeyName later rejects such parts.
std::vector<std::u16string> SplitRegPath(const std::u16string& Path) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = Path.find(u'\\', start);
    // When no backslash is left, end is npos and substr takes the rest of the path.
    parts.push_back(Path.substr(start, end == std::u16string::npos ? end : end - start));
    if (end == std::u16string::npos) return parts;
    start = end + 1;
  }
}

// ---- Text values ------------------------------------------------------------------------------

std::u16string RegDataText(const std::vector<Byte>& Data) {
  std::u16string text;
  // Pairs bytes little-endian, ignores an odd trailing byte and stops at the first code 0. For
  // example, 41 00 42 00 00 00 gives "AB".
  for (std::size_t i = 0; i + 1 < Data.size(); i += 2) {
    const char16_t u = static_cast<char16_t>(Data[i] | (Data[i + 1] << 8));
    if (u == 0) break;
    text.push_back(u);
  }
  return text;
}

// Always appends the two-byte end mark, so "AB" gives 41 00 42 00 00 00, and "" gives 00 00.
std::vector<Byte> RegTextData(const std::u16string& Text) {
  std::vector<Byte> data;
  data.reserve(Text.size() * 2 + 2);
  for (const char16_t u : Text) {
    data.push_back(static_cast<Byte>(u & 0xFF));
    data.push_back(static_cast<Byte>(u >> 8));
  }
  data.insert(data.end(), {0, 0});
  return data;
}

// ---- The tree ---------------------------------------------------------------------------------

RegFileKey* RegFileKey::Subkey(const std::u16string& Name, bool Create) {
  // Subkeys stays sorted by LessName, so an equal name under folding can only sit at the lower
  // bound. Inserting there keeps the order, but the insertion can invalidate pointers returned
  // earlier for sibling subkeys.
  auto at = std::lower_bound(Subkeys.begin(), Subkeys.end(), Name,
                             [](const RegFileKey& k, const std::u16string& n) { return LessName(k.Name, n); });
  if (at != Subkeys.end() && SameRegName(at->Name, Name)) return &*at;
  if (!Create || !ValidKeyName(Name)) return nullptr;
  at = Subkeys.insert(at, RegFileKey{});
  at->Name = Name;
  return &*at;
}

// The depth limit is checked before any key is made. With Create, keys made for earlier parts
// remain when a later part is invalid.
RegFileKey* RegFileKey::Find(const std::u16string& Path, bool Create) {
  if (Path.empty()) return this;
  const auto parts = SplitRegPath(Path);
  if (parts.size() > kMaxDepth) return nullptr;
  RegFileKey* key = this;
  for (const auto& part : parts)
    if (!(key = key->Subkey(part, Create))) return nullptr;
  return key;
}

// Values is kept in the order the values were set, not sorted, so the search is linear.
RegValue* RegFileKey::Value(const std::u16string& Name) {
  for (auto& [name, value] : Values)
    if (SameRegName(name, Name)) return &value;
  return nullptr;
}

// A name already present in any case keeps its position and its first spelling; only the data is
// replaced.
void RegFileKey::SetValue(const std::u16string& Name, RegValue V) {
  if (RegValue* old = Value(Name))
    *old = std::move(V);
  else
    Values.emplace_back(Name, std::move(V));
}

bool RegFileKey::RemoveValue(const std::u16string& Name) {
  const auto at = std::find_if(Values.begin(), Values.end(), [&](const auto& v) { return SameRegName(v.first, Name); });
  if (at == Values.end()) return false;
  Values.erase(at);
  return true;
}

// Splits at the last backslash, so "A\\B" finds parent "A" without creating it and removes "B"
// from it. An empty path is refused.
bool RegFileKey::Remove(const std::u16string& Path) {
  const std::size_t slash = Path.rfind(u'\\');
  RegFileKey* parent = slash == std::u16string::npos ? this : Find(Path.substr(0, slash), false);
  if (!parent || Path.empty()) return false;
  const std::u16string name = slash == std::u16string::npos ? Path : Path.substr(slash + 1);
  const auto at = std::find_if(parent->Subkeys.begin(), parent->Subkeys.end(),
                               [&](const RegFileKey& k) { return SameRegName(k.Name, name); });
  if (at == parent->Subkeys.end()) return false;
  parent->Subkeys.erase(at);
  return true;
}

// ---- Reading ----------------------------------------------------------------------------------

namespace {

// Stops at the first malformed sequence. Whatever was decoded before it has already been appended
// to Out.
bool DecodeUtf8(const std::string& S, std::size_t From, std::u16string& Out) {
  for (std::size_t i = From; i < S.size();) {
    const unsigned char b = static_cast<unsigned char>(S[i]);
    // The count of continuation bytes comes from the lead byte. A stray continuation byte (0x80 to
    // 0xBF) or a byte of 0xF8 and above gives -1.
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || S.size() - i <= static_cast<std::size_t>(extra)) return false;
    // The mask keeps the lead byte's payload: 0x1F for one extra byte, 0x0F for two, 0x07 for
    // three. For example, E2 82 AC builds 0x02, then 0x82, then 0x20AC.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char c = static_cast<unsigned char>(S[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3F);
    }
    constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (below kMin for their length), values past 0x10FFFF and surrogate
    // code points.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
    if (cp >= 0x10000) {
      // Splits into a surrogate pair. For example, U+1F600 leaves 0xF600, which gives 0xD83D and
      // 0xDE00.
      Out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      Out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      Out.push_back(static_cast<char16_t>(cp));
    }
    i += extra + 1;
  }
  return true;
}

// An even size after the FF FE mark ensures the i + 1 read stays inside File. The mark itself is
// skipped by starting at 2.
bool Decode(const std::string& File, std::u16string& Text, std::string& Error) {
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(File[i]); };
  if (File.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
    if (File.size() % 2 != 0) {
      Error = "UTF-16 text with an odd number of bytes";
      return false;
    }
    Text.reserve(File.size() / 2);
    for (std::size_t i = 2; i < File.size(); i += 2) Text.push_back(static_cast<char16_t>(at(i) | at(i + 1) << 8));
    return true;
  }
  if (File.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
    if (DecodeUtf8(File, 3, Text)) return true;
    Error = "invalid UTF-8 text";
    return false;
  }
  // Text without a mark, including UTF-8 without one, goes through the 8-bit code page. An empty
  // file gives empty text.
  Text = AnsiToUtf16(File);
  return true;
}

bool IsBlank(char16_t C) { return C == u' ' || C == u'\t'; }

std::u16string Trimmed(const std::u16string& S) {
  std::size_t b = 0, e = S.size();
  while (b < e && IsBlank(S[b])) ++b;
  while (e > b && IsBlank(S[e - 1])) --e;
  return S.substr(b, e - b);
}

// Prefix must be ASCII. Both sides are folded, so "DWORD:" matches "dword:".
bool StartsWithNoCase(const std::u16string& S, std::size_t At, const char* Prefix) {
  for (; *Prefix; ++Prefix, ++At)
    if (At >= S.size() || Fold(S[At]) != Fold(static_cast<char16_t>(*Prefix))) return false;
  return true;
}

int HexDigit(char16_t C) {
  if (C >= u'0' && C <= u'9') return C - u'0';
  if (C >= u'a' && C <= u'f') return C - u'a' + 10;
  if (C >= u'A' && C <= u'F') return C - u'A' + 10;
  return -1;
}

// 1 .. MaxDigits hex digits from At; At is left behind them.
bool ReadHex(const std::u16string& S, std::size_t& At, std::size_t MaxDigits, Cardinal& Value) {
  const std::size_t start = At;
  Value = 0;
  while (At < S.size() && At - start < MaxDigits && HexDigit(S[At]) >= 0) Value = Value << 4 | HexDigit(S[At++]);
  // Fails when a hex digit follows the last one read, so "123" with MaxDigits 2 is rejected rather
  // than split. "1f," gives 0x1F with At on the comma.
  return At > start && (At >= S.size() || HexDigit(S[At]) < 0);
}

// Used as the hash-map key, so names that SameRegName equates land in the same entry.
std::u16string Folded(std::u16string S) {
  for (char16_t& c : S) c = Fold(c);
  return S;
}

// The tree while a file is read: keys in one array, found through hash maps of their folded
// names, so that keys and values in any order, deletions included, take constant time each.
// The finished tree is built from it once, with the subkeys sorted.
class ParseTree {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Index 0 is the root. Nodes are appended and never erased, so indices stay valid throughout.
  ParseTree() { FKeys.emplace_back(); }

  // The key at the path below the root ("" is the root), made when missing; kNone for an
  // invalid name or depth.
  std::size_t Make(const std::u16string& Path) {
    std::size_t key = 0;
    if (Path.empty()) return key;
    const auto parts = SplitRegPath(Path);
    if (parts.size() > kMaxDepth) return kNone;
    for (const auto& part : parts) {
      if (!ValidKeyName(part)) return kNone;
      // try_emplace offers FKeys.size() as the index, which is exactly where a newly added node is
      // appended.
      const auto [at, added] = FKeys[key].Children.try_emplace(Folded(part), FKeys.size());
      // The index is read before emplace_back, which may reallocate FKeys and move the map the
      // iterator points into.
      key = at->second;
      if (added) {
        FKeys.emplace_back();
        // Only the first spelling of a key name is kept; later lines spelling it differently reuse
        // the node.
        FKeys.back().Name = part;
      }
    }
    return key;
  }

  // Forgets the key at Path (not empty) with everything below it.
  void Remove(const std::u16string& Path) {
    const auto parts = SplitRegPath(Path);
    std::size_t key = 0;
    for (std::size_t i = 0; i + 1 < parts.size() && key != kNone; ++i) key = Child(key, parts[i]);
    // Erasing only the link unlinks the whole subtree, and its nodes stay unreachable in FKeys. A
    // later Make of the same path appends a fresh, empty node, so "[-HKCU\\A]" followed by
    // "[HKCU\\A]" gives an empty A. A missing parent makes the call do nothing.
    if (key != kNone) FKeys[key].Children.erase(Folded(parts.back()));
  }

  // A value named again keeps its first place and takes the new data, as on import.
  void SetValue(std::size_t Key, std::u16string Name, RegValue V) {
    Node& k = FKeys[Key];
    const auto [at, added] = k.ValueAt.try_emplace(Folded(Name), k.Values.size());
    if (added)
      k.Values.push_back({std::move(Name), std::move(V), true});
    else
      k.Values[at->second].Data = std::move(V);
  }

  void RemoveValue(std::size_t Key, const std::u16string& Name) {
    Node& k = FKeys[Key];
    const auto at = k.ValueAt.find(Folded(Name));
    if (at == k.ValueAt.end()) return;
    // The slot is marked absent rather than erased so the indices in ValueAt stay valid. Because
    // its ValueAt entry goes, setting the name again appends a new slot at the end.
    k.Values[at->second].Present = false;
    k.ValueAt.erase(at);
  }

  // Moves the finished tree into Root.
  void Build(RegFileKey& Root) { Build(0, Root); }

 private:
  struct Slot {
    std::u16string Name;
    RegValue Data;
    bool Present;
  };
  struct Node {
    std::u16string Name;
    std::vector<Slot> Values;
    std::unordered_map<std::u16string, std::size_t> ValueAt;   // folded name: index in Values
    std::unordered_map<std::u16string, std::size_t> Children;  // folded name: index in FKeys
  };

  std::size_t Child(std::size_t Key, const std::u16string& Name) const {
    const auto at = FKeys[Key].Children.find(Folded(Name));
    return at == FKeys[Key].Children.end() ? kNone : at->second;
  }

  // Moves names and data out of the nodes, so it can run only once per tree. Recursion depth is
  // bounded by kMaxDepth through Make.
  void Build(std::size_t Key, RegFileKey& Out) {
    Node& k = FKeys[Key];
    Out.Values.clear();
    for (Slot& v : k.Values)
      if (v.Present) Out.Values.emplace_back(std::move(v.Name), std::move(v.Data));
    Out.Subkeys.clear();
    Out.Subkeys.resize(k.Children.size());
    std::size_t i = 0;
    for (const auto& child : k.Children) {
      Out.Subkeys[i].Name = std::move(FKeys[child.second].Name);
      Build(child.second, Out.Subkeys[i++]);
    }
    // The hash-map order is unspecified, so the sort restores the order that RegFileKey::Subkey
    // depends on.
    std::sort(Out.Subkeys.begin(), Out.Subkeys.end(),
              [](const RegFileKey& a, const RegFileKey& b) { return LessName(a.Name, b.Name); });
  }

  std::vector<Node> FKeys;
};

class Reader {
 public:
  // FRootName is a reference, so RootName must outlive the Reader, as it does within ParseRegFile.
  Reader(std::u16string Text, const std::u16string& RootName) : FText(std::move(Text)), FRootName(RootName) {}

  bool Run(RegFileKey& Root, std::string& Error) {
    bool header = false;
    std::u16string line;
    while (NextLine(line)) {
      const std::u16string t = Trimmed(line);
      if (!header) {
        // Only blank lines may precede the header; even a comment there fails. An empty or
        // all-blank file ends the loop and builds an empty tree.
        if (t.empty()) continue;
        if (t == U16("Windows Registry Editor Version 5.00"))
          FUnicode = true;
        else if (t != U16("REGEDIT4"))
          return Fail(Error, "not a registry file (no header)");
        header = true;
        continue;
      }
      if (t.empty() || t[0] == u';') continue;
      // The line is already trimmed, so its first character decides the line's kind.
      const bool ok = t[0] == u'[' ? KeyLine(t) : t[0] == u'"' || t[0] == u'@' ? ValueLine(t) : Problem("unknown line");
      if (!ok) return Fail(Error, FProblem);
    }
    FTree.Build(Root);
    return true;
  }

 private:
  static constexpr std::size_t kNone = ParseTree::kNone;

  // A line ends at CR, LF or CR LF. FLineNo also counts continuation lines that HexData pulls in,
  // so an error names the last line read.
  bool NextLine(std::u16string& Line) {
    if (FPos >= FText.size()) return false;
    std::size_t end = FText.find_first_of(u"\r\n", FPos);
    if (end == std::u16string::npos) end = FText.size();
    Line.assign(FText, FPos, end - FPos);
    FPos = end;
    if (FPos < FText.size() && FText[FPos] == u'\r') ++FPos;
    if (FPos < FText.size() && FText[FPos] == u'\n') ++FPos;
    ++FLineNo;
    return true;
  }

  // Returns false so callers can write "return Problem(...)" or chain it with "||".
  bool Problem(const char* What) {
    FProblem = What;
    return false;
  }

  bool Fail(std::string& Error, const std::string& What) const {
    Error = "line " + std::to_string(FLineNo) + ": " + What;
    return false;
  }

  bool KeyLine(const std::u16string& T) {
    if (T.back() != u']') return Problem("key line without closing bracket");
    const bool remove = T.size() > 1 && T[1] == u'-';
    // "[-HKCU\\A]" loses "[-" and "]". T cannot be shorter than "[]" here because it starts with
    // '[' and ends with ']'.
    const std::u16string path = T.substr(remove ? 2 : 1, T.size() - (remove ? 3 : 2));
    const std::size_t slash = path.find(u'\\');
    // The first segment must equal the root name under folding: "[hkey_current_user\\Software]"
    // with root "HKEY_CURRENT_USER" leaves "Software".
    if (!SameRegName(path.substr(0, slash), FRootName)) return Problem("key outside the file's root key");
    const std::u16string below = slash == std::u16string::npos ? std::u16string() : path.substr(slash + 1);
    // The reset stops values after a deleted or failed key from landing in the previous key.
    FKey = kNone;
    FInRemovedKey = remove;
    if (remove) {
      if (below.empty()) return Problem("the root key cannot be deleted");
      FTree.Remove(below);
      return true;
    }
    if (slash != std::u16string::npos && below.empty()) return Problem("empty key name");
    FKey = FTree.Make(below);
    return FKey != kNone || Problem("invalid key name");
  }

  // A quoted text from just behind its opening quote; At is left behind the closing quote.
  bool Quoted(const std::u16string& S, std::size_t& At, std::u16string& Out) {
    while (At < S.size()) {
      const char16_t c = S[At++];
      if (c == u'"') return true;
      if (c != u'\\' || At >= S.size()) {
        Out.push_back(c);
        continue;
      }
      // A backslash as the last character was already kept as a literal above. An escape such as
      // \t keeps both characters.
      const char16_t e = S[At++];
      if (e == u'n' || e == u'r') {
        Out.push_back(e == u'n' ? u'\n' : u'\r');
        continue;
      }
      if (e != u'\\' && e != u'"') Out.push_back(u'\\');  // an unknown escape is kept as it stands
      Out.push_back(e);
    }
    return Problem("text without closing quote");
  }

  bool ValueLine(const std::u16string& T) {
    std::size_t at = 1;
    std::u16string name;
    // For '@' the name stays empty, which names the default value.
    if (T[0] == u'"' && !Quoted(T, at, name)) return false;
    while (at < T.size() && IsBlank(T[at])) ++at;
    if (at >= T.size() || T[at] != u'=') return Problem("value without \"=\"");
    ++at;
    while (at < T.size() && IsBlank(T[at])) ++at;
    // This check comes after the name and '=' are parsed, so a malformed line fails even inside a
    // deleted key.
    if (FKey == kNone) return FInRemovedKey || Problem("value outside a key");  // values of a deleted key are ignored
    // T is trimmed, so the remaining data must be exactly "-" to delete the value.
    if (T.compare(at, std::u16string::npos, u"-") == 0) {
      FTree.RemoveValue(FKey, name);
      return true;
    }
    RegValue v;
    if (!Data(T, at, v)) return false;
    FTree.SetValue(FKey, std::move(name), std::move(v));
    return true;
  }

  bool Data(const std::u16string& T, std::size_t At, RegValue& V) {
    if (At >= T.size()) return Problem("value without data");
    if (T[At] == u'"') {
      std::u16string text;
      ++At;
      if (!Quoted(T, At, text)) return false;
      if (!Trimmed(T.substr(At)).empty()) return Problem("text after the closing quote");
      V = {regSz, RegTextData(text)};
      return true;
    }
    if (StartsWithNoCase(T, At, "dword:")) {
      At += 6;
      Cardinal d = 0;
      if (!ReadHex(T, At, 8, d) || !Trimmed(T.substr(At)).empty()) return Problem("invalid dword");
      // Stored least significant byte first: dword:0000001f gives 1f 00 00 00.
      V = {regDword, {Byte(d), Byte(d >> 8), Byte(d >> 16), Byte(d >> 24)}};
      return true;
    }
    if (StartsWithNoCase(T, At, "hex")) return HexData(T, At + 3, V);
    return Problem("unknown value data");
  }

  bool HexData(const std::u16string& T, std::size_t At, RegValue& V) {
    V.Type = regBinary;
    if (At < T.size() && T[At] == u'(') {
      ++At;
      // ReadHex writes straight into V.Type: hex(2) gives regExpandSz, hex(7) regMultiSz.
      if (!ReadHex(T, At, 8, V.Type) || At >= T.size() || T[At] != u')') return Problem("invalid hex type");
      ++At;
    }
    if (At >= T.size() || T[At] != u':') return Problem("hex data without \":\"");
    // Continuation lines: a backslash at the end of a line carries on with the next. Each line
    // is trimmed on its own and appended, so a long value costs its length, not its square.
    std::u16string list = Trimmed(T.substr(At + 1));
    std::u16string more;
    while (!list.empty() && list.back() == u'\\') {
      list.pop_back();
      while (!list.empty() && IsBlank(list.back())) list.pop_back();
      // At the end of the file, the value keeps the bytes read so far.
      if (!NextLine(more)) break;
      list += Trimmed(more);
    }
    std::size_t p = 0;
    // Each byte takes about three characters ("xx,").
    V.Data.reserve(list.size() / 3 + 1);
    while (p < list.size()) {
      while (p < list.size() && IsBlank(list[p])) ++p;
      Cardinal b = 0;
      if (!ReadHex(list, p, 2, b)) return Problem("invalid hex byte");
      V.Data.push_back(static_cast<Byte>(b));
      while (p < list.size() && IsBlank(list[p])) ++p;
      // A trailing comma is accepted. "hex:" with nothing after it gives empty data.
      if (p < list.size() && list[p++] != u',') return Problem("hex bytes not separated by commas");
    }
    // The older format keeps expandable and multiple texts in 8-bit characters.
    if (!FUnicode && (V.Type == regSz || V.Type == regExpandSz || V.Type == regMultiSz)) {
      V.Data = RegTextData(AnsiToUtf16(std::string(V.Data.begin(), V.Data.end())));
      // The converted data already ends with the end mark carried over from the 8-bit bytes, so
      // the two bytes RegTextData appends are dropped. Empty data stays empty.
      V.Data.resize(V.Data.size() - 2);  // the 8-bit data carries its own end mark
    }
    return true;
  }

  std::u16string FText;
  const std::u16string& FRootName;
  ParseTree FTree;
  // Index of the key that value lines go to, or kNone outside a key.
  std::size_t FKey = kNone;
  std::size_t FPos = 0;
  std::size_t FLineNo = 0;
  bool FUnicode = false;
  bool FInRemovedKey = false;
  std::string FProblem;
};

}  // namespace

bool ParseRegFile(const std::string& File, const std::u16string& RootName, RegFileKey& Root, std::string& Error) {
  std::u16string text;
  // Root is changed only by Build, at the end of a successful Run.
  return Decode(File, text, Error) && Reader(std::move(text), RootName).Run(Root, Error);
}

// ---- Writing ----------------------------------------------------------------------------------

namespace {

class Writer {
 public:
  explicit Writer(const std::u16string& RootName) : FRootName(RootName) {}

  std::string Run(const RegFileKey& Root) {
    Line(U16("Windows Registry Editor Version 5.00"));
    Line(u"");
    // The root's section is skipped when it has no values, but its subkeys are still written
    // below, each with its full path.
    if (!Root.Values.empty()) Key(Root, FRootName, false);
    for (const auto& k : Root.Subkeys) Key(k, FRootName + u"\\" + k.Name, true);
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + FOut.size() * 2);
    for (const char16_t u : FOut) {
      bytes.push_back(static_cast<char>(u & 0xFF));
      bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
  }

 private:
  void Line(const std::u16string& S) {
    FOut += S;
    FOut += u"\r\n";
  }

  void Key(const RegFileKey& K, const std::u16string& Path, bool Deep) {
    Line(u"[" + Path + u"]");
    for (const auto& [name, value] : K.Values) Value(name, value);
    Line(u"");
    if (Deep)
      for (const auto& sub : K.Subkeys) Key(sub, Path + u"\\" + sub.Name, true);
  }

  // Escapes exactly what Quoted reads back: a backslash, a quote, CR and LF.
  static std::u16string Escaped(const std::u16string& S) {
    std::u16string out;
    for (const char16_t c : S) {
      if (c == u'\\' || c == u'"') out.push_back(u'\\');
      if (c == u'\n' || c == u'\r') {
        out += c == u'\n' ? u"\\n" : u"\\r";
        continue;
      }
      out.push_back(c);
    }
    return out;
  }

  // Data the quoted form carries unchanged: whole UTF-16 units, one end mark at the end, no
  // line break or code 0 inside.
  static bool Quotable(const RegValue& V) {
    // RegDataText must stop only at the last unit. For 41 00 00 00 this gives "A" and 2 + 2 = 4
    // bytes; 41 00 00 00 42 00 00 00 also gives "A", 4 does not equal 8, and the value goes to
    // hex(1).
    if (V.Data.size() < 2 || V.Data.size() % 2 != 0) return false;
    const std::u16string text = RegDataText(V.Data);
    return text.size() * 2 + 2 == V.Data.size() && text.find_first_of(u"\r\n") == std::u16string::npos;
  }

  void Value(const std::u16string& Name, const RegValue& V) {
    std::u16string line = Name.empty() ? u"@=" : u"\"" + Escaped(Name) + u"\"=";
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    if (V.Type == regSz && Quotable(V)) {
      Line(line + u"\"" + Escaped(RegDataText(V.Data)) + u"\"");
      return;
    }
    if (V.Type == regDword && V.Data.size() == 4) {
      line += u"dword:";
      // Writes the bytes from the fourth down to the first, so 1f 00 00 00 prints as
      // dword:0000001f.
      for (int i = 3; i >= 0; --i) line += {kHex[V.Data[i] >> 4], kHex[V.Data[i] & 15]};
      Line(line);
      return;
    }
    line += u"hex";
    if (V.Type != regBinary) {
      std::u16string type;
      // Writes the type without leading zeros but always with at least one digit, so type 2 gives
      // "hex(2)" and type 0 gives "hex(0)".
      for (Cardinal t = V.Type; type.empty() || t != 0; t >>= 4) type.insert(type.begin(), kHex[t & 15]);
      line += u"(" + type + u")";
    }
    line += u":";
    for (std::size_t i = 0; i < V.Data.size(); ++i) {
      line += {kHex[V.Data[i] >> 4], kHex[V.Data[i] & 15]};
      if (i + 1 == V.Data.size()) break;
      line += u",";
      // The check runs only after a comma, so a line is at most 76 characters plus "xx," before
      // the backslash, 80 with it. HexData trims the two-space indent and joins the lines again.
      if (line.size() > 76) {  // the editor's wrapping: at most 80 characters a line
        Line(line + u"\\");
        line = u"  ";
      }
    }
    Line(line);
  }

  const std::u16string& FRootName;
  std::u16string FOut;
};

}  // namespace

std::string FormatRegFile(const RegFileKey& Root, const std::u16string& RootName) { return Writer(RootName).Run(Root); }

}  // namespace vyr::detail
