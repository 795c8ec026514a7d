// The string functions of the strings module with arbitrary texts, characters, positions and
// counts. Searching, replacing, escapes, tabs and the character-class language are compared
// with plain step-by-step versions of their documented rules.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/strings/char_classes.h"
#include "vyrkestrum/strings/number_format.h"
#include "vyrkestrum/strings/replace_remove.h"
#include "vyrkestrum/strings/search_count.h"
#include "vyrkestrum/strings/strip_pad.h"

using namespace vyr;
using vyr::fuzz::Quoted;

namespace {

// Folds only 'A' to 'Z', so the reference forms treat every other byte, those above 127 included,
// as case-sensitive.
std::string AsciiLower(std::string S) {
  for (char& c : S)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return S;
}

// ---- reference forms of the documented rules ---------------------------------------------------

Integer RefNumberedPos(const std::string& sub, const std::string& s, Integer start, Integer n, bool ignorecase) {
  // Searches are non-overlapping: each one resumes just past the previous match. For example, "aa"
  // in "aaaa" from 1 with n 2 finds index 0 and then index 2, and returns 3. A start below 1
  // counts as 1, and a start past the end gives 0.
  if (n <= 0 || sub.empty()) return 0;
  if (start < 1) start = 1;
  if (static_cast<size_t>(start) > s.size()) return 0;
  const std::string a = ignorecase ? AsciiLower(sub) : sub, b = ignorecase ? AsciiLower(s) : s;
  size_t from = static_cast<size_t>(start) - 1, at = 0;
  for (Integer k = 0; k < n; ++k) {
    at = b.find(a, from);
    if (at == std::string::npos) return 0;
    from = at + a.size();
  }
  return static_cast<Integer>(at) + 1;
}

// From start towards the beginning: each occurrence ends before the previous one begins.
Integer RefNumberedPosBw(const std::string& sub, const std::string& s, Integer start, Integer n, bool ignorecase) {
  if (n <= 0 || sub.empty() || s.empty()) return 0;
  const std::string a = ignorecase ? AsciiLower(sub) : sub, b = ignorecase ? AsciiLower(s) : s;
  // The window ends just after character start, so a match may end on that character. For example,
  // "ab" in "abab" from 4 with n 2 finds index 2 and then index 0, and returns 1.
  size_t end = static_cast<size_t>(std::clamp<Integer>(start, 1, static_cast<Integer>(s.size())));  // exclusive
  size_t at = 0;
  for (Integer k = 0; k < n; ++k) {
    // A window shorter than sub can hold no further occurrence.
    if (end < a.size()) return 0;
    at = b.rfind(a, end - a.size());
    if (at == std::string::npos) return 0;
    end = at;
  }
  return static_cast<Integer>(at) + 1;
}

std::string RefReplace(const std::string& s, const std::string& oldstr, const std::string& newstr, bool ignorecase) {
  // Searching resumes after the inserted text, so newstr is never searched again. For example, "a"
  // → "aa" in "aXa" gives "aaXa", then "aaXaa", and then stops at position 6.
  if (oldstr.empty()) return s;
  std::string out = s;
  Integer current = 1;
  for (;;) {
    const Integer at = RefNumberedPos(oldstr, out, current, 1, ignorecase);
    if (at == 0) return out;
    out.replace(static_cast<size_t>(at) - 1, oldstr.size(), newstr);
    current = at + static_cast<Integer>(newstr.size());
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The two characters after "\#" through the hexadecimal reader: a '$' first is skipped, blanks
// before the last character are skipped, then hexadecimal digits are read.
char RefHexCode(const std::string& two) {
  size_t i = 0;
  if (!two.empty() && two[0] == '$') i = 1;
  while (i + 1 < two.size() && two[i] == ' ') ++i;
  unsigned value = 0;
  // Reading stops at the first non-hexadecimal character, and no digits give code 0. For example,
  // " F" gives 15 and "G1" gives 0.
  for (; i < two.size() && HexValue(two[i]) >= 0; ++i) value = value * 16 + static_cast<unsigned>(HexValue(two[i]));
  return static_cast<char>(value);
}

std::string RefProcessHexChars(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    // "\#" takes the next two characters whatever they are, fewer at the end of the string, and
    // always advances four, which may step past the end and stop the loop; a lone trailing
    // backslash is copied as it is.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '#') {
      out += RefHexCode(s.substr(i + 2, 2));
      i += 4;
    } else if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') {
      out += '\\';
      i += 2;
    } else {
      out += s[i++];
    }
  }
  return out;
}

// The three rewriting steps, each repeated until its pattern no longer occurs.
std::string RefConvertToTabs(std::string s, bool colon, bool plusminus) {
  const auto blanksFrom = [&](size_t i) {
    size_t j = i;
    while (j < s.size() && s[j] == ' ') ++j;
    return j - i;
  };
  // Every run of two or more blanks becomes one tab. Each search starts again from the beginning.
  for (size_t at; (at = s.find("  ")) != std::string::npos;) s.replace(at, blanksFrom(at), "\t");
  if (colon)
    for (size_t at; (at = s.find(": ")) != std::string::npos;) s.replace(at + 1, blanksFrom(at + 1), "\t");
  if (plusminus)
    for (size_t at; (at = s.find(" +/-")) != std::string::npos;) s.replace(at, 4 + blanksFrom(at + 4), "\t+/-");
  return s;
}

// ---- the fuzz cases ------------------------------------------------------------------------------

void Searching(FuzzedDataProvider& in) {
  const bool ignorecase = in.ConsumeBool();
  const Integer start = fuzz::SmallOrAnyInteger(in), n = fuzz::SmallOrAnyInteger(in, 20);
  const std::string sub = fuzz::Text(in, 6), s = in.ConsumeRemainingBytesAsString();
  const std::string what =
      Quoted(sub) + " in " + Quoted(s) + " from " + std::to_string(start) + " n " + std::to_string(n);
  FUZZ_CHECK(NumberedPos(sub, s, start, n, ignorecase) == RefNumberedPos(sub, s, start, n, ignorecase), what);
  FUZZ_CHECK(NumberedPosBw(sub, s, start, n, ignorecase) == RefNumberedPosBw(sub, s, start, n, ignorecase), what);
  // Counts the case-sensitive, non-overlapping matches, each search starting after the previous
  // match, and keeps the last one. For example, "aa" in "aaaaa" gives a count of 2 and last 3. The
  // check pairs this count with the argument true.
  Integer count = 0, last = 0;
  for (Integer at;
       (at = RefNumberedPos(sub, s, last + (last ? static_cast<Integer>(sub.size()) : 1), 1, false)) != 0;) {
    ++count;
    last = at;
  }
  FUZZ_CHECK(CountStringInString(sub, s, true) == count && PosLast(sub, s) == last, what);
  // The folded count is paired with the argument false, so false is taken to mean ignoring case.
  Integer folded = 0;
  for (Integer at = 0; (at = RefNumberedPos(sub, s, at ? at + static_cast<Integer>(sub.size()) : 1, 1, true)) != 0;)
    ++folded;
  FUZZ_CHECK(CountStringInString(sub, s, false) == folded, what);
  const std::string after = ExtractAfterTrigger(s, sub, in.ConsumeBool());
  const std::string before = ExtractBeforeTrigger(s, sub, false);
  // For the trigger extractors only the length is bounded: neither result may be longer than s.
  FUZZ_CHECK(after.size() <= s.size() && before.size() <= s.size(), what);
}

void Replacing(FuzzedDataProvider& in) {
  const bool ignorecase = in.ConsumeBool();
  const std::string oldstr = fuzz::Text(in, 6), newstr = fuzz::Text(in, 8), s = in.ConsumeRemainingBytesAsString();
  FUZZ_CHECK(ReplaceStringInString(s, oldstr, newstr, ignorecase) == RefReplace(s, oldstr, newstr, ignorecase),
             Quoted(s) + " " + Quoted(oldstr) + " -> " + Quoted(newstr));
}

void Escapes(FuzzedDataProvider& in) {
  const bool colon = in.ConsumeBool(), plusminus = in.ConsumeBool();
  const std::string s = in.ConsumeRemainingBytesAsString();
  FUZZ_CHECK(ProcessHexChars(s) == RefProcessHexChars(s), Quoted(s) + " gave " + Quoted(ProcessHexChars(s)));
  FUZZ_CHECK(ConvertToTabs(s, colon, plusminus) == RefConvertToTabs(s, colon, plusminus),
             Quoted(s) + " gave " + Quoted(ConvertToTabs(s, colon, plusminus)));
}

// StringContains(s, class) is "some character of s is a member", StringContainsOtherThan is
// "some character is not": both follow from the one-character answers.
void CharacterClasses(FuzzedDataProvider& in) {
  const std::string charclass = fuzz::Text(in, 40), s = in.ConsumeRemainingBytesAsString();
  bool some = false, other = false;
  for (char c : s) {
    // Membership is asked of each character as a one-character string; for that string,
    // StringContains and StringContainsOtherThan must always disagree.
    const bool member = StringContains(std::string(1, c), charclass);
    FUZZ_CHECK(member != StringContainsOtherThan(std::string(1, c), charclass), Quoted(charclass));
    some |= member;
    other |= !member;
  }
  FUZZ_CHECK(StringContains(s, charclass) == some && StringContainsOtherThan(s, charclass) == other,
             Quoted(s) + " in " + Quoted(charclass));
}

// Every other function: arbitrary arguments, and the shape of what comes back.
void Shaping(FuzzedDataProvider& in) {
  // Any char value is allowed, including 0 and those above 127.
  const Char c = in.ConsumeIntegral<char>(), c2 = in.ConsumeIntegral<char>();
  const auto width = in.ConsumeIntegral<Byte>();
  const Integer count = fuzz::SmallOrAnyInteger(in);
  const Integer column = in.ConsumeIntegralInRange<Integer>(-100000, 100000);  // the result is that wide
  const std::string s2 = fuzz::Text(in, 16), s = in.ConsumeRemainingBytesAsString();
  const std::string what = Quoted(s);
  // The width comes from one byte, 0 to 255, and all three padders must return exactly that many
  // characters.
  FUZZ_CHECK(LeftString(s, width).size() == width && RightString(s, width).size() == width &&
                 CenterString(s, width).size() == width,
             what);
  const std::string abbrev = AbbrevString(s, count);
  // An abbreviation is either the text unchanged or exactly max(count, 2) long.
  FUZZ_CHECK(abbrev == s || abbrev.size() == static_cast<size_t>(std::max(count, 2)), what);
  const std::string sortable = SortableNumericString(s, c, column);
  FUZZ_CHECK(sortable.size() <= s.size() + static_cast<size_t>(std::max(column, 0)), what);
  // The character count is clamped to 1 .. 255.
  FUZZ_CHECK(MultiChar(c, count).size() == static_cast<size_t>(std::clamp(count, 1, 255)), what);
  FUZZ_CHECK(StripLTBlanks(s) == StripLeadingBlanks(StripTrailingBlanks(s)), what);
  FUZZ_CHECK(StripLeadingChars(c, s).size() <= s.size() && StripTrailingChars(c, s).size() <= s.size(), what);
  FUZZ_CHECK(EnsureTrailingChar(c, s).size() <= s.size() + 1 && EnsureLeadingChar(c, s).size() <= s.size() + 1 &&
                 EnsureTrailingBkSlash(s).size() <= s.size() + 1,
             what);
  FUZZ_CHECK(ReplaceCharInString(s, c, c2).size() == s.size() && ReplaceControlChars(s, c).size() == s.size(), what);
  // Removing c and counting it with the argument true must account for every byte of s.
  FUZZ_CHECK(RemoveCharInString(s, c).size() + static_cast<size_t>(CountCharInString(c, s, true)) == s.size(), what);
  FUZZ_CHECK(RemoveControlChars(s).size() + static_cast<size_t>(CountControlChars(s)) == s.size(), what);
  FUZZ_CHECK(RemoveMultiChars(s, c).size() <= s.size() && ReverseString(ReverseString(s)) == s, what);
  FUZZ_CHECK(ReduceStringToAZ09(s).size() == s.size() && ReduceStringToFN83CompliantChars(s).size() == s.size(), what);
  FUZZ_CHECK(CapitalizeString(s).size() == s.size() && ChangeCase(s).size() == s.size(), what);
  // The converted strings keep the length of s, up to a limit of 255.
  FUZZ_CHECK(WinAnsiString(s).size() == std::min<size_t>(s.size(), 255) &&
                 OEMString(s).size() == std::min<size_t>(s.size(), 255),
             what);
  // A count with false is never below the count with true, since false also counts matches of the
  // other case.
  FUZZ_CHECK(CountCharInString(c, s, false) >= CountCharInString(c, s, true), what);
  const Integer words = CountWords(s), nonBlank = FindFirstNonBlank(s), digit = FindFirstDigit(s);
  // The word count may be at most half the length plus one.
  FUZZ_CHECK(words >= 0 && static_cast<size_t>(words) <= s.size() / 2 + 1, what);
  FUZZ_CHECK(nonBlank >= 0 && static_cast<size_t>(nonBlank) <= s.size() && digit >= 0 &&
                 static_cast<size_t>(digit) <= s.size(),
             what);
  (void)TestAllChar(s, c);
  (void)IsAbbreviation(s);
  (void)IsAllHex(s);
  (void)IsAllDec(s);
  // Equality must be reflexive and symmetric.
  FUZZ_CHECK(EqualAnsiStrings(s, s) && EqualAnsiStrings(s, s2) == EqualAnsiStrings(s2, s), what);
  // Both length-limited comparisons must give the same result, with the sign swapped, when their
  // arguments are swapped.
  FUZZ_CHECK(AnsiStrLIComp(s.c_str(), s2.c_str(), static_cast<Cardinal>(count)) ==
                 -AnsiStrLIComp(s2.c_str(), s.c_str(), static_cast<Cardinal>(count)),
             what);
  FUZZ_CHECK(AnsiStrLComp(s.c_str(), s2.c_str(), static_cast<Cardinal>(count)) ==
                 -AnsiStrLComp(s2.c_str(), s.c_str(), static_cast<Cardinal>(count)),
             what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzedDataProvider in(Data, Size);
  // The selector is read first; each case then takes what it needs and usually the rest of the
  // input.
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0:
      Searching(in);
      break;
    case 1:
      Replacing(in);
      break;
    case 2:
      Escapes(in);
      break;
    case 3:
      CharacterClasses(in);
      break;
    default:
      Shaping(in);
      break;
  }
  return 0;
}
