// The designer plug-in. It starts the runtime modules it uses when it is loaded and ends them
// when it is unloaded; the counted steps make these calls harmless next to the runtime's own.
#include "vyrkestrum/host/modules.h"

#ifdef _WIN32
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID) {
  if (Reason == DLL_PROCESS_ATTACH) vyr::StartAllModules();
  if (Reason == DLL_PROCESS_DETACH) vyr::EndAllModules();
  return TRUE;
}
#else
__attribute__((constructor)) static void VyrPluginLoaded() { vyr::StartAllModules(); }
__attribute__((destructor)) static void VyrPluginUnloaded() { vyr::EndAllModules(); }
#endif
