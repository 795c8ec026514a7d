// What each platform's graphics backend provides to the common code (src/host/posix/graphics_*.cpp,
// src/host/win32/graphics_*.cpp).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/host/graphics.h"

namespace vyr::detail {

// Logical pixels per inch of the screen.
Integer ScreenPixelsPerInch();
// The RGB value of system colour Index (the low byte of a 0x80xxxxxx colour).
TColor SystemColor(unsigned Index);

}  // namespace vyr::detail
