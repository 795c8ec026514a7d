// The designer plug-in. It starts the runtime modules it uses when it is loaded and ends them
// when it is unloaded; the counted steps make these calls harmless next to the runtime's own.
#include "host/load_hooks.h"
#include "vyrkestrum/host/modules.h"

VYR_ON_LOAD_AND_UNLOAD(vyr::StartAllModules, vyr::EndAllModules)
