// Backtracking search over the token table. Repetitions inside the pattern are lazy, a
// repetition at its end is greedy; the first success in this order is the match.
//
// The search remembers the (token, position) pairs that have failed: a failure depends only on
// the subject, never on how the search got there, so it holds for every later start position
// too. Only repetitions and options (the tokens where the search branches) are remembered; the
// tokens between them are tried at most twice per position. A repetition loop stops as soon as
// it reaches a position from which the same token already failed, because the rest of the loop
// is exactly what that failed attempt tried. So a whole search costs at most about
// tokens x subject length steps, whatever the pattern.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/cpu/byte_scan.h"
#include "strings/grep_engine.h"
#include "strings/grep_shortcuts.h"

namespace vyr::detail {
namespace {

class TokenMatcher {
 public:
  TokenMatcher(TGrepToken* Tokens, Integer Count, std::string_view Subject, std::vector<std::uint64_t>& Memo);
  ~TokenMatcher();
  TokenMatcher(const TokenMatcher&) = delete;
  TokenMatcher& operator=(const TokenMatcher&) = delete;

  Boolean Search(Integer StartPos, Integer& MatchPos, Integer& MatchEnd);

 private:
  Boolean Match(Integer P, Integer K);
  Boolean MatchBranch(TGrepToken& t, Integer P, Integer K);

  char At(Integer P) const { return S[static_cast<size_t>(P - 1)]; }
  static bool IsMember(const TGrepToken& t, char C) { return t.text[static_cast<unsigned char>(C)] == '*'; }
  bool LiteralAt(const TGrepToken& t, Integer N, Integer P) const {
    if (P + N - 1 > L) return false;
    return N == 1 ? S[static_cast<size_t>(P - 1)] == t.text[1]
                  : std::memcmp(S.data() + (P - 1), t.text + 1, static_cast<size_t>(N)) == 0;
  }
  // Length of the operand of a repetition or option (a literal's length, else 1).
  static Integer OperandLength(const TGrepToken& t) { return t.kind > 0 ? t.kind : 1; }
  bool OperandAt(const TGrepToken& t, Integer P) const {
    if (t.kind == 0) return P <= L;
    if (t.kind < 0) return P <= L && IsMember(t, At(P));
    return LiteralAt(t, t.kind, P);
  }
  // Position of the last character of the longest run of operand occurrences from P (P - 1 if
  // there is none).
  Integer RunEnd(const TGrepToken& t, Integer P) const;
  // A quick necessary condition for token K to pass its test at P, spared a call in the loops.
  bool MayPass(Integer K, Integer P) const {
    const TGrepToken& t = T[K - 1];
    switch (t.act) {
      case taNormal:
        if (t.kind == 0) return true;
        if (P > L || At(P) != t.text[1]) return false;
        // A literal followed by a branch that already failed right behind it.
        return K == N || !Row[K] || P + t.kind > L + 1 || !KnownFailed(K + 1, P + t.kind);
      case taAnyByte:
        return P <= L;
      case taSet:
        return P <= L && IsMember(t, At(P));
      case taEol:
        return P == L + 1;
      default:
        return true;
    }
  }
  // The first start at or after P where the first token can match, or L + 2 if there is none.
  Integer NextCandidate(Integer P) const;

  bool KnownFailed(Integer K, Integer P) const {
    const std::uint64_t* row = Row[K - 1];
    return (row[static_cast<size_t>(P) / 64] >> (P % 64)) & 1u;
  }
  void MarkFailed(Integer K, Integer From, Integer To, Integer Step);
  // For a repetition of one character followed by a token that cannot begin with every
  // character: which characters the loop may step over without trying the rest of the pattern.
  void BuildSkipTable(Integer K);
  Integer SkipDead(Integer K, Integer Q) const;
  // The first position in [From, To) already known to fail for token K, or To; and the first
  // one not known to fail.
  Integer FirstFailed(Integer K, Integer From, Integer To) const { return FirstWithBit(K, From, To, 0); }
  Integer FirstNotFailed(Integer K, Integer From, Integer To) const { return FirstWithBit(K, From, To, ~std::uint64_t{0}); }
  Integer FirstWithBit(Integer K, Integer From, Integer To, std::uint64_t Flip) const;

  TGrepToken* T;
  Integer N;
  std::string_view S;
  Integer L;
  Integer End = 0;
  // Failure bits: one row per remembered token, one bit per position 0 .. L + 1.
  std::vector<std::uint64_t>& Memo;
  std::uint64_t* Row[TGrep::MaxTokens];  // per token, its row (repetitions and options only)
  Integer Rows = 0;
  size_t RowWords;
  Integer MarkedLo = 0, MarkedHi = -1;
  bool HasSkip[TGrep::MaxTokens];
  bool Skip[TGrep::MaxTokens][256];  // filled only where HasSkip
  // Where a skip table stops at one or two characters only, those, found with a wide scan.
  int StopCount[TGrep::MaxTokens];
  EitherByteFinder StopFinder[TGrep::MaxTokens];  // where StopCount is 1 or 2
  GrepFirstChars First;
};

TokenMatcher::TokenMatcher(TGrepToken* Tokens, Integer Count, std::string_view Subject,
                           std::vector<std::uint64_t>& Memo)
    : T(Tokens),
      N(Count),
      S(Subject),
      L(static_cast<Integer>(Subject.size())),
      Memo(Memo),
      RowWords(static_cast<size_t>(L + 1) / 64 + 1),
      First(FirstCharsOf(Tokens, Count)) {
  // A branching token at the end of the pattern never calls back, so it needs no row.
  Integer rowOf[TGrep::MaxTokens];
  for (Integer k = 1; k <= N; ++k) {
    const TGrepTokenAct a = T[k - 1].act;
    const bool branch = k < N && (a == taMult0 || a == taMult1 || a == taOpti);
    rowOf[k - 1] = branch ? Rows++ : -1;
    HasSkip[k - 1] = false;
    if (branch && a != taOpti && T[k - 1].kind <= 0) BuildSkipTable(k);
  }
  // The memory is kept by the caller, so this allocates only when a subject is longer than any
  // before it.
  if (Memo.size() < static_cast<size_t>(Rows) * RowWords) Memo.resize(static_cast<size_t>(Rows) * RowWords, 0);
  for (Integer k = 0; k < N; ++k)
    Row[k] = rowOf[k] < 0 ? nullptr : Memo.data() + static_cast<size_t>(rowOf[k]) * RowWords;
}

void TokenMatcher::BuildSkipTable(Integer K) {
  const TGrepToken& t = T[K - 1];
  const TGrepToken& next = T[K];
  const bool literal = next.act == taNormal && next.kind > 0;
  if (!literal && next.act != taSet && next.act != taEol) return;  // may begin anywhere
  for (int c = 0; c < 256; ++c) {
    const bool occurs = t.kind == 0 || t.text[c] == '*';
    const bool mayBegin =
        literal ? static_cast<unsigned char>(next.text[1]) == c : next.act == taSet && next.text[c] == '*';
    Skip[K - 1][c] = occurs && !mayBegin;
  }
  HasSkip[K - 1] = true;
  Byte stop[2] = {0, 0};
  int count = 0;
  for (int c = 0; c < 256; ++c)
    if (!Skip[K - 1][c] && count++ < 2) stop[count - 1] = static_cast<Byte>(c);
  StopCount[K - 1] = count;
  if (count == 1) stop[1] = stop[0];
  if (count <= 2) StopFinder[K - 1] = EitherByteFinder(stop[0], stop[1]);
}

Integer TokenMatcher::FirstWithBit(Integer K, Integer From, Integer To, std::uint64_t Flip) const {
  // Flip 0 looks for a set bit, all ones for a clear one.
  if (From >= To) return To;
  const std::uint64_t* row = Row[K - 1];
  auto w = static_cast<size_t>(From) / 64;
  const auto lastWord = static_cast<size_t>(To - 1) / 64;
  std::uint64_t bits = (row[w] ^ Flip) & (~std::uint64_t{0} << (From % 64));
  while (bits == 0 && w < lastWord) bits = row[++w] ^ Flip;
  if (bits == 0) return To;
  const auto p = static_cast<Integer>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits)));
  return std::min(p, To);
}

Integer TokenMatcher::SkipDead(Integer K, Integer Q) const {
  // The loop may step over characters its table marks, up to a position known to fail.
  if (Q > L) return Q;
  Integer stop = L + 1;
  const int stops = StopCount[K - 1];
  if (stops <= 2) {
    const auto* p = reinterpret_cast<const Byte*>(S.data()) + (Q - 1);
    const auto n = static_cast<size_t>(L - Q + 1);
    const size_t at = stops == 0 ? n : StopFinder[K - 1].Find(p, n);
    stop = Q + static_cast<Integer>(at);
  } else {
    const bool* skip = Skip[K - 1];
    stop = Q;
    while (stop <= L && skip[static_cast<unsigned char>(At(stop))]) ++stop;
  }
  return FirstFailed(K, Q, stop);
}

TokenMatcher::~TokenMatcher() {
  // Leave the scratch memory all zero, clearing only the words that were written.
  if (MarkedHi < MarkedLo) return;
  const size_t lo = static_cast<size_t>(MarkedLo) / 64, hi = static_cast<size_t>(MarkedHi) / 64;
  for (Integer r = 0; r < Rows; ++r) {
    auto* row = Memo.data() + static_cast<size_t>(r) * RowWords;
    std::fill(row + lo, row + hi + 1, 0);
  }
}

void TokenMatcher::MarkFailed(Integer K, Integer From, Integer To, Integer Step) {
  std::uint64_t* row = Row[K - 1];
  if (Step == 1) {  // whole words at a time
    const auto lo = static_cast<size_t>(From), hi = static_cast<size_t>(To);
    const std::uint64_t first = ~std::uint64_t{0} << (lo % 64), last = ~std::uint64_t{0} >> (63 - hi % 64);
    if (lo / 64 == hi / 64) {
      row[lo / 64] |= first & last;
    } else {
      row[lo / 64] |= first;
      std::fill(row + lo / 64 + 1, row + hi / 64, ~std::uint64_t{0});
      row[hi / 64] |= last;
    }
  } else {
    for (Integer p = From; p <= To; p += Step) row[static_cast<size_t>(p) / 64] |= std::uint64_t{1} << (p % 64);
  }
  MarkedLo = MarkedHi < MarkedLo ? From : std::min(MarkedLo, From);
  MarkedHi = std::max(MarkedHi, To);
}

Integer TokenMatcher::RunEnd(const TGrepToken& t, Integer P) const {
  if (t.kind == 0) return L;
  const Integer step = OperandLength(t);
  while (OperandAt(t, P)) P += step;
  return P - 1;
}

Integer TokenMatcher::NextCandidate(Integer P) const {
  const TGrepToken& t = T[0];
  if ((t.act == taNormal || t.act == taMult1) && t.kind > 0) {
    const auto at = S.find(std::string_view(t.text + 1, static_cast<size_t>(t.kind)), static_cast<size_t>(P - 1));
    return at == std::string_view::npos ? L + 2 : static_cast<Integer>(at) + 1;
  }
  if (First.Any) return P;
  // A match must begin with one of the first characters, so it cannot begin at L + 1.
  if (P > L) return L + 2;
  const auto* p = reinterpret_cast<const Byte*>(S.data()) + (P - 1);
  const auto n = static_cast<size_t>(L - P + 1);
  size_t at = n;
  if (First.Count == 1) {
    const void* hit = std::memchr(p, First.Only[0], n);
    if (hit) at = static_cast<size_t>(static_cast<const Byte*>(hit) - p);
  } else if (First.Count == 2) {
    at = FindEitherByte(p, n, First.Only[0], First.Only[1]);
  } else {
    at = 0;
    while (at < n && !First.Member[p[at]]) ++at;
  }
  return at < n ? P + static_cast<Integer>(at) : L + 2;
}

Boolean TokenMatcher::Match(Integer P, Integer K) {
  TGrepToken& t = T[K - 1];
  const bool last = K == N;
  Integer next = P;
  switch (t.act) {
    case taNormal:
      if (t.kind > 0 && !LiteralAt(t, t.kind, P)) return false;
      next = P + t.kind;
      break;
    case taAnyByte:
      if (P > L) return false;
      next = P + 1;
      break;
    case taSet:
      if (P > L || !IsMember(t, At(P))) return false;
      next = P + 1;
      break;
    case taBol:
      if (P != 1) return false;
      break;
    case taEol:
      if (P != L + 1) return false;
      break;
    default:
      return MatchBranch(t, P, K);
  }
  t.pos = P;
  if (!last) return Match(next, K + 1);
  End = next - 1;
  return true;
}

Boolean TokenMatcher::MatchBranch(TGrepToken& t, Integer P, Integer K) {
  const Integer len = OperandLength(t);
  if (K == N) {  // greedy at the end of the pattern
    if (t.act == taMult1 && !OperandAt(t, P)) return false;
    t.pos = P;
    if (t.act == taOpti)
      End = OperandAt(t, P) ? P + len - 1 : P - 1;
    else
      End = RunEnd(t, t.act == taMult1 ? P + len : P);
    return true;
  }
  if (KnownFailed(K, P)) return false;
  if (t.act == taOpti) {
    t.pos = P;
    if (Match(P, K + 1) || (OperandAt(t, P) && Match(P + len, K + 1))) return true;
    MarkFailed(K, P, P, 1);
    return false;
  }
  // Lazy repetition: the shortest run that lets the rest match.
  Integer q = P;
  if (t.act == taMult1) {
    if (!OperandAt(t, P)) return false;
    q += len;
  }
  t.pos = P;
  for (;;) {
    if (HasSkip[K - 1]) {
      q = SkipDead(K, q);
      if (t.act == taMult0 && KnownFailed(K, q)) break;  // never at P itself, checked above
    }
    if (MayPass(K + 1, q) && Match(q, K + 1)) return true;
    if (!OperandAt(t, q)) break;
    // From here on the loop repeats what the same token tried from q (for "+": from the
    // occurrence at q); stop if that already failed.
    if (t.act == taMult1 && KnownFailed(K, q)) break;
    q += len;
    if (t.act == taMult0 && KnownFailed(K, q)) break;
  }
  MarkFailed(K, P, q, len);
  return false;
}

Boolean TokenMatcher::Search(Integer StartPos, Integer& MatchPos, Integer& MatchEnd) {
  auto tryAt = [&](Integer p) {
    if (!Match(p, 1)) return false;
    MatchPos = p;
    MatchEnd = End;
    return true;
  };
  // A pattern ending in "$": only the starts from which the end can be reached, found working
  // back from the end, unless that costs more than half a forward pass.
  std::vector<char> reach;
  Integer lo = 0;
  const auto budget = static_cast<size_t>(L + 2 - StartPos) / 2 + 1024;
  if (EndReachableStarts(T, N, S, StartPos, budget, reach, lo)) {
    for (Integer p = std::max(StartPos, lo); p - lo < static_cast<Integer>(reach.size()); ++p)
      if (reach[static_cast<size_t>(p - lo)] && tryAt(p)) return true;
    return false;
  }
  Integer last = T[0].act == taBol ? StartPos : L + 1;
  // No match can begin after the last place that leaves room for every literal it must hold.
  last = std::min(last, LastStartWithRequiredLiterals(T, N, S, StartPos));
  // A pattern that begins with a literal and then branches: a start whose branch is already
  // known to fail right behind the literal fails too, so the search jumps past every such start
  // at once (after a failed attempt this is typically the rest of the line).
  const Integer lead = N > 1 && T[0].act == taNormal && T[0].kind > 0 && Row[1] ? T[0].kind : 0;
  GrepLineFilter lines(T, N, S);
  for (Integer p = StartPos; p <= last; ++p) {
    p = NextCandidate(p);
    if (p > last) break;
    if (lines.Active()) {
      const Integer q = lines.NextStart(p);
      if (q != p) {
        p = q - 1;  // the loop steps to q
        continue;
      }
    }
    if (lead > 0 && p + lead <= L + 1 && KnownFailed(2, p + lead)) {
      p = FirstNotFailed(2, p + lead, L + 2) - lead - 1;  // the loop steps to the next start
      continue;
    }
    if (tryAt(p)) return true;
  }
  return false;
}

}  // namespace

Boolean MatchGrepTokens(TGrepToken* Tokens, Integer Count, const std::string& Subject, Integer StartPos,
                        Integer& MatchPos, Integer& MatchEnd, std::vector<std::uint64_t>& FailMemo) {
  // Positions are Integers: a longer subject cannot report a match.
  if (Subject.size() > static_cast<size_t>(INT32_MAX) - 2) return false;
  const auto L = static_cast<Integer>(Subject.size());
  if (Count == 1 && Tokens[0].act == taMult0) {
    // A lone "x*" stands for the whole subject.
    if (L != 0 && L < StartPos) return false;
    Tokens[0].pos = 1;
    MatchPos = 1;
    MatchEnd = L;
    return true;
  }
  if (StartPos > L + 1) return false;  // no match can begin beyond the end
  if (Count == 0) {
    MatchPos = StartPos;
    MatchEnd = StartPos - 1;
    return true;
  }
  return TokenMatcher(Tokens, Count, Subject, FailMemo).Search(StartPos, MatchPos, MatchEnd);
}

}  // namespace vyr::detail
