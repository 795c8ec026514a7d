/*
 * Searches, counts and tests strings, giving places as 1-based positions with 0 for not found. The
 * substring searches all go through TSubstringFinder and ForEachOccurrence, which report
 * non-overlapping matches from the left. NthOccurrence stops that walk at the n-th match, and the
 * backward search runs it on reversed text and pattern. Searches that ignore case lower-case both
 * pattern and text first. The character-class tests expand a class text into a TCharSet and check
 * each character of the string against it.
 */
#include "vyrkestrum/strings/search_count.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "host/objects/counts.h"
#include "strings/substring_finder.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/strings/char_set.h"
#include "vyrkestrum/strings/strip_pad.h"

namespace vyr {
namespace {

constexpr std::size_t npos = detail::TSubstringFinder::npos;

// 0-based index of the n-th (n >= 1) non-overlapping occurrence of sub in s from From, or npos.
std::size_t NthOccurrence(std::string_view sub, std::string_view s, std::size_t From, Integer n) {
  const detail::TSubstringFinder finder(sub);
  std::size_t found = npos;
  detail::ForEachOccurrence(finder, s, From, [&](std::size_t at) {
    // n is a copy and counts down once per match, so the match that brings it to 0 is the n-th.
    // For sub "aa" in "aaaa" with n 2, the matches are at 0 and 2, so 2 is returned.
    if (--n > 0) return true;
    found = at;
    return false;
  });
  return found;
}

// Turns a 0-based index into a 1-based position and npos into 0, so index 4 becomes 5.
inline Integer ToPosition(std::size_t index) { return index == npos ? 0 : static_cast<Integer>(index + 1); }

// The characters of a class text, its escape words expanded. No expansion holds a '/' and no
// two escape words can overlap, so expanding every occurrence found from the left gives the
// same members as expanding them again and again until none is left.
TCharSet CharClass(const std::string& charclass) {
  struct Escape {
    std::string_view Word;
    unsigned char First, Last;
  };
  static constexpr Escape kEscapes[] = {
      {"//dig", '0', '9'}, {"//lc", 'a', 'z'}, {"//uc", 'A', 'Z'}, {"//31dwn", 0, 31}, {"//128up", 128, 255},
  };
  TCharSet members;
  const std::string_view text(charclass);
  // At each place the escape words are tried in table order, and a match adds its whole range and
  // skips the word. Any other character, including a '/' that starts no escape word, is added as
  // itself.
  for (std::size_t i = 0; i < text.size();) {
    const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                     [&](const Escape& e) { return text.substr(i, e.Word.size()) == e.Word; });
    if (escape == std::end(kEscapes)) {
      members.Include(text[i++]);
    } else {
      members.IncludeRange(escape->First, escape->Last);
      i += escape->Word.size();
    }
  }
  return members;
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A count n of 0 or less, or an empty sub, gives 0. A start below 1 counts as 1, and a start past
// the end gives 0. For sub "ab" in "xabab" from 1 with n 2, the matches are at indices 1 and 3, so
// 4 is returned.
Integer NumberedPos(const std::string& sub, const std::string& s, Integer start, Integer n, Boolean ignorecase) {
  if (n <= 0 || sub.empty()) return 0;
  if (start < 1) start = 1;
  if (static_cast<std::size_t>(start) > s.size()) return 0;
  const auto from = static_cast<std::size_t>(start - 1);
  // Both strings are lower-cased so that the match ignores case.
  if (ignorecase) return ToPosition(NthOccurrence(LowerCase(sub), LowerCase(s), from, n));
  return ToPosition(NthOccurrence(sub, s, from, n));
}

// Runs the forward search on the reversed text of positions 1..start and maps the place back.
Integer NumberedPosBw(const std::string& sub, const std::string& s, Integer start, Integer n, Boolean ignorecase) {
  if (n <= 0 || sub.empty() || s.empty()) return 0;
  // start is clamped into 1..size, so only the first end characters are searched and a match must
  // end at or before start.
  const auto end = static_cast<std::size_t>(std::clamp<Integer>(start, 1, static_cast<Integer>(s.size())));
  // Reverse iterators from rend()-end to rend() give s[0..end) in reverse order.
  std::string text(s.rend() - static_cast<std::ptrdiff_t>(end), s.rend());
  std::string pattern(sub.rbegin(), sub.rend());
  if (ignorecase) {
    text = LowerCase(text);
    pattern = LowerCase(pattern);
  }
  const std::size_t p = NthOccurrence(pattern, text, 0, n);
  // A reversed match at p ends at 0-based end-1-p in s, so it starts at end-p-sub.size(). For "ab"
  // in "abcab" from 5, the text is "bacba" and p is 0, so 5-0-2+1 = 4.
  return p == npos ? 0 : static_cast<Integer>(end - p - sub.size() + 1);
}

// Keeps the last of the non-overlapping matches found from the left. For "aa" in "aaa" that is
// position 1, and an empty sub gives 0.
Integer PosLast(const std::string& sub, const std::string& s) {
  std::size_t last = npos;
  detail::ForEachOccurrence(detail::TSubstringFinder(sub), s, 0, [&](std::size_t at) {
    last = at;
    return true;
  });
  return ToPosition(last);
}

// Counts non-overlapping matches, so "aa" occurs twice in "aaaa". An empty sub counts 0.
Integer CountStringInString(const std::string& sub, const std::string& s, Boolean casesensitive) {
  std::size_t count = 0;
  auto counter = [&](std::size_t) {
    ++count;
    return true;
  };
  if (casesensitive)
    detail::ForEachOccurrence(detail::TSubstringFinder(sub), s, 0, counter);
  else
    detail::ForEachOccurrence(detail::TSubstringFinder(LowerCase(sub)), LowerCase(s), 0, counter);
  return detail::SaturatedCount(count);
}

Integer CountCharInString(Char c, const std::string& s, Boolean casesensitive) {
  if (casesensitive) return detail::SaturatedCount(std::count(s.begin(), s.end(), c));
  // Each character is compared by its LowCase against the LowCase of c.
  const char lc = LowCase(c);
  return detail::SaturatedCount(std::count_if(s.begin(), s.end(), [lc](char x) { return LowCase(x) == lc; }));
}

Integer CountControlChars(const std::string& s) {
  // The unsigned cast keeps bytes of 128 and above out of the count where char is signed.
  return detail::SaturatedCount(
      std::count_if(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }));
}

// A word is a run of at least two characters that are not in WordSeps, and single-character runs
// are not counted. In "a bc de" the runs are 1, 2 and 2 long, giving 2.
Integer CountWords(const std::string& s) {
  std::size_t words = 0;
  std::size_t run = 0;
  for (char c : s) {
    if (!WordSeps[c]) {
      ++run;
      continue;
    }
    if (run >= 2) ++words;
    run = 0;
  }
  // The last run has no separator after it, so it is counted here.
  return detail::SaturatedCount(run >= 2 ? words + 1 : words);
}

std::string ExtractAfterTrigger(const std::string& s, const std::string& trigger, Boolean strip) {
  // Only the first occurrence is used. A missing or empty trigger gives an empty string.
  const std::size_t at = detail::TSubstringFinder(trigger).Find(s, 0);
  if (at == npos) return {};
  std::string after = s.substr(at + trigger.size());
  return strip ? StripLTBlanks(after) : after;
}

std::string ExtractBeforeTrigger(const std::string& s, const std::string& trigger, Boolean strip) {
  const std::size_t at = detail::TSubstringFinder(trigger).Find(s, 0);
  if (at == npos) return {};
  std::string before = s.substr(0, at);
  return strip ? StripLTBlanks(before) : before;
}

// Skips only ' ' and not tabs. An empty or all-blank string gives 0.
Integer FindFirstNonBlank(const std::string& s) { return ToPosition(s.find_first_not_of(' ')); }

Integer FindFirstDigit(const std::string& s) { return ToPosition(s.find_first_of("0123456789")); }

// The empty string gives false even though it holds no other character.
Boolean TestAllChar(const std::string& s, Char c) { return !s.empty() && s.find_first_not_of(c) == std::string::npos; }

Boolean StringContains(const std::string& s, const std::string& charclass) {
  const TCharSet members = CharClass(charclass);
  return std::any_of(s.begin(), s.end(), [&](char c) { return members[c]; });
}

// An empty string gives false.
Boolean StringContainsOtherThan(const std::string& s, const std::string& charclass) {
  const TCharSet members = CharClass(charclass);
  return std::any_of(s.begin(), s.end(), [&](char c) { return !members[c]; });
}

Boolean EqualAnsiStrings(const std::string& s1, const std::string& s2) {
  return AnsiStrIComp(s1.c_str(), s2.c_str()) == 0;
}

// True when some run of uppercase ASCII letters is at least 2 long and the lowercase letters plus
// digits number fewer than the longest run. Other characters count for neither side. So "USA" (3
// vs 0) is true, while "ABcde" (2 vs 3) is false.
Boolean IsAbbreviation(const std::string& s) {
  std::size_t longestRun = 0, run = 0, lowerOrDigit = 0;
  for (char c : s) {
    if (c >= 'A' && c <= 'Z') {
      longestRun = std::max(longestRun, ++run);
      continue;
    }
    run = 0;
    if ((c >= 'a' && c <= 'z') || IsDigitChar(c)) ++lowerOrDigit;
  }
  return longestRun >= 2 && lowerOrDigit < longestRun;
}

}  // namespace vyr
