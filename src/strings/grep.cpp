// The TGrep component: pattern and option properties around the compiler and the matcher.
#include "vyrkestrum/strings/grep.h"

#include <algorithm>
#include <cstring>

#include "strings/grep_engine.h"
#include "vyrkestrum/foundation/errors.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {

TGrep::TGrep(TComponent* AOwner) : TComponent(AOwner) { std::memset(FTokens, 0, sizeof FTokens); }

void TGrep::SetRegExp(const std::string& Value) {
  FRegExp = Value;
  if (CompileRegExp(Value) != 0 && FStopOnError)
    RaiseComponentError<EVYRStringlError>(
        *this, std::string("error in regular expression - ") + detail::GrepErrorMessage(FErrorCode));
}

void TGrep::SetIgnoreCase(Boolean Value) {
  FIgnoreCase = Value;
  CompileRegExp(FRegExp);
}

Integer TGrep::CompileRegExp(const std::string& rx) {
  // Case folding comes after the escapes so that a letter typed as "\#41" is folded too.
  std::string pattern = detail::ExpandHexEscapes(rx);
  if (FIgnoreCase) pattern = LowerCase(pattern);
  FErrorCode = detail::CompileGrepTokens(pattern, FTokens, FNumTokens);
  return FErrorCode;
}

Boolean TGrep::MatchString(const std::string& s, Integer& pos) {
  const bool found =
      FIgnoreCase
          ? detail::MatchGrepTokens(FTokens, FNumTokens, LowerCase(s), FSearchStartPos, FMatchPos, FMatchEnd, FFailMemo)
          : detail::MatchGrepTokens(FTokens, FNumTokens, s, FSearchStartPos, FMatchPos, FMatchEnd, FFailMemo);
  if (!found) FMatchPos = FMatchEnd = 0;
  pos = FMatchPos;
  return found;
}

TGrepToken TGrep::GetRegExpToken(Integer index) const {
  return FTokens[std::clamp(index, 1, std::max(FNumTokens, 1)) - 1];
}

}  // namespace vyr
