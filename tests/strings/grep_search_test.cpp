// The matcher against two references on generated patterns: std::regex for whether and where a
// match begins, and a plain backtracking search without remembered failures for every detail of
// the result (ends and token positions).
#include <gtest/gtest.h>

#include <cstdint>
// GCC 12 sees a false "maybe uninitialized" inside std::regex's own std::function use at -O1.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string>
#include <vector>

#include <vyrkestrum/VYR_stringl.h>

namespace vyr {
namespace {

class Rng {
 public:
  explicit Rng(std::uint32_t Seed) : FState(Seed) {}
  std::uint32_t Below(std::uint32_t N) {
    FState = FState * 1664525u + 1013904223u;
    return (FState >> 8) % N;
  }
  bool Chance(std::uint32_t Percent) { return Below(100) < Percent; }
  template <size_t K>
  const char* Pick(const char* const (&Items)[K]) {
    return Items[Below(K)];
  }

 private:
  std::uint32_t FState;
};

// A pattern of 1 to 6 items. With Portable set it keeps to what std::regex (ECMAScript) reads
// the same way: no adjacent unrepeated groups (they form one literal here) and no empty groups.
std::string GeneratePattern(Rng& r, bool Portable) {
  static const char* const sets[] = {"[ab]", "[a-c]", "[^b]", "[^a-b]", "[bx]", "[c-x]"};
  static const char* const groups[] = {"(ab)", "(ba)", "(abc)", "(a)", "(xa)"};
  static const char* const extras[] = {"()", "\\.", "[\\]a]", "(a\\)b)"};
  std::string p = r.Chance(20) ? "^" : "";
  bool openGroup = false;  // the last item is a group without a repetition
  const int items = 1 + static_cast<int>(r.Below(6));
  for (int i = 0; i < items; ++i) {
    std::string item;
    switch (r.Below(Portable ? 4 : 5)) {
      case 0:
        item = std::string(1, "abcx"[r.Below(4)]);
        break;
      case 1:
        item = ".";
        break;
      case 2:
        item = r.Pick(sets);
        break;
      case 3:
        item = openGroup && Portable ? "a" : r.Pick(groups);
        break;
      default:
        item = r.Pick(extras);
        break;
    }
    const bool group = item[0] == '(';
    const bool repeated = r.Chance(45);
    if (repeated) item += "*+?"[r.Below(3)];
    openGroup = group && !repeated;
    p += item;
  }
  if (r.Chance(20)) p += "$";
  return p;
}

std::string GenerateSubject(Rng& r, std::uint32_t MaxLength = 12) {
  std::string s;
  const auto n = r.Below(MaxLength + 1);
  for (std::uint32_t i = 0; i < n; ++i) s.push_back("abcx"[r.Below(4)]);
  return s;
}

TEST(GrepSearch, AgreesWithStdRegexOnWhetherAndWhereAMatchBegins) {
  Rng r(20240611u);
  TGrep g(nullptr);
  int matches = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::string pattern = GeneratePattern(r, true);
    ASSERT_EQ(g.CompileRegExp(pattern), 0) << pattern;
    const std::regex re(pattern, std::regex::ECMAScript);
    const bool loneRepetition = g.NumRegExpTokens() == 1 && g.GetRegExpToken(1).act == taMult0;
    for (int k = 0; k < 12; ++k) {
      const std::string subject = GenerateSubject(r);
      std::smatch m;
      const bool expected = std::regex_search(subject, m, re);
      Integer pos = 0;
      const bool found = g.MatchString(subject, pos);
      ASSERT_EQ(found, expected) << "pattern \"" << pattern << "\" subject \"" << subject << "\"";
      if (!found) continue;
      ++matches;
      ASSERT_EQ(pos, m.position(0) + 1) << "pattern \"" << pattern << "\" subject \"" << subject << "\"";
      if (loneRepetition) continue;  // stands for the whole subject, by definition
      // The reported stretch is itself a match of the pattern.
      const std::string found_text =
          subject.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(g.MatchEnd() - pos + 1));
      EXPECT_TRUE(std::regex_match(found_text, re))
          << "pattern \"" << pattern << "\" subject \"" << subject << "\" end " << g.MatchEnd();
      if (pattern.back() == '$') {
        EXPECT_EQ(g.MatchEnd(), static_cast<Integer>(subject.size()));
      }
    }
  }
  EXPECT_GT(matches, 1000);  // the generator is not degenerate
}

// The search as the token rules state it, trying every path with nothing remembered.
class PlainSearch {
 public:
  PlainSearch(const TGrep& G, const std::string& Subject) : S(Subject), L(static_cast<Integer>(Subject.size())) {
    for (Integer i = 1; i <= G.NumRegExpTokens(); ++i) T.push_back(G.GetRegExpToken(i));
  }

  bool Run(Integer From, Integer& Start, Integer& End) {
    if (T.size() == 1 && T[0].act == taMult0) {
      if (L != 0 && L < From) return false;
      T[0].pos = Start = 1;
      End = L;
      return true;
    }
    const Integer last = !T.empty() && T[0].act == taBol ? From : L + 1;
    for (Integer p = From; p <= last; ++p) {
      if (T.empty() || Match(p, 0)) {
        Start = p;
        End = T.empty() ? p - 1 : FEnd;
        return true;
      }
    }
    return false;
  }

  std::vector<TGrepToken> T;

 private:
  Integer Len(const TGrepToken& t) const { return t.kind > 0 ? t.kind : 1; }
  bool Text(const TGrepToken& t, Integer n, Integer p) const {
    return p + n - 1 <= L &&
           S.compare(static_cast<size_t>(p - 1), static_cast<size_t>(n), t.text + 1, static_cast<size_t>(n)) == 0;
  }
  bool Occurs(const TGrepToken& t, Integer p) const {
    if (t.kind == 0) return p <= L;
    if (t.kind < 0) return p <= L && t.text[static_cast<unsigned char>(S[static_cast<size_t>(p - 1)])] == '*';
    return Text(t, t.kind, p);
  }
  Integer Run(const TGrepToken& t, Integer p) const {
    while (Occurs(t, p)) p += Len(t);
    return p - 1;
  }

  bool Match(Integer p, size_t k) {
    TGrepToken& t = T[k];
    const bool last = k + 1 == T.size();
    bool pass = true;
    switch (t.act) {
      case taNormal:
        pass = t.kind == 0 || Text(t, t.kind, p);
        break;
      case taAnyByte:
        pass = p <= L;
        break;
      case taSet:
        pass = Occurs(t, p);
        break;
      case taBol:
        pass = p == 1;
        break;
      case taEol:
        pass = p == L + 1;
        break;
      case taMult1:
        pass = Occurs(t, p);
        break;
      default:
        break;
    }
    if (!pass) return false;
    t.pos = p;
    switch (t.act) {
      case taNormal:
        if (last) FEnd = p + t.kind - 1;
        return last || Match(p + t.kind, k + 1);
      case taAnyByte:
      case taSet:
        if (last) FEnd = p;
        return last || Match(p + 1, k + 1);
      case taBol:
      case taEol:
        if (last) FEnd = p - 1;
        return last || Match(p, k + 1);
      case taOpti:
        if (last) {
          FEnd = Occurs(t, p) ? p + Len(t) - 1 : p - 1;
          return true;
        }
        return Match(p, k + 1) || (Occurs(t, p) && Match(p + Len(t), k + 1));
      default: {
        Integer q = t.act == taMult1 ? p + Len(t) : p;
        if (last) {
          FEnd = t.kind == 0 ? L : Run(t, q);
          return true;
        }
        for (;;) {
          if (Match(q, k + 1)) return true;
          if (!Occurs(t, q)) return false;
          q += Len(t);
        }
      }
    }
  }

  const std::string& S;
  Integer L;
  Integer FEnd = 0;
};

int BranchTokens(const TGrep& g) {
  int n = 0;
  for (Integer i = 1; i <= g.NumRegExpTokens(); ++i) n += g.GetRegExpToken(i).act >= taMult0;
  return n;
}

// Searches Subject from From both ways and expects the same result to the last token position;
// whether there was a match.
bool ExpectSameAsPlainSearch(TGrep& G, const std::string& Subject, Integer From) {
  G.SetSearchStartPos(From);
  PlainSearch plain(G, Subject);
  Integer start = 0, end = 0, pos = 0;
  const bool expected = plain.Run(From, start, end);
  EXPECT_EQ(G.MatchString(Subject, pos), expected);
  if (!expected) return false;
  EXPECT_EQ(pos, start);
  EXPECT_EQ(G.MatchEnd(), end);
  for (Integer i = 1; i <= G.NumRegExpTokens(); ++i)
    EXPECT_EQ(G.GetRegExpToken(i).pos, plain.T[static_cast<size_t>(i - 1)].pos) << "token " << i;
  return true;
}

// Long subjects spread the remembered failures over many words; the plain search stays
// affordable there only for patterns with few repetitions.
TEST(GrepSearch, RememberingFailuresChangesNoResult) {
  struct Phase {
    int Rounds;
    std::uint32_t MaxLength;
    int MaxBranches;
  };
  const Phase phases[] = {{1500, 12, 6}, {400, 300, 2}};
  Rng r(77u);
  TGrep g(nullptr);
  for (const auto& phase : phases) {
    for (int round = 0; round < phase.Rounds; ++round) {
      const std::string pattern = GeneratePattern(r, false);
      ASSERT_EQ(g.CompileRegExp(pattern), 0) << pattern;
      if (BranchTokens(g) > phase.MaxBranches) continue;
      for (int k = 0; k < 12; ++k) {
        const std::string subject = GenerateSubject(r, phase.MaxLength);
        const Integer from = 1 + static_cast<Integer>(r.Below(3));
        SCOPED_TRACE("pattern \"" + pattern + "\" subject \"" + subject + "\" from " + std::to_string(from));
        ExpectSameAsPlainSearch(g, subject, from);
        if (HasFailure()) return;  // the first differing case is enough
      }
    }
  }
}

// Patterns whose tokens cannot take a line feed match within one line, and the search skips
// lines that lack a literal such a pattern requires; over subjects of many short lines the
// results must stay those of the plain search, for every start position.
TEST(GrepSearch, SkippingLinesWithoutARequiredLiteralChangesNoResult) {
  static const char* const items[] = {"a", "b", "c", "x", "ab", "[^\n]", "[^b\n]", "[a-c]", "(xa)", "."};
  Rng r(31337u);
  TGrep g(nullptr);
  int matches = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string pattern = r.Chance(10) ? "^" : "";
    for (int i = 0, n = 1 + static_cast<int>(r.Below(5)); i < n; ++i) {
      std::string item = r.Chance(90) ? items[r.Below(9)] : items[9];  // "." now and then: no skipping
      if (r.Chance(40)) item += "*+?"[r.Below(3)];
      pattern += item;
    }
    if (r.Chance(10)) pattern += "$";
    ASSERT_EQ(g.CompileRegExp(pattern), 0) << pattern;
    if (BranchTokens(g) > 3) continue;
    for (int k = 0; k < 8; ++k) {
      std::string subject;
      for (std::uint32_t i = 0, n = r.Below(60); i < n; ++i) subject.push_back("abcx\n\n"[r.Below(6)]);
      const Integer from = 1 + static_cast<Integer>(r.Below(static_cast<std::uint32_t>(subject.size()) + 2));
      SCOPED_TRACE("pattern \"" + pattern + "\" subject \"" + subject + "\" from " + std::to_string(from));
      matches += ExpectSameAsPlainSearch(g, subject, from);
      if (HasFailure()) return;  // the first differing case is enough
    }
  }
  EXPECT_GT(matches, 2000);  // the generator is not degenerate
}

TEST(GrepSearch, NestedRepetitionsStayFast) {
  struct Case {
    std::string Pattern, Subject;
    Integer Start, End;
  };
  const std::string as(10000, 'a');
  std::string optionals;  // "a?" 30 times
  for (int i = 0; i < 30; ++i) optionals += "a?";
  const Case cases[] = {
      {"a*a*a*a*a*a*a*a*a*b", as, 0, 0},
      {"a*a*a*a*a*a*a*a*a*b", as + "b", 1, 10001},
      {".*.*.*.*.*.*x", as, 0, 0},
      {"(aa)*(aa)*(aa)*(aa)*b", as + "a", 0, 0},
      {"a+a+a+a+a+a+a+a+$", as, 1, 10000},
      {"[a-z]+a+[a-z]+a+c", as, 0, 0},
      {optionals + std::string(30, 'a'), std::string(30, 'a'), 1, 30},
      // Ending in "$": the starts that can reach the end are found from the end backwards, or,
      // where nearly every start can, by the forward search.
      {"a*a*a*a*a*a*a*a*a*b$", as + "b", 1, 10001},
      {"(aa)*(aa)*b$", "b" + as + "b", 2, 10002},
      {"(aa)*(aa)*b$", "b" + as.substr(1) + "b", 3, 10001},
      {".*a$", as, 1, 10000},
      {"b[a-z]*$", as + "b" + as, 10001, 20001},
      {"a+c$", as + "c" + as, 0, 0},
  };
  TGrep g(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pattern.substr(0, 40));
    g.SetRegExp(c.Pattern);
    Integer pos = 0;
    ASSERT_EQ(g.MatchString(c.Subject, pos), c.Start != 0);
    if (c.Start == 0) continue;
    EXPECT_EQ(pos, c.Start);
    EXPECT_EQ(g.MatchEnd(), c.End);
  }
}

}  // namespace
}  // namespace vyr
