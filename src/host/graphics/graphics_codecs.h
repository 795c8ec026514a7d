// Bitmap files: the BMP codec (graphics_bmp.cpp, both platforms) and the PNG codec of each
// platform (graphics_png_*.cpp). Decoders fill a fresh image and raise EInvalidGraphic for a file
// they cannot read; what they filled is then thrown away by the caller.
#pragma once
#include <cstddef>
#include <vector>

#include "host/graphics/graphics_device.h"

namespace vyr::detail {

// The most pixels a bitmap may hold: 2^28 (1 GiB of pixels, 16384 x 16384). Larger sizes raise
// EOutOfMemory before anything is allocated.
inline constexpr Int64 kMaxBitmapPixels = Int64(1) << 28;
// The largest side of a bitmap; larger raise EInvalidGraphic "Bitmap too large".
inline constexpr Integer kMaxBitmapSide = 32767;
// Raises EInvalidGraphic or EOutOfMemory for a size a bitmap cannot take (sides already >= 0).
void CheckBitmapSize(Integer Width, Integer Height, Int64 MaxPixels = kMaxBitmapPixels);

// A 24-bit bottom-up BMP of Image (at least one pixel).
std::vector<Byte> EncodeBmp(const BitmapImage& Image);
// The encoded PNG file of Image (8-bit RGB; at least one pixel).
std::vector<Byte> EncodePng(const BitmapImage& Image);

bool LooksLikeBmp(const Byte* Data, size_t Size);
bool LooksLikePng(const Byte* Data, size_t Size);
// Decode a whole file into Into (resized to the picture). Images over MaxPixels raise
// EOutOfMemory without allocating.
void DecodeBmp(const Byte* Data, size_t Size, BitmapImage& Into, Int64 MaxPixels = kMaxBitmapPixels);
void DecodePng(const Byte* Data, size_t Size, BitmapImage& Into, Int64 MaxPixels = kMaxBitmapPixels);

// Whether the image data of a PNG file (its signature and header already read) can hold the
// pixels its header declares: deflate expands a byte into at most 1032, so a picture beyond that
// is refused before its rows are allocated, not after.
bool PngDataCanHold(const Byte* Data, size_t Size);

// Turns pixels whose fourth byte is an alpha value into opaque ones laid over white (what a
// decoder into B, G, R, A leaves), the fourth byte 0 again.
void LayOverWhite(BitmapImage& Image);

// Raises EInvalidGraphic "Bitmap image is not valid".
[[noreturn]] void BadImage();

}  // namespace vyr::detail
