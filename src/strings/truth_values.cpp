/*
 * Converts between text and truth values: it finds a string's index in a list, writes a Boolean in
 * one of several styles, and reads and writes three-state values. Reading trims surrounding blanks
 * and ignores ASCII case before comparing with fixed words.
 */
#include "vyrkestrum/strings/truth_values.h"

#include <array>

#include "vyrkestrum/host/charcase.h"

namespace vyr {
namespace {

// The text of s lower-cased (ASCII) without leading and trailing blanks.
std::string LowerStripped(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return LowerCase(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

}  // namespace

Integer StringIx(const std::string& s, const std::vector<std::string>& list) { return StringIx(s, true, list); }

// Returns the 1-based index of the first equal entry, so with duplicates the first one wins, and 0
// when no entry matches.
Integer StringIx(const std::string& s, Boolean casesensitive, const std::vector<std::string>& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (casesensitive ? list[i] == s : SameText(list[i], s)) return static_cast<Integer>(i + 1);
  return 0;
}

std::string BoolToStr(Boolean b, Integer style) {
  static constexpr std::array<std::array<const char*, 2>, 8> Styles{{
      {"FALSE", "TRUE"},
      {"F", "T"},
      {".F.", ".T."},
      {"0", "1"},
      {"0", "-1"},
      {"00", "FF"},
      {"NO", "YES"},
      {"BAD", "GOOD"},
  }};
  // A style outside 0..7 falls back to style 0, "FALSE"/"TRUE".
  if (style < 0 || style >= static_cast<Integer>(Styles.size())) style = 0;
  return Styles[static_cast<std::size_t>(style)][b ? 1 : 0];
}

TTriState StrToTriState(const std::string& s) {
  const std::string t = LowerStripped(s);
  // "0" and any unlisted text give tsUndefined, while "-1" gives tsFalse.
  if (t == "true" || t == "1" || t == "+1" || t == "yes") return tsTrue;
  if (t == "false" || t == "-1" || t == "no") return tsFalse;
  return tsUndefined;
}

std::string TriStateToStr(TTriState ts, Integer style) {
  // Columns in TTriState order: tsFalse, tsTrue, tsUndefined.
  static constexpr const char* Plain[3] = {"false", "true", ""};
  static constexpr const char* Signed[3] = {"-1", "1", "0"};
  static constexpr const char* Words[3] = {"no", "yes", "unknown"};
  const auto* row = style == 1 ? Signed : style == 2 ? Words : Plain;
  // A value outside the three states is written as the undefined column, for example "unknown" in
  // style 2.
  return ts >= tsFalse && ts <= tsUndefined ? row[ts] : row[tsUndefined];
}

}  // namespace vyr
