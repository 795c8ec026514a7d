// The Windows drawing device: GDI on one device context, shared by bitmaps, the printer, canvases
// given a DC with SetHandle and those drawing into attached pixels.
#pragma once
#include <windows.h>

#include <string>
#include <tuple>

#include "host/graphics/graphics_device.h"

namespace vyr::detail {

// Draws with GDI on a DC it does not own. The pen, brush and font of the canvas stay selected
// into the DC between calls and are made again only when they change; Release (and the
// destructor) selects the DC's original objects back and deletes those made here.
class GdiDevice final : public CanvasDevice {
 public:
  // Bounds: the bitmap whose memory Dc draws on (pixels are read from it), or nullptr to read
  // them from the DC.
  GdiDevice(HDC Dc, const BitmapImage* Bounds) : FDc(Dc), FBounds(Bounds) {}
  ~GdiDevice() override { Release(); }
  GdiDevice(const GdiDevice&) = delete;
  GdiDevice& operator=(const GdiDevice&) = delete;

  void Release();

  void Line(Integer X0, Integer Y0, Integer X1, Integer Y1, const TPen& Pen) override;
  void Rectangle(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override;
  void Ellipse(Integer L, Integer T, Integer R, Integer B, const TPen& Pen, const TBrush& Brush) override;
  void Polygon(const std::vector<TPoint>& Points, const TPen& Pen, const TBrush& Brush) override;
  void TextOut(Integer X, Integer Y, const std::string& Text, const TFont& Font, const TBrush& Brush) override;
  TPoint TextExtent(const std::string& Text, const TFont& Font) override;
  Byte TextPitchAndFamily(const TFont& Font) override;
  TColor GetPixel(Integer X, Integer Y) override;
  void SetPixel(Integer X, Integer Y, TColor Color) override;
  void Draw(Integer X, Integer Y, const BitmapImage& Source) override;
  HDC Handle(const TPen& Pen, const TBrush& Brush, const TFont& Font) override;

 private:
  // One kind of GDI object kept selected while its key (the values it was made from) holds.
  template <class Key>
  struct Selection {
    Key key{};
    HGDIOBJ object = nullptr;
    bool owned = false;
    HGDIOBJ original = nullptr;
  };
  template <class Key, class Make>
  void Use(Selection<Key>& S, const Key& K, Make MakeObject);
  template <class Key>
  void Unselect(Selection<Key>& S);
  void UsePen(const TPen& Pen);
  void UseBrush(const TBrush& Brush);
  void UseFont(const TFont& Font);

  HDC FDc;
  const BitmapImage* FBounds;
  Selection<std::tuple<int, Integer, TColor>> FPen;
  Selection<std::tuple<int, TColor>> FBrush;
  Selection<std::tuple<std::string, Integer, int>> FFont;
};

// The bits of a bitmap made by NewBitmapImage (rows of Width() pixels, top-down).
const std::uint32_t* DibBits(const BitmapImage& Image);

}  // namespace vyr::detail
