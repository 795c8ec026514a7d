// PNG encoding without a compression library: the image data goes into stored (uncompressed)
// deflate blocks, which every PNG reader accepts. The files are larger than compressed ones,
// but the pixels are the same.
#include <array>

#include "host/graphics/graphics_device.h"

namespace vyr::detail {
namespace {

std::uint32_t Crc32(const Byte* Data, size_t Size, std::uint32_t Crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  Crc = ~Crc;
  for (size_t i = 0; i < Size; ++i) Crc = table[(Crc ^ Data[i]) & 0xFF] ^ (Crc >> 8);
  return ~Crc;
}

void PutBE32(std::vector<Byte>& Out, std::uint32_t V) {
  for (int s = 24; s >= 0; s -= 8) Out.push_back(Byte(V >> s));
}

void Chunk(std::vector<Byte>& Out, const char* Type, const std::vector<Byte>& Data) {
  PutBE32(Out, static_cast<std::uint32_t>(Data.size()));
  const size_t start = Out.size();
  Out.insert(Out.end(), Type, Type + 4);
  Out.insert(Out.end(), Data.begin(), Data.end());
  PutBE32(Out, Crc32(Out.data() + start, Out.size() - start));
}

}  // namespace

std::vector<Byte> EncodePng(const BitmapImage& Image) {
  const bool empty = Image.Width() == 0 || Image.Height() == 0;
  const std::uint32_t w = empty ? 1 : Image.Width(), h = empty ? 1 : Image.Height();
  std::vector<Byte> raw;
  raw.reserve((size_t(w) * 3 + 1) * h);
  for (std::uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    for (std::uint32_t x = 0; x < w; ++x) {
      const TColor c = empty ? clWhite : Image.Pixel(x, y);
      raw.push_back(Byte(c));
      raw.push_back(Byte(c >> 8));
      raw.push_back(Byte(c >> 16));
    }
  }
  std::vector<Byte> z = {0x78, 0x01};
  std::uint32_t a = 1, b = 0;
  for (Byte v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  for (size_t at = 0; at < raw.size() || at == 0;) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(Byte(n));
    z.push_back(Byte(n >> 8));
    z.push_back(Byte(~n));
    z.push_back(Byte(~n >> 8));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    at += n;
    if (last) break;
  }
  PutBE32(z, (b << 16) | a);
  std::vector<Byte> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<Byte> ihdr;
  PutBE32(ihdr, w);
  PutBE32(ihdr, h);
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace vyr::detail
