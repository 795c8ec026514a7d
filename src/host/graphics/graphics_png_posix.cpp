// PNG through libpng: encoding into memory (the file is then written whole), and decoding every
// kind of PNG (palette, grey, 16-bit, interlaced, with transparency) straight into the bitmap's
// rows, transparent parts laid over white.
#include <png.h>

#include <cstring>

#include "host/graphics/graphics_codecs.h"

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
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (Integer y = 0; y < h; ++y) {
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

namespace {

struct MemoryInput {
  const Byte* data;
  size_t size, at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (in->size - in->at < length) png_error(png, "truncated");
  std::memcpy(out, in->data + in->at, length);
  in->at += length;
}
void IgnoreWarning(png_structp, png_const_charp) {}
void StopOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The two steps of a read, each with libpng's long jump back to its own start on an error (only
// plain data lives in these frames); false on a bad file.
bool ReadHeader(png_structp Png, png_infop Info, MemoryInput* In, png_uint_32* W, png_uint_32* H) {
  if (setjmp(png_jmpbuf(Png))) return false;
  png_set_read_fn(Png, In, ReadFromMemory);
  png_read_info(Png, Info);
  // Raw sample values in 8-bit B, G, R, A, without gamma or colour conversions, as other
  // readers and GDI show them.
  png_set_expand(Png);
  png_set_scale_16(Png);
  png_set_gray_to_rgb(Png);
  png_set_bgr(Png);
  png_set_filler(Png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(Png);
  png_read_update_info(Png, Info);
  *W = png_get_image_width(Png, Info);
  *H = png_get_image_height(Png, Info);
  return png_get_rowbytes(Png, Info) == size_t(*W) * 4;
}

bool ReadRows(png_structp Png, png_bytepp Rows) {
  if (setjmp(png_jmpbuf(Png))) return false;
  png_read_image(Png, Rows);
  return true;
}

struct ReadStruct {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopOnError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  ~ReadStruct() { png_destroy_read_struct(&png, &info, nullptr); }
};

}  // namespace

void DecodePng(const Byte* Data, size_t Size, BitmapImage& Into, Int64 MaxPixels) {
  ReadStruct r;
  if (!r.info) throw EOutOfMemory("Out of memory");
  MemoryInput in{Data, Size, 0};
  png_uint_32 w = 0, h = 0;
  if (!ReadHeader(r.png, r.info, &in, &w, &h)) BadImage();
  if (w > png_uint_32(kMaxBitmapSide) || h > png_uint_32(kMaxBitmapSide)) throw EInvalidGraphic("Bitmap too large");
  CheckBitmapSize(static_cast<Integer>(w), static_cast<Integer>(h), MaxPixels);
  if (!PngDataCanHold(Data, Size)) BadImage();
  Into.Resize(static_cast<Integer>(w), static_cast<Integer>(h));
  std::vector<png_bytep> rows;
  for (Integer y = 0; y < Into.Height(); ++y) rows.push_back(Into.ScanLine(y));
  if (!ReadRows(r.png, rows.data())) BadImage();
  LayOverWhite(Into);
}

}  // namespace vyr::detail
