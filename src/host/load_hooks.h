// Runs code when the shared library that includes this header (once) is loaded and unloaded:
// from DllMain on Windows, from ELF constructors and destructors elsewhere.
#pragma once

#ifdef _WIN32
#include <windows.h>
#define VYR_ON_LOAD_AND_UNLOAD(OnLoad, OnUnload)                    \
  extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD Reason, LPVOID) { \
    if (Reason == DLL_PROCESS_ATTACH) OnLoad();                     \
    if (Reason == DLL_PROCESS_DETACH) OnUnload();                   \
    return TRUE;                                                    \
  }
#else
#define VYR_ON_LOAD_AND_UNLOAD(OnLoad, OnUnload)                     \
  __attribute__((constructor)) static void VyrOnLoad() { OnLoad(); } \
  __attribute__((destructor)) static void VyrOnUnload() { OnUnload(); }
#endif
