// Bitmap files: BMP written and read here for both platforms, PNG encoded by the platform
// (EncodePng), every file written whole through a scratch file.
#include <algorithm>
#include <cstring>

#include "host/graphics/graphics_device.h"
#include "host/files/native_file.h"
#include "host/files/safe_save.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/graphics.h"

namespace vyr {
namespace detail {

void WriteWholeFile(const std::string& Name, const std::vector<Byte>& Data) {
  SaveWholeFile(Name, std::string_view(reinterpret_cast<const char*>(Data.data()), Data.size()));
}

}  // namespace detail

namespace {

void Put16(std::vector<Byte>& b, unsigned v) {
  b.push_back(Byte(v));
  b.push_back(Byte(v >> 8));
}
void Put32(std::vector<Byte>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
std::uint32_t Get32(const std::vector<Byte>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
unsigned Get16(const std::vector<Byte>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

// A 24-bit bottom-up BMP.
std::vector<Byte> EncodeBmp(const detail::BitmapImage& img) {
  const std::uint32_t w = img.Width(), h = img.Height();
  const std::uint32_t stride = (w * 3 + 3) & ~3u;
  std::vector<Byte> b;
  b.reserve(54 + size_t(stride) * h);
  b.push_back('B');
  b.push_back('M');
  Put32(b, 54 + stride * h);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, w);
  Put32(b, h);
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, stride * h);
  Put32(b, 3780);  // 96 dpi in pixels per metre
  Put32(b, 3780);
  Put32(b, 0);
  Put32(b, 0);
  for (std::uint32_t y = h; y-- > 0;) {
    for (std::uint32_t x = 0; x < w; ++x) {
      const TColor c = img.Pixel(x, y);
      b.push_back(Byte(c >> 16));
      b.push_back(Byte(c >> 8));
      b.push_back(Byte(c));
    }
    for (std::uint32_t p = w * 3; p < stride; ++p) b.push_back(0);
  }
  return b;
}

std::vector<Byte> ReadWholeFile(const std::string& Name) {
  detail::FileError error;
  std::unique_ptr<detail::NativeFile> f(
      detail::NativeFile::Open(Name, detail::faRead, detail::fsDenyWrite, detail::fdOpenExisting, error));
  if (!f) throw EFOpenError("Cannot open file \"" + Name + "\". " + error.SystemMessage);
  const Int64 size = f->Size(error);
  if (size < 0 || size > (Int64(1) << 31)) throw EInvalidGraphic("Bitmap image is not valid");
  std::vector<Byte> data(static_cast<size_t>(size));
  Int64 done = 0;
  while (done < size) {
    const Int64 n = f->ReadAt(data.data() + done, size - done, done, error);
    if (n <= 0) throw EInvalidGraphic("Bitmap image is not valid");
    done += n;
  }
  return data;
}

}  // namespace

void TBitmap::SaveToFile(const std::string& Name) const {
  const bool png = Name.size() >= 4 && AnsiLowerCase(Name.substr(Name.size() - 4)) == ".png";
  detail::WriteWholeFile(Name, png ? detail::EncodePng(*FImage) : EncodeBmp(*FImage));
}

void TBitmap::LoadFromFile(const std::string& Name) {
  const std::vector<Byte> b = ReadWholeFile(Name);
  auto bad = [] { throw EInvalidGraphic("Bitmap image is not valid"); };
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') bad();
  const std::uint32_t offset = Get32(b, 10), header = Get32(b, 14);
  const std::int32_t w = static_cast<std::int32_t>(Get32(b, 18)), hRaw = static_cast<std::int32_t>(Get32(b, 22));
  const unsigned planes = Get16(b, 26), bits = Get16(b, 28);
  const std::uint32_t compression = Get32(b, 30);
  if (header < 40 || planes != 1 || (bits != 24 && bits != 32) || compression != 0) bad();
  if (w < 0 || w > 32767 || hRaw == INT32_MIN || std::abs(hRaw) > 32767) bad();
  const bool topDown = hRaw < 0;
  const std::int32_t h = std::abs(hRaw);
  const std::uint64_t stride = (std::uint64_t(w) * (bits / 8) + 3) & ~std::uint64_t(3);
  if (offset > b.size() || (b.size() - offset) < stride * h) bad();
  TBitmap loaded;
  loaded.SetSize(w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    const Byte* row = b.data() + offset + stride * (topDown ? y : h - 1 - y);
    for (std::int32_t x = 0; x < w; ++x) {
      const Byte* p = row + x * (bits / 8);
      loaded.FImage->SetPixelRGB(x, y, TColor(p[2]) | (TColor(p[1]) << 8) | (TColor(p[0]) << 16));
    }
  }
  Assign(&loaded);
}

}  // namespace vyr
