// The screen on Windows: the display's resolution and system colours.
#include <windows.h>

#include "host/graphics/graphics_device.h"

namespace vyr::detail {

Integer ScreenPixelsPerInch() {
  HDC dc = GetDC(nullptr);
  if (!dc) return 96;
  const int ppi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return ppi > 0 ? ppi : 96;
}

TColor SystemColor(unsigned Index) { return static_cast<TColor>(GetSysColor(static_cast<int>(Index))) & 0xFFFFFF; }

}  // namespace vyr::detail
