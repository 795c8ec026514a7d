// BMP files. The writer makes 24-bit bottom-up files with the 40-byte header, which every reader
// takes. The reader takes what common tools write: the 12-byte core header, the 40-byte header
// and its longer forms (V4, V5), 1/4/8-bit palettes, 16/24/32 bits with or without bit masks,
// RLE8 and RLE4, bottom-up and top-down. Every offset is checked against the file's size, and
// the picture's size against the bitmap limits, before anything is allocated.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "host/graphics/graphics_codecs.h"

namespace vyr::detail {
namespace {

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

void Put16(std::vector<Byte>& b, unsigned v) {
  b.push_back(Byte(v));
  b.push_back(Byte(v >> 8));
}
void Put32(std::vector<Byte>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Little-endian numbers of a file in memory; a read past its end means a bad file.
class Bytes {
 public:
  Bytes(const Byte* Data, size_t Size) : FData(Data), FSize(Size) {}
  std::uint32_t U32(size_t At) const {
    Need(At, 4);
    return FData[At] | FData[At + 1] << 8 | FData[At + 2] << 16 | std::uint32_t(FData[At + 3]) << 24;
  }
  unsigned U16(size_t At) const {
    Need(At, 2);
    return FData[At] | FData[At + 1] << 8;
  }
  Byte U8(size_t At) const {
    Need(At, 1);
    return FData[At];
  }
  void Need(size_t At, std::uint64_t Count) const {
    if (At > FSize || FSize - At < Count) BadImage();
  }

 private:
  const Byte* FData;
  size_t FSize;
};

// One colour channel given by a bit mask, widened to 8 bits by repeating its bits (5 bits abcde
// give abcdeabc, as GDI and the common tools read them) or cut to its top 8; an empty mask reads
// as 0.
class Channel {
 public:
  explicit Channel(std::uint32_t Mask) : FMask(Mask) {
    if (!Mask) return;
    FShift = std::countr_zero(Mask);
    const std::uint32_t max = Mask >> FShift;
    if ((max & (max + 1)) != 0) BadImage();  // the bits of a channel are contiguous
    FBits = std::popcount(max);
  }
  std::uint32_t Get(std::uint32_t Pixel) const {
    if (!FMask) return 0;
    const std::uint32_t v = (Pixel & FMask) >> FShift;
    if (FBits >= 8) return v >> (FBits - 8);
    std::uint32_t wide = 0;
    int filled = 0;
    for (; filled < 8; filled += FBits) wide = wide << FBits | v;
    return wide >> (filled - 8);
  }

 private:
  std::uint32_t FMask;
  int FShift = 0;
  int FBits = 0;
};

// Stores 0x00RRGGBB as the bytes B, G, R, 0.
void Put(Byte* P, std::uint32_t Rgb) {
  P[0] = Byte(Rgb);
  P[1] = Byte(Rgb >> 8);
  P[2] = Byte(Rgb >> 16);
  P[3] = 0;
}

// The layout read from the headers.
struct Layout {
  Integer w = 0, h = 0;
  bool topDown = false;
  unsigned bits = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t masks[3] = {0, 0, 0};     // red, green, blue
  std::vector<std::uint32_t> palette;     // 0x00RRGGBB
  size_t offset = 0;                      // of the pixel data
};

Layout ReadLayout(const Bytes& B, size_t Size) {
  Layout l;
  l.offset = B.U32(10);
  const std::uint32_t header = B.U32(14);
  Int64 w = 0, h = 0;
  unsigned planes = 0;
  std::uint32_t used = 0;
  size_t entry = 4;
  if (header == 12) {  // core header: unsigned 16-bit sides, 3-byte palette entries
    w = B.U16(18);
    h = B.U16(20);
    planes = B.U16(22);
    l.bits = B.U16(24);
    entry = 3;
  } else if (header >= 40) {
    B.Need(14, header);
    w = static_cast<std::int32_t>(B.U32(18));
    h = static_cast<std::int32_t>(B.U32(22));
    planes = B.U16(26);
    l.bits = B.U16(28);
    l.compression = B.U32(30);
    used = B.U32(46);
  } else {
    BadImage();
  }
  size_t after = 14 + size_t(header);
  l.topDown = h < 0;
  h = l.topDown ? -h : h;
  if (planes != 1 || w <= 0 || h <= 0) BadImage();
  if (w > kMaxBitmapSide || h > kMaxBitmapSide) throw EInvalidGraphic("Bitmap too large");
  l.w = static_cast<Integer>(w);
  l.h = static_cast<Integer>(h);

  switch (l.compression) {
    case kRgb:
      if (l.bits == 16) l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F;
      else if (l.bits == 32) l.masks[0] = 0xFF0000, l.masks[1] = 0xFF00, l.masks[2] = 0xFF;
      else if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 24) BadImage();
      if (header == 12 && (l.bits == 16 || l.bits == 32)) BadImage();
      break;
    case kRle8:
    case kRle4:
      if (l.bits != (l.compression == kRle8 ? 8u : 4u) || l.topDown) BadImage();
      break;
    case kBitFields:
    case kAlphaBitFields:
      if (l.bits != 16 && l.bits != 32) BadImage();
      // In the longer headers the masks are part of the header, else they follow it.
      {
        const size_t at = header >= 52 ? 54 : after;
        for (int i = 0; i < 3; ++i) l.masks[i] = B.U32(at + 4 * i);
        if (header < 52) after += l.compression == kAlphaBitFields ? 16 : 12;
      }
      break;
    default:
      BadImage();  // JPEG or PNG inside a BMP, and the rest
  }
  if (l.bits <= 8) {
    const size_t count = used == 0 || used > (1u << l.bits) ? size_t(1) << l.bits : used;
    B.Need(after, std::uint64_t(count) * entry);
    for (size_t i = 0; i < count; ++i) {
      const size_t at = after + i * entry;
      l.palette.push_back(B.U8(at) | B.U8(at + 1) << 8 | std::uint32_t(B.U8(at + 2)) << 16);  // B, G, R
    }
  }
  if (l.offset >= Size) BadImage();
  return l;
}

std::uint32_t PaletteColor(const Layout& L, unsigned Index) {
  return Index < L.palette.size() ? L.palette[Index] : 0;  // a missing entry is black
}

void DecodeRows(const Byte* Data, size_t Size, const Layout& L, BitmapImage& Into) {
  const std::uint64_t stride = (std::uint64_t(L.w) * L.bits + 31) / 32 * 4;
  if (Size - L.offset < stride * L.h) BadImage();
  Into.Resize(L.w, L.h);
  const Channel red(L.masks[0]), green(L.masks[1]), blue(L.masks[2]);
  for (Integer y = 0; y < L.h; ++y) {
    const Byte* src = Data + L.offset + stride * (L.topDown ? y : L.h - 1 - y);
    Byte* dst = Into.ScanLine(y);
    for (Integer x = 0; x < L.w; ++x, dst += 4) {
      switch (L.bits) {
        case 1: Put(dst, PaletteColor(L, (src[x >> 3] >> (7 - (x & 7))) & 1)); break;
        case 4: Put(dst, PaletteColor(L, (src[x >> 1] >> (x & 1 ? 0 : 4)) & 0xF)); break;
        case 8: Put(dst, PaletteColor(L, src[x])); break;
        case 24: Put(dst, src[3 * x] | src[3 * x + 1] << 8 | std::uint32_t(src[3 * x + 2]) << 16); break;
        default: {
          const Byte* p = src + x * (L.bits / 8);
          const std::uint32_t v = L.bits == 16 ? p[0] | p[1] << 8 : p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
          Put(dst, blue.Get(v) | green.Get(v) << 8 | red.Get(v) << 16);
        }
      }
    }
  }
}

// RLE8/RLE4: runs and escapes (end of line, end of picture, a move, literal pixels). Walks the
// codes, handing each pixel's position (x from the left, y from the bottom) and palette index to
// Pixel; raises EInvalidGraphic when the codes end before the picture does.
template <typename PixelFn>
void WalkRle(const Byte* Data, size_t Size, const Layout& L, PixelFn&& Pixel) {
  const bool rle4 = L.compression == kRle4;
  Int64 x = 0, y = 0;
  auto put = [&](unsigned Index) {
    if (x < L.w && y < L.h) Pixel(x, y, Index);
    ++x;
  };
  auto nibble = [](Byte Pair, unsigned I) { return I % 2 == 0 ? Pair >> 4 : Pair & 0xF; };
  size_t p = L.offset;
  while (y < L.h) {
    if (Size - p < 2) BadImage();  // the codes end before the picture does
    const unsigned n = Data[p], v = Data[p + 1];
    p += 2;
    if (n > 0) {
      for (unsigned i = 0; i < n; ++i) put(rle4 ? nibble(Byte(v), i) : v);
    } else if (v == 0) {
      x = 0;
      ++y;
    } else if (v == 1) {
      break;
    } else if (v == 2) {
      if (Size - p < 2) BadImage();
      x += Data[p];
      y += Data[p + 1];
      p += 2;
    } else {
      const size_t bytes = rle4 ? (v + 1) / 2 : v;
      if (Size - p < bytes) BadImage();
      for (unsigned i = 0; i < v; ++i) put(rle4 ? nibble(Data[p + i / 2], i) : Data[p + i]);
      p += std::min(Size - p, (bytes + 1) & ~size_t(1));  // literal runs end on a 16-bit boundary
    }
  }
}

// Pixels the codes skip keep palette colour 0; codes reaching beyond the picture are cut off.
// The codes are walked once before the picture is allocated, so that a file whose codes end
// early is refused without allocating the picture its header declares.
void DecodeRle(const Byte* Data, size_t Size, const Layout& L, BitmapImage& Into) {
  WalkRle(Data, Size, L, [](Int64, Int64, unsigned) {});
  Into.Resize(L.w, L.h);
  for (Integer y = 0; y < L.h; ++y) {
    Byte* row = Into.ScanLine(y);
    for (Integer x = 0; x < L.w; ++x) Put(row + 4 * x, PaletteColor(L, 0));
  }
  WalkRle(Data, Size, L, [&](Int64 X, Int64 Y, unsigned Index) {
    Put(Into.ScanLine(static_cast<Integer>(L.h - 1 - Y)) + 4 * X, PaletteColor(L, Index));
  });
}

}  // namespace

[[noreturn]] void BadImage() { throw EInvalidGraphic("Bitmap image is not valid"); }

bool LooksLikeBmp(const Byte* Data, size_t Size) { return Size >= 26 && Data[0] == 'B' && Data[1] == 'M'; }

void DecodeBmp(const Byte* Data, size_t Size, BitmapImage& Into, Int64 MaxPixels) {
  if (!LooksLikeBmp(Data, Size)) BadImage();
  const Layout l = ReadLayout(Bytes(Data, Size), Size);
  CheckBitmapSize(l.w, l.h, MaxPixels);
  if (l.compression == kRle8 || l.compression == kRle4) DecodeRle(Data, Size, l, Into);
  else DecodeRows(Data, Size, l, Into);
}

std::vector<Byte> EncodeBmp(const BitmapImage& Image) {
  const std::uint32_t w = Image.Width(), h = Image.Height();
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
      const TColor c = Image.Pixel(x, y);
      b.push_back(Byte(c >> 16));
      b.push_back(Byte(c >> 8));
      b.push_back(Byte(c));
    }
    for (std::uint32_t p = w * 3; p < stride; ++p) b.push_back(0);
  }
  return b;
}

}  // namespace vyr::detail
