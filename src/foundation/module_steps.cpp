// Start and end steps of the module(s) in this directory.
#include "host/system/module_steps.h"
#include "vyrkestrum/VYR_vyrbase.h"

namespace vyr::steps {

void UnivconstStart() {}
void UnivconstEnd() {}
void VyrbaseStart() { ProcStat = 0; }
void VyrbaseEnd() {}

}  // namespace vyr::steps
