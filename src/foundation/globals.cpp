/*
 * Defines two zeroed Int64 counters, a false Boolean flag and an empty Int64 callback.
 */
#include "vyrkestrum/foundation/globals.h"

namespace vyr {

Int64 ProcStat = 0;
Int64 LastProcStat = 0;
Boolean AbortMathProc = false;
std::function<void(Int64 Status)> MathFeedBackProc;

}  // namespace vyr
