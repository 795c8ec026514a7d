// Global state offered to long-running computations of application code.
// Docs: docs/foundation-object-model.md
#pragma once
#include <functional>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

extern VYR_API Int64 ProcStat;  // set to 0 when the library starts; otherwise left to the application
extern VYR_API Int64 LastProcStat;
extern VYR_API Boolean AbortMathProc;
extern VYR_API std::function<void(Int64 Status)> MathFeedBackProc;

}  // namespace vyr
