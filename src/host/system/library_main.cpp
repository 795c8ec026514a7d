// Starts the modules when the runtime library is loaded and ends them when it is unloaded.
// This file is linked last, so that the library's static objects already exist when the
// start steps run.
#include "host/system/load_hooks.h"
#include "vyrkestrum/host/modules.h"

VYR_ON_LOAD_AND_UNLOAD(vyr::StartAllModules, vyr::EndAllModules)
