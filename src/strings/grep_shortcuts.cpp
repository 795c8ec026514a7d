#include "strings/grep_shortcuts.h"

#include <algorithm>
#include <cstring>

namespace vyr::detail {
namespace {

bool IsMember(const TGrepToken& t, unsigned char C) { return t.text[C] == '*'; }

// Shortest subject text the token can match.
Integer MinLength(const TGrepToken& t) {
  switch (t.act) {
    case taNormal:
      return t.kind;
    case taAnyByte:
    case taSet:
      return 1;
    case taMult1:
      return t.kind > 0 ? t.kind : 1;
    default:
      return 0;
  }
}

// 0-based index of the last occurrence of Lit[0, N) in S starting at From or later; npos if none.
std::size_t LastOccurrence(std::string_view S, const char* Lit, std::size_t N, std::size_t From) {
  if (N > S.size() || From > S.size() - N) return std::string_view::npos;
  const auto first = static_cast<unsigned char>(Lit[0]);
  std::size_t end = S.size() - N + 1;  // candidates lie in [From, end)
  while (end > From) {
#if defined(__GLIBC__)
    const void* hit = memrchr(S.data() + From, first, end - From);
    if (!hit) return std::string_view::npos;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - S.data());
#else
    std::size_t at = end - 1;
    while (at > From && static_cast<unsigned char>(S[at]) != first) --at;
    if (static_cast<unsigned char>(S[at]) != first) return std::string_view::npos;
#endif
    if (std::memcmp(S.data() + at, Lit, N) == 0) return at;
    end = at;
  }
  return std::string_view::npos;
}

}  // namespace

GrepFirstChars FirstCharsOf(const TGrepToken* T, Integer N) {
  GrepFirstChars f;
  auto addOperand = [&](const TGrepToken& t) {  // false when any character may come first
    if (t.kind > 0) {
      f.Member[static_cast<unsigned char>(t.text[1])] = true;
    } else if (t.kind < 0) {
      for (int c = 0; c < 256; ++c) f.Member[c] = f.Member[c] || IsMember(t, static_cast<unsigned char>(c));
    } else {
      return false;
    }
    return true;
  };
  bool decided = false;  // a token that must consume a character was reached
  for (Integer k = 0; k < N && !decided; ++k) {
    const TGrepToken& t = T[k];
    switch (t.act) {
      case taBol:
        continue;  // matches nothing; the next token decides
      case taNormal:
        if (t.kind == 0) continue;
        decided = addOperand(t);
        if (!decided) return f;
        break;
      case taSet:
      case taMult1:
        if (!addOperand(t)) return f;
        decided = true;
        break;
      case taMult0:
      case taOpti:
        if (!addOperand(t)) return f;
        break;
      default:  // any character, or an empty match at the end
        return f;
    }
  }
  if (!decided) return f;  // every token may match empty
  for (int c = 0; c < 256; ++c)
    if (f.Member[c]) {
      if (f.Count < 2) f.Only[f.Count] = static_cast<unsigned char>(c);
      ++f.Count;
    }
  f.Any = f.Count == 256;
  return f;
}

Integer LastStartWithRequiredLiterals(const TGrepToken* T, Integer N, std::string_view S, Integer From) {
  Integer last = static_cast<Integer>(S.size()) + 1;
  Integer before = 0;  // least number of characters in front of token k
  for (Integer k = 0; k < N; ++k) {
    const TGrepToken& t = T[k];
    if ((t.act == taNormal || t.act == taMult1) && t.kind > 0) {
      const std::size_t at =
          LastOccurrence(S, t.text + 1, static_cast<std::size_t>(t.kind), static_cast<std::size_t>(From - 1 + before));
      if (at == std::string_view::npos) return From - 1;
      last = std::min(last, static_cast<Integer>(at) + 1 - before);
    }
    before += MinLength(t);
  }
  return last;
}

namespace {

// Whether the token can take a line feed.
bool TakesLineFeed(const TGrepToken& t) {
  switch (t.act) {
    case taBol:
    case taEol:
      return false;
    case taAnyByte:
      return true;
    default:  // a literal, a set, or a repetition or option of one
      if (t.kind > 0) return std::memchr(t.text + 1, '\n', static_cast<std::size_t>(t.kind)) != nullptr;
      if (t.kind < 0) return IsMember(t, '\n');
      return t.act != taNormal;  // the empty literal takes nothing; a repeated "." anything
  }
}

}  // namespace

GrepLineFilter::GrepLineFilter(const TGrepToken* T, Integer N, std::string_view S) : FS(S) {
  for (Integer k = 0; k < N; ++k)
    if (TakesLineFeed(T[k])) return;
  for (Integer k = 0; k < N; ++k) {
    const TGrepToken& t = T[k];
    if ((t.act == taNormal || t.act == taMult1) && t.kind > 0)
      FLiterals[FCount++] = Literal{t.text + 1, static_cast<std::size_t>(t.kind), Unsearched};
  }
}

Integer GrepLineFilter::NextStart(Integer P) {
  const auto L = static_cast<Integer>(FS.size());
  const std::size_t none = std::string_view::npos;
  for (;;) {
    if (P > L) return L + 2;  // a match holding a literal cannot begin at the end
    const auto p = static_cast<std::size_t>(P - 1);
    if (!FLineKnown || FLineEnd < p) {
      const std::size_t lf = FS.find('\n', p);
      FLineEnd = lf == none ? FS.size() : lf;
      FLineKnown = true;
    }
    std::size_t jump = p;  // where the next line that may hold a match begins
    for (int i = 0; i < FCount && jump == p; ++i) {
      Literal& lit = FLiterals[i];
      std::size_t& at = lit.NextAt;
      if (at == Unsearched || (at != none && at < p)) at = FS.find(lit.Text, p, lit.Length);
      if (at == none) return L + 2;
      // The literal's next occurrence lies beyond this line: so do all matches from P on, and
      // the lines in between lack it too.
      if (at + lit.Length > FLineEnd) jump = FS.rfind('\n', at) + 1;
    }
    if (jump == p) return P;
    P = static_cast<Integer>(jump) + 1;
  }
}

bool EndReachableStarts(const TGrepToken* T, Integer N, std::string_view S, Integer From, std::size_t Budget,
                        std::vector<char>& Reach, Integer& Lo) {
  if (N == 0 || T[N - 1].act != taEol) return false;
  const auto L = static_cast<Integer>(S.size());
  // Sets of positions are kept from the end backwards: index i stands for position L + 1 - i, so
  // a set grows towards the subject's start by appending. Nothing below From is ever needed.
  const std::size_t span = static_cast<std::size_t>(L + 2 - From);  // positions From .. L + 1
  auto pos = [&](std::size_t i) { return L + 1 - static_cast<Integer>(i); };
  auto at = [&](Integer P) { return static_cast<unsigned char>(S[static_cast<std::size_t>(P - 1)]); };
  auto literalAt = [&](const TGrepToken& t, Integer P) {
    return P + t.kind - 1 <= L && std::memcmp(S.data() + (P - 1), t.text + 1, static_cast<std::size_t>(t.kind)) == 0;
  };
  auto operandAt = [&](const TGrepToken& t, Integer P) {
    if (t.kind == 0) return P <= L;
    if (t.kind < 0) return P <= L && IsMember(t, at(P));
    return literalAt(t, P);
  };
  std::vector<char> cur(1, 1), prev;  // the end of the subject, where "$" matches
  std::size_t spent = 0;
  for (Integer k = N - 1; k >= 1; --k) {
    const TGrepToken& t = T[k - 1];
    const std::size_t n = static_cast<std::size_t>(t.kind > 0 ? t.kind : 1);
    auto in = [&](const std::vector<char>& v, std::size_t i, std::size_t back) {  // v at position pos(i) + back
      return i >= back && i - back < v.size() && v[i - back];
    };
    prev.clear();
    for (std::size_t i = 0; i < span; ++i) {
      const Integer p = pos(i);
      bool r = false;
      switch (t.act) {
        case taNormal:
          r = t.kind == 0 ? in(cur, i, 0) : in(cur, i, n) && literalAt(t, p);
          break;
        case taAnyByte:
          r = p <= L && in(cur, i, 1);
          break;
        case taSet:
          r = p <= L && IsMember(t, at(p)) && in(cur, i, 1);
          break;
        case taBol:
          r = p == 1 && in(cur, i, 0);
          break;
        case taEol:
          r = p == L + 1 && in(cur, i, 0);
          break;
        case taMult0:
          r = in(cur, i, 0) || (in(prev, i, n) && operandAt(t, p));
          break;
        case taMult1:
          r = (in(cur, i, n) || in(prev, i, n)) && operandAt(t, p);
          break;
        case taOpti:
          r = in(cur, i, 0) || (in(cur, i, n) && operandAt(t, p));
          break;
      }
      prev.push_back(r ? 1 : 0);
      if (++spent > Budget) return false;
      // Past the current set and its reach, nothing further down can be marked.
      if (i + 1 >= cur.size() + n) {
        bool alive = false;
        for (std::size_t j = prev.size() - std::min(prev.size(), n); j < prev.size() && !alive; ++j) alive = prev[j];
        if (!alive) break;
      }
    }
    while (!prev.empty() && !prev.back()) prev.pop_back();
    cur.swap(prev);
    if (cur.empty()) break;
  }
  Lo = L + 2 - static_cast<Integer>(cur.size());
  Reach.assign(cur.rbegin(), cur.rend());
  return true;
}

}  // namespace vyr::detail
