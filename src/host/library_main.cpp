// Starts the modules when the runtime library is loaded and ends them when it is unloaded.
// This file is linked last, so that the library's static objects already exist when the
// start steps run.
#include "vyrkestrum/host/modules.h"

#ifdef _WIN32
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID) {
  if (Reason == DLL_PROCESS_ATTACH) vyr::StartAllModules();
  if (Reason == DLL_PROCESS_DETACH) vyr::EndAllModules();
  return TRUE;
}
#else
__attribute__((constructor)) static void VyrLibraryLoaded() { vyr::StartAllModules(); }
__attribute__((destructor)) static void VyrLibraryUnloaded() { vyr::EndAllModules(); }
#endif
