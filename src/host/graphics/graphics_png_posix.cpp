// PNG encoding through libpng, into memory (the file is then written whole).
#include <png.h>

#include "host/graphics/graphics_device.h"

namespace vyr::detail {
namespace {

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<Byte>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

}  // namespace

std::vector<Byte> EncodePng(const BitmapImage& Image) {
  std::vector<Byte> out;
  const Integer w = Image.Width(), h = Image.Height();
  std::vector<png_byte> row(static_cast<size_t>(w) * 3);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw EWriteError("Cannot encode the PNG image");
  }
  png_set_write_fn(png, &out, WriteToVector, NoFlush);
  // A PNG has at least one pixel; an empty bitmap is stored as one white pixel.
  const bool empty = w == 0 || h == 0;
  png_set_IHDR(png, info, empty ? 1 : w, empty ? 1 : h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (empty) {
    png_byte white[3] = {255, 255, 255};
    png_write_row(png, white);
  }
  for (Integer y = 0; y < h && !empty; ++y) {
    for (Integer x = 0; x < w; ++x) {
      const TColor c = Image.Pixel(x, y);
      row[x * 3] = png_byte(c);
      row[x * 3 + 1] = png_byte(c >> 8);
      row[x * 3 + 2] = png_byte(c >> 16);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace vyr::detail
