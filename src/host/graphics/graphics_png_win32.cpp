// PNG on Windows. Encoding without a compression library: the image data goes into stored
// (uncompressed) deflate blocks, which every PNG reader accepts; the files are larger than
// compressed ones, but the pixels are the same. Decoding through the system's imaging component
// (WIC), converted to B, G, R, A and laid over white.
#include <windows.h>
#include <wincodec.h>

#include <array>

#include "host/graphics/graphics_codecs.h"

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

// Releases a COM interface at the end of its scope.
template <class T>
struct ComPtr {
  T* p = nullptr;
  ~ComPtr() {
    if (p) p->Release();
  }
  T** operator&() { return &p; }
  T* operator->() const { return p; }
};

// COM for the calling thread while decoding; a thread that already has it keeps its own.
struct ComScope {
  HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  ~ComScope() {
    if (SUCCEEDED(hr)) CoUninitialize();
  }
};

}  // namespace

void DecodePng(const Byte* Data, size_t Size, BitmapImage& Into, Int64 MaxPixels) {
  if (Size > 0xFFFFFFFFu) BadImage();
  ComScope com;
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  UINT w = 0, h = 0;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory))))
    throw EInvalidGraphic("PNG images cannot be read: the imaging component is missing");
  if (FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(Data), static_cast<DWORD>(Size))) ||
      FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) ||
      FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&w, &h)) || w == 0 || h == 0)
    BadImage();
  if (w > UINT(kMaxBitmapSide) || h > UINT(kMaxBitmapSide)) throw EInvalidGraphic("Bitmap too large");
  CheckBitmapSize(static_cast<Integer>(w), static_cast<Integer>(h), MaxPixels);
  if (!PngDataCanHold(Data, Size)) BadImage();
  if (FAILED(factory->CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)))
    BadImage();
  Into.Resize(static_cast<Integer>(w), static_cast<Integer>(h));
  // The bitmap's rows lie one after the other, Width() pixels each.
  if (FAILED(converter->CopyPixels(nullptr, w * 4, w * 4 * h, Into.ScanLine(0)))) BadImage();
  LayOverWhite(Into);
}

std::vector<Byte> EncodePng(const BitmapImage& Image) {
  const std::uint32_t w = Image.Width(), h = Image.Height();
  std::vector<Byte> raw;
  raw.reserve((size_t(w) * 3 + 1) * h);
  for (std::uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    for (std::uint32_t x = 0; x < w; ++x) {
      const TColor c = Image.Pixel(x, y);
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
