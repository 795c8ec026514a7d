// Bitmap files: saving through a scratch file, loading BMP or PNG by the file's signature. A
// load decodes into a new image and swaps it in only when the whole file was read.
#include <algorithm>
#include <cstring>

#include "host/files/native_file.h"
#include "host/files/safe_save.h"
#include "host/graphics/graphics_codecs.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/graphics.h"

namespace vyr {
namespace detail {

void WriteWholeFile(const std::string& Name, const std::vector<Byte>& Data) {
  SaveWholeFile(Name, std::string_view(reinterpret_cast<const char*>(Data.data()), Data.size()));
}

bool LooksLikePng(const Byte* Data, size_t Size) {
  return Size >= 24 && std::memcmp(Data, "\x89PNG\r\n\x1A\n", 8) == 0;
}

bool PngDataCanHold(const Byte* Data, size_t Size) {
  if (Size < 33) return false;
  // Samples per pixel of each colour type (grey, -, RGB, palette, grey + alpha, -, RGBA).
  static constexpr unsigned kSamples[7] = {1, 0, 3, 1, 2, 0, 4};
  const unsigned depth = Data[24], type = Data[25];
  if (type > 6 || kSamples[type] == 0) return false;
  auto be = [&](size_t At) {
    return std::uint32_t(Data[At]) << 24 | std::uint32_t(Data[At + 1]) << 16 | Data[At + 2] << 8 | Data[At + 3];
  };
  const std::uint64_t bits = std::uint64_t(be(16)) * be(20) * kSamples[type] * depth;
  // The image data chunks, as far as the file holds them.
  std::uint64_t compressed = 0;
  for (size_t at = 8; Size - at >= 8;) {
    const std::uint64_t length = std::min<std::uint64_t>(be(at), Size - at - 8);
    if (std::memcmp(Data + at + 4, "IDAT", 4) == 0) compressed += length;
    at += 8 + length + std::min<std::uint64_t>(4, Size - at - 8 - length);
  }
  // Deflate codes at most 258 bytes in two bits; the filter bytes only add to the rows.
  return bits / 8 <= (compressed + 1) * 1032;
}

void LayOverWhite(BitmapImage& Image) {
  for (Integer y = 0; y < Image.Height(); ++y) {
    Byte* p = Image.ScanLine(y);
    for (Integer x = 0; x < Image.Width(); ++x, p += 4) {
      const unsigned a = p[3];
      if (a != 255)
        for (int c = 0; c < 3; ++c) p[c] = Byte((p[c] * a + 255 * (255 - a) + 127) / 255);
      p[3] = 0;
    }
  }
}

}  // namespace detail

namespace {

// The size a file's header declares, checked against the bitmap limits before the rest of the
// file is read (a huge picture fails at once, not after reading a gigabyte).
void CheckDeclaredSize(const Byte* Head, size_t Size) {
  auto le = [&](size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | Head[at + i];
    return v;
  };
  Int64 w = 0, h = 0;
  if (detail::LooksLikePng(Head, Size)) {
    for (int i = 0; i < 4; ++i) w = w << 8 | Head[16 + i], h = h << 8 | Head[20 + i];
  } else if (detail::LooksLikeBmp(Head, Size)) {
    if (le(14, 4) == 12) {
      w = le(18, 2);
      h = le(20, 2);
    } else {
      w = static_cast<std::int32_t>(le(18, 4));
      h = static_cast<std::int32_t>(le(22, 4));
    }
    h = h < 0 ? -h : h;
  } else {
    detail::BadImage();
  }
  if (w <= 0 || h <= 0) detail::BadImage();
  detail::CheckBitmapSize(static_cast<Integer>(std::min<Int64>(w, Int64(1) << 30)),
                          static_cast<Integer>(std::min<Int64>(h, Int64(1) << 30)));
}

std::vector<Byte> ReadImageFile(const std::string& Name) {
  detail::FileError error;
  std::unique_ptr<detail::NativeFile> f(
      detail::NativeFile::Open(Name, detail::faRead, detail::fsDenyWrite, detail::fdOpenExisting, error));
  if (!f) throw EFOpenError("Cannot open file \"" + Name + "\". " + error.SystemMessage);
  const Int64 size = f->Size(error);
  // The largest picture as a 32-bit BMP, with room for headers and a palette.
  if (size < 0 || size > detail::kMaxBitmapPixels * 4 + 65536) detail::BadImage();
  std::vector<Byte> data;
  auto readTo = [&](Int64 end) {
    for (Int64 done = static_cast<Int64>(data.size()); done < end;) {
      data.resize(static_cast<size_t>(end));
      const Int64 n = f->ReadAt(data.data() + done, end - done, done, error);
      if (n <= 0) detail::BadImage();
      done += n;
    }
  };
  readTo(std::min<Int64>(size, 26));
  CheckDeclaredSize(data.data(), data.size());
  try {
    data.reserve(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
  readTo(size);
  return data;
}

}  // namespace

void TBitmap::SaveToFile(const std::string& Name) const {
  // Neither format holds an empty picture (the tools refuse a BMP of 0 x 0, a PNG has a pixel).
  if (Width() == 0 || Height() == 0) throw EInvalidGraphic("Cannot save an empty bitmap");
  const bool png = Name.size() >= 4 && AnsiLowerCase(Name.substr(Name.size() - 4)) == ".png";
  detail::WriteWholeFile(Name, png ? detail::EncodePng(*FImage) : detail::EncodeBmp(*FImage));
}

void TBitmap::LoadFromFile(const std::string& Name) {
  const std::vector<Byte> b = ReadImageFile(Name);
  std::unique_ptr<detail::BitmapImage> loaded = detail::NewBitmapImage();
  if (detail::LooksLikePng(b.data(), b.size())) detail::DecodePng(b.data(), b.size(), *loaded);
  else detail::DecodeBmp(b.data(), b.size(), *loaded);
  FImage.swap(loaded);
  FCanvas.SetDevice(&FImage->Device());
}

}  // namespace vyr
