// Global state offered to long-running computations of application code.
#pragma once
#include <functional>

#include "vyrkestrum/host/types.h"

namespace vyr {

extern Int64 ProcStat;  // set to 0 when the library starts; otherwise left to the application
extern Int64 LastProcStat;
extern Boolean AbortMathProc;
extern std::function<void(Int64 Status)> MathFeedBackProc;

}  // namespace vyr
