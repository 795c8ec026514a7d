// Counted start and end steps of the library's nine modules.
//
// The runtime library starts all modules in TVyrModule order when it is loaded and ends them
// in reverse order when it is unloaded. A second client (the designer plug-in) may start and
// end modules again: only the first start and the last end run a module's step.
#pragma once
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
const char* ModuleName(TVyrModule Module);

void StartModule(TVyrModule Module);
void EndModule(TVyrModule Module);
// Starts every module in order; ends every module in reverse order.
void StartAllModules();
void EndAllModules();
// How many starts are not yet matched by an end.
Integer ModuleStartCount(TVyrModule Module);

// Observer of the steps that really run (first start, last end); for diagnostics and tests.
using TModuleStepProc = void (*)(TVyrModule Module, bool Starting);
void SetModuleStepObserver(TModuleStepProc Proc);

// The modules whose start step has run since the library was loaded, in order.
Integer ModuleStartLog(TVyrModule* Out, Integer MaxCount);

}  // namespace vyr
