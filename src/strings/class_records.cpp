// The class records of the module's palette components (see host/designer.h).

#include "vyrkestrum/strings/grep.h"

namespace vyr {

TComponentClass TGrep::ClassInfo() { return ClassRecord<TGrep>("TGrep"); }

}  // namespace vyr
