// The class records of the module's components (host/designer.h) and their published
// properties (host/published.h), in declaration order.

#include "vyrkestrum/strings/grep.h"

namespace vyr {

TComponentClass TGrep::ClassInfo() { return ClassRecord<TGrep>("TGrep"); }

// StopOnError (default true), RegExp, IgnoreCase (default false), SearchStartPos (default 1).
const TPublishedClass& TGrep::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TGrep, TComponent>({
      Property("StopOnError", &TGrep::StopOnError, &TGrep::SetStopOnError).Default(true),
      Property("RegExp", &TGrep::RegExp, &TGrep::SetRegExp),
      Property("IgnoreCase", &TGrep::IgnoreCase, &TGrep::SetIgnoreCase).Default(false),
      Property("SearchStartPos", &TGrep::SearchStartPos, &TGrep::SetSearchStartPos).Default(1),
  });
  return Info;
}

}  // namespace vyr
