// A canvas on a device context: the one of its own surface, or one the application gives.
#include "host/graphics/graphics_device.h"

namespace vyr {

HDC TCanvas::Handle() {
  auto* d = Device();
  return d ? d->Handle(FPen, FBrush, FFont) : nullptr;
}

void TCanvas::SetHandle(HDC Dc) {
  FAttached.reset();  // releases a DC given before: its objects are selected back
  if (Dc) FAttached = detail::NewHandleDevice(Dc);
}

}  // namespace vyr
