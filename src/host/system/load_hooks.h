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

// Marks a function that a loadable module (the plug-in) exports by name, e.g.
// `extern "C" VYR_PLUGIN_EXPORT void Register();`. The module is built with hidden visibility,
// and VYR_API would import the name from the runtime library instead.
#ifdef _WIN32
#define VYR_PLUGIN_EXPORT __declspec(dllexport)
#else
#define VYR_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif
