// VYR_API marks a class or free function that the runtime library exports.
// The library is built with hidden visibility; only what carries VYR_API is part of its ABI.
#pragma once

#if defined(_WIN32)
// Windows: empty until every public declaration carries the mark, because MinGW stops
// exporting everything as soon as one symbol is marked dllexport.
#define VYR_API
#else
#define VYR_API __attribute__((visibility("default")))
#endif
