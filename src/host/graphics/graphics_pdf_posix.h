// Vector pages on POSIX: the printer's drawing turned into PDF through Cairo.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "host/graphics/graphics_device.h"

namespace vyr::detail {

// A PDF of PageCount pages of WidthPt x HeightPt points. DrawPage(i, Device) draws page i on a
// device in device pixels at Dpi, with the pixel geometry of the raster (a pixel (x, y) is the
// square [x, x + 1) x [y, y + 1)): lines, shapes and bitmaps as vector drawing and images, text
// as text in its embedded font. Raises EPrinter when Cairo fails.
std::vector<Byte> RenderPdf(double WidthPt, double HeightPt, Integer Dpi, const std::string& TitleUtf8, size_t PageCount,
                            const std::function<void(size_t, CanvasDevice&)>& DrawPage);

}  // namespace vyr::detail
