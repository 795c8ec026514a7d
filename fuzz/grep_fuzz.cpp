// TGrep with arbitrary patterns, subjects, start positions and case folding. Every match lies
// within the subject, and the optimised search (failure memory, skip tables, candidate scans)
// finds the same first match as a plain backtracking walk over the same token table.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "vyrkestrum/foundation/errors.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/strings/grep.h"

using namespace vyr;
using vyr::fuzz::Quoted;

namespace {

// The matching rules without any shortcut: repetitions inside the pattern are lazy, one at its
// end is greedy, the first success in this order is the match. Exponential in the worst case, so
// it gives up (Steps runs out) on anything but small cases.
class PlainMatcher {
 public:
  PlainMatcher(const TGrep& Grep, const std::string& Subject) : S(Subject), L(static_cast<Integer>(Subject.size())) {
    N = Grep.NumRegExpTokens();
    for (Integer k = 1; k <= N; ++k) T[k - 1] = Grep.GetRegExpToken(k);
  }

  // 1 found, 0 not found, -1 gave up.
  FUZZ_MODEL int Search(Integer Start, Integer& Pos, Integer& End) {
    if (N == 1 && T[0].act == taMult0) {
      if (L != 0 && L < Start) return 0;
      Pos = 1;
      End = L;
      return 1;
    }
    if (Start > L + 1) return 0;
    if (N == 0) {
      Pos = Start;
      End = Start - 1;
      return 1;
    }
    const Integer last = T[0].act == taBol ? Start : L + 1;
    for (Integer p = Start; p <= last; ++p) {
      if (Match(p, 0)) {
        Pos = p;
        End = FEnd;
        return 1;
      }
      if (Steps <= 0) return -1;
    }
    return Steps <= 0 ? -1 : 0;
  }

 private:
  FUZZ_MODEL bool Operand(const TGrepToken& t, Integer P) const {
    if (t.kind == 0) return P <= L;
    if (t.kind < 0) return P <= L && t.text[static_cast<unsigned char>(D[P - 1])] == '*';
    if (P + t.kind - 1 > L) return false;
    for (Integer i = 0; i < t.kind; ++i)  // not compare(): the fuzzer traces memcmp
      if (D[P - 1 + i] != t.text[1 + i]) return false;
    return true;
  }
  FUZZ_MODEL Integer Length(const TGrepToken& t) const { return t.kind > 0 ? t.kind : 1; }

  FUZZ_MODEL bool Match(Integer P, Integer K) {
    if (--Steps <= 0) return false;
    const TGrepToken& t = T[K];
    const bool last = K == N - 1;
    Integer next = P;
    switch (t.act) {
      case taNormal:
        if (t.kind > 0 && !Operand(t, P)) return false;
        next = P + t.kind;
        break;
      case taAnyByte:
      case taSet:
        if (!Operand(t, P)) return false;
        next = P + 1;
        break;
      case taBol:
        if (P != 1) return false;
        break;
      case taEol:
        if (P != L + 1) return false;
        break;
      default: {
        const Integer len = Length(t);
        if (last) {
          if (t.act == taMult1 && !Operand(t, P)) return false;
          if (t.act == taOpti) {
            FEnd = Operand(t, P) ? P + len - 1 : P - 1;
          } else {
            Integer q = t.act == taMult1 ? P + len : P;
            if (t.kind == 0) q = L + 1;
            while (Operand(t, q)) q += len;
            FEnd = q - 1;
          }
          return true;
        }
        if (t.act == taOpti) return Match(P, K + 1) || (Operand(t, P) && Match(P + len, K + 1));
        Integer q = P;
        if (t.act == taMult1) {
          if (!Operand(t, P)) return false;
          q += len;
        }
        for (;;) {
          if (Match(q, K + 1)) return true;
          if (Steps <= 0 || !Operand(t, q)) return false;
          q += len;
        }
      }
    }
    if (last) {
      FEnd = next - 1;
      return true;
    }
    return Match(next, K + 1);
  }

  const std::string& S;
  const char* D = S.data();  // indexed directly: operator[] would be traced
  Integer L;
  Integer N = 0;
  TGrepToken T[TGrep::MaxTokens];
  Integer FEnd = 0;
  long Steps = 200000;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzedDataProvider in(Data, Size);
  TGrep grep(nullptr);
  grep.SetStopOnError(in.ConsumeBool());
  const bool ignoreCase = in.ConsumeBool();
  const Integer start = fuzz::SmallOrAnyInteger(in, 40);
  const std::string pattern = fuzz::Text(in, 300);
  try {
    grep.SetRegExp(pattern);
  } catch (const EVYRStringlError&) {
    FUZZ_CHECK(grep.StopOnError(), Quoted(pattern));
  }
  grep.SetIgnoreCase(ignoreCase);
  FUZZ_CHECK(grep.NumRegExpTokens() >= 0 && grep.NumRegExpTokens() <= TGrep::MaxTokens, Quoted(pattern));
  (void)grep.GetRegExpToken(fuzz::SmallOrAnyInteger(in, 80));
  grep.SetSearchStartPos(start);

  // Several subjects against one compiled pattern: the matcher's scratch memory is reused.
  while (in.remaining_bytes() > 0) {
    const std::string subject = in.ConsumeBool()
                                    ? fuzz::Text(in, 24)
                                    : std::string(in.ConsumeIntegralInRange(0, 3000), 'a') + fuzz::Text(in, 8);
    const auto L = static_cast<Integer>(subject.size());
    const std::string what =
        Quoted(pattern) + " in " + Quoted(subject.substr(0, 64)) + " from " + std::to_string(grep.SearchStartPos());
    Integer pos = -1;
    const bool found = grep.MatchString(subject, pos);
    const Integer matchPos = grep.MatchPos(), matchEnd = grep.MatchEnd();
    if (!found) {
      FUZZ_CHECK(pos == 0 && matchPos == 0 && matchEnd == 0, what);
    } else {
      FUZZ_CHECK(pos == matchPos && matchPos >= 1 && matchPos <= L + 1, what);
      FUZZ_CHECK(matchEnd >= matchPos - 1 && matchEnd <= L, what);
    }
    const std::string folded = ignoreCase ? LowerCase(subject) : subject;
    PlainMatcher plain(grep, folded);
    Integer plainPos = 0, plainEnd = 0;
    const int expected = plain.Search(grep.SearchStartPos(), plainPos, plainEnd);
    if (expected >= 0) {
      FUZZ_CHECK(found == (expected == 1), what);
      if (found)
        FUZZ_CHECK(matchPos == plainPos && matchEnd == plainEnd,
                   what + ": " + std::to_string(matchPos) + ".." + std::to_string(matchEnd) + " expected " +
                       std::to_string(plainPos) + ".." + std::to_string(plainEnd));
    }
  }
  return 0;
}
