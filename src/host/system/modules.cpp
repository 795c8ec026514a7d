/*
 * Starts and ends a fixed table of library modules through each module's own steps, counting
 * starts so that nested starts need matching ends. A step runs only on the first start and when
 * the count falls back to zero, and each is reported to an optional observer. StartAllModules goes
 * through the table in order and EndAllModules in reverse, so modules end opposite to how they
 * started. First starts are also logged for ModuleStartLog to copy out.
 */
#include "vyrkestrum/host/modules.h"

#include "host/system/module_steps.h"

namespace vyr {
namespace {

struct ModuleEntry {
  const char* Name;
  void (*Start)();
  void (*End)();
};

// Plain constant data: usable before and after the library's static objects live.
constexpr ModuleEntry Modules[VyrModuleCount] = {
    {"VYR_univconst", steps::UnivconstStart, steps::UnivconstEnd},
    {"VYR_vyrbase", steps::VyrbaseStart, steps::VyrbaseEnd},
    {"VYR_vyrcolors", steps::VyrcolorsStart, steps::VyrcolorsEnd},
    {"VYR_stringl", steps::StringlStart, steps::StringlEnd},
    {"VYR_streams", steps::StreamsStart, steps::StreamsEnd},
    {"VYR_htmlsupport", steps::HtmlsupportStart, steps::HtmlsupportEnd},
    {"VYR_filesys", steps::FilesysStart, steps::FilesysEnd},
    {"VYR_dstruct", steps::DstructStart, steps::DstructEnd},
    {"VYR_cpuid", steps::CpuidStart, steps::CpuidEnd},
};

Integer StartCounts[VyrModuleCount];
TModuleStepProc Observer = nullptr;
TVyrModule StartLog[VyrModuleCount];
Integer StartLogCount = 0;

bool Valid(TVyrModule m) { return m >= 0 && m < VyrModuleCount; }

}  // namespace

const char* ModuleName(TVyrModule Module) { return Valid(Module) ? Modules[Module].Name : ""; }

void StartModule(TVyrModule Module) {
  if (!Valid(Module)) return;
  // Counts every call, so a module started twice keeps running until it is ended twice.
  if (StartCounts[Module]++ != 0) return;
  Modules[Module].Start();
  // The log has VyrModuleCount slots; once they are full, a first start after an end and restart
  // goes unrecorded.
  if (StartLogCount < VyrModuleCount) StartLog[StartLogCount++] = Module;
  if (Observer) Observer(Module, true);
}

void EndModule(TVyrModule Module) {
  if (!Valid(Module) || StartCounts[Module] == 0) return;
  if (--StartCounts[Module] != 0) return;
  Modules[Module].End();
  if (Observer) Observer(Module, false);
}

void StartAllModules() {
  for (int m = 0; m < VyrModuleCount; ++m) StartModule(static_cast<TVyrModule>(m));
}

void EndAllModules() {
  for (int m = VyrModuleCount - 1; m >= 0; --m) EndModule(static_cast<TVyrModule>(m));
}

Integer ModuleStartCount(TVyrModule Module) { return Valid(Module) ? StartCounts[Module] : 0; }

void SetModuleStepObserver(TModuleStepProc Proc) { Observer = Proc; }

Integer ModuleStartLog(TVyrModule* Out, Integer MaxCount) {
  Integer n = 0;
  for (; n < StartLogCount && n < MaxCount; ++n) Out[n] = StartLog[n];
  return n;
}

}  // namespace vyr
