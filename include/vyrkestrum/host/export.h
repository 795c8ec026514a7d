// VYR_API marks a class, free function or data item that the runtime library exports.
// Docs: docs/platforms.md ("What the library exports").
//
// The library is built with hidden visibility (and, on Windows, exports only what is marked
// dllexport): whatever lacks the mark stays inside it. Mark every public class (exception
// classes and classes with virtual functions above all: their type information must be one
// and the same on both sides of the library boundary), every free function defined in the
// library, and exported data as `extern VYR_API const T Name[...]`. Inline functions and
// templates need no mark; a template that calls into the library may only call marked names.
// Internals (namespace vyr::detail, anonymous namespaces) are never marked.
#pragma once

#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(VYR_BUILDING_RT)
#define VYR_API __declspec(dllexport)
#elif defined(VYR_STATIC)
#define VYR_API
#else
#define VYR_API __declspec(dllimport)
#endif
#else
#define VYR_API __attribute__((visibility("default")))
#endif
