// Counted start and end steps of the library's nine modules.
//
// The runtime library starts all modules in TVyrModule order when it is loaded and ends them
// in reverse order when it is unloaded. A second client (the designer plug-in) may start and
// end modules again: only the first start and the last end run a module's step.
// Docs: docs/platforms.md
#pragma once
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

enum TVyrModule {
  vmUnivconst,
  vmVyrbase,
  vmVyrcolors,
  vmStringl,
  vmStreams,
  vmHtmlsupport,
  vmFilesys,
  vmDstruct,
  vmCpuid
};
constexpr Integer VyrModuleCount = 9;

// "VYR_univconst", "VYR_vyrbase", ...
VYR_API const char* ModuleName(TVyrModule Module);

VYR_API void StartModule(TVyrModule Module);
VYR_API void EndModule(TVyrModule Module);
// Starts every module in order; ends every module in reverse order.
VYR_API void StartAllModules();
VYR_API void EndAllModules();
// How many starts are not yet matched by an end.
VYR_API Integer ModuleStartCount(TVyrModule Module);

// Observer of the steps that really run (first start, last end); for diagnostics and tests.
using TModuleStepProc = void (*)(TVyrModule Module, bool Starting);
VYR_API void SetModuleStepObserver(TModuleStepProc Proc);

// The modules whose start step has run since the library was loaded, in order.
VYR_API Integer ModuleStartLog(TVyrModule* Out, Integer MaxCount);

}  // namespace vyr
