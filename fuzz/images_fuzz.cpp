// The image readers: any bytes given to the BMP or PNG reader decode to a picture within the
// limits or raise EInvalidGraphic / EOutOfMemory, without reading outside the input.
#include <cstdint>

#include "fuzz_support.h"
#include "host/graphics/graphics_codecs.h"

using namespace vyr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  auto image = detail::NewBitmapImage();
  // A smaller pixel limit than a bitmap's keeps each run fast; the checks are the same.
  constexpr Int64 kPixels = Int64(1) << 22;
  try {
    if (detail::LooksLikePng(Data, Size)) detail::DecodePng(Data, Size, *image, kPixels);
    else detail::DecodeBmp(Data, Size, *image, kPixels);
  } catch (const EInvalidGraphic&) {
    return 0;
  } catch (const EOutOfMemory&) {
    return 0;
  }
  FUZZ_CHECK(image->Width() > 0 && image->Height() > 0 && Int64(image->Width()) * image->Height() <= kPixels,
             "picture of " + std::to_string(image->Width()) + " x " + std::to_string(image->Height()));
  for (Integer y = 0; y < image->Height(); ++y) {
    const Byte* row = image->ScanLine(y);
    for (Integer x = 0; x < image->Width(); ++x) FUZZ_CHECK(row[4 * x + 3] == 0, "unused byte set");
  }
  return 0;
}
