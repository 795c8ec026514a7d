// The palette component TColorArray and the ready-made key-colour lists for filling palettes.
//
// A palette is a list of colours addressed 1 .. Size, usually mapping data values to colours. It
// can be filled from a few key colours, transformed, searched, copied in parts and kept in a
// small text file (see docs/colours.md for the file format). A second list, the backup, can be
// saved from and restored to the palette.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/textfile.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// Key-colour lists (0x00BBGGRR values) for TColorArray::FillByInterpolation.
inline constexpr TColor ColorArray_Geo1[11] = {0xDED2BD, 0x639F63, 0x89BA88, 0xA7CFAD, 0xC5E5D2, 0xCBF1F5,
                                               0x96CEEA, 0x6CAED8, 0x3586BD, 0x426594, 0xF0FAFC};
inline constexpr TColor ColorArray_Geo2[11] = {0xDFAE7F, 0xDEB68C, 0xE3BE9B, 0xE2C9AD, 0xDCCCBB, 0x90BBAC,
                                               0x99C9C6, 0xA4D7DA, 0xA1C8DA, 0x9AB6C5, 0x96ACC8};
inline constexpr TColor ColorArray_Geo3[11] = {0xFF8A2B, 0xFF9C43, 0xFFAF61, 0xFFCA89, 0xF9D1A8, 0x4AA885,
                                               0x5DCAC2, 0x74EDF4, 0x6DC7F4, 0x5F9CC0, 0x5685C7};
inline constexpr TColor ColorArray_Rainbow[11] = {0x400020, 0x800060, 0xEF1200, 0xF56E00, 0xFFF400, 0x00FF18,
                                                  0x00F6FF, 0x00C1FF, 0x0013FF, 0x00008D, 0x000040};
// Red, yellow, lime, aqua, blue, fuchsia and red again.
inline constexpr TColor ColorArray_Circle[7] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x0000FF};
inline constexpr TColor ColorArray_MorgenStemning[7] = {0x000000, 0x4E2F0E, 0x742880, 0x711BC2,
                                                        0x4C61EF, 0x2AFBFF, 0xFFFFFF};
inline constexpr TColor ColorArray_Contrast[16] = {0x000000, 0xFF0000, 0x008000, 0x0000FF, 0x0080FF, 0x808080,
                                                   0x404080, 0xFF00FF, 0x800000, 0x00FF00, 0xC5CD18, 0x808000,
                                                   0xFF0080, 0x41E1EE, 0x800080, 0x8000FF};

// The largest palette: one entry for every RGB colour. Larger sizes are refused as if memory had
// run out, so that a damaged palette file cannot ask for gigabytes.
constexpr Integer MaxColorArraySize = 1 << 24;

class VYR_API TColorArray : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  // 1000 colours running through ColorArray_Rainbow, saved as the backup as well.
  // EVYRColArrayError "not enough memory on heap" when the arrays cannot be made.
  explicit TColorArray(TComponent* AOwner);

  // From another TColorArray: size, colours and backup, without OnChange. Any other source
  // raises EConvertError.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

  // Same Size and the same colour at every index (the backups are not compared).
  Boolean IsEqual(const TColorArray& Other) const;
  Boolean IsEqual(const TColorArray* Other) const;  // false for nullptr

  Integer Size() const { return static_cast<Integer>(FColors.size()); }
  // Resizes for NewSize > 0 only.
  void SetSize(Integer NewSize);
  // Same size: true, nothing happens. Below 1: false. Otherwise both lists take the new length
  // (colours kept from index 1, new ones black), OnChange fires and the result is true.
  // EVYRColArrayError "not enough memory" when the memory cannot be had (or NewSize exceeds
  // MaxColorArraySize).
  Boolean Resize(Integer NewSize);

  // Index below 1 gives colour 1, above Size colour Size.
  TColor GetColorElem(Integer Index) const;
  // Stores and fires OnChange for 1 <= Index <= Size; other indices are ignored.
  void SetColorElem(Integer Index, TColor Color);

  void Fill(TColor Color);
  // Interpolates linearly between the key colours along the palette; Bands > 0 makes it a
  // staircase of that many equal steps. Fewer than two key colours change nothing.
  void FillByInterpolation(Integer Bands, const std::vector<TColor>& KeyColors);
  void FillByInterpolation(Integer Bands, std::span<const TColor> KeyColors);  // ColorArray_... lists
  void MirrorColors();                                                         // reverses the order
  void InvertColors();                                                         // InvertColor of every colour
  void ReverseRGB();                                                           // ReverseRGBColor of every colour

  void Backup();   // colours -> backup
  void Restore();  // backup -> colours, fires OnChange

  // Factor (clamped to 0..1) 0 leaves the palette as it is, 1 stretches its start
  // logarithmically over most of the palette.
  void LogTransform(Double Factor);

  // Index of the first colour nearest to Color by RGBColorDistance; Distance gets that distance.
  Integer ColorToIndex(TColor Color, Double& Distance) const;

  // Copies Source's colours First..Last (clamped to 1..Source.Size, swapped when reversed) to
  // DestStart onwards, skipping destination indices outside 1..Size; then OnChange. A copy
  // within one palette behaves as if the source range were read first. Nothing happens for a
  // missing source.
  void CopyFrom(const TColorArray* Source, Integer First, Integer Last, Integer DestStart);
  void CopyFrom(const TColorArray& Source, Integer First, Integer Last, Integer DestStart);

  // Palette text file: "first last", then one line of eight upper-case hexadecimal digits per
  // colour. None of these four raises.
  // Writes First..Last (swapped when reversed, limited to 1..Size) to F, opened for writing;
  // false when writing fails.
  Boolean WriteToOpenTextFile(TextFile& F, Integer First, Integer Last) const;
  // Writes the file; an existing file is replaced only once the new one is complete. False when
  // the file cannot be written.
  Boolean StoreOnFile(Integer First, Integer Last, const std::string& FileName) const;
  // Reads from F, opened for reading. False when the first line holds no two indices or the last
  // index exceeds Size (after resizing to it when AdjustSize is true).
  Boolean ReadFromOpenTextFile(TextFile& F, Boolean AdjustSize);
  // False when the file cannot be opened, else the result of ReadFromOpenTextFile.
  Boolean LoadFromFile(const std::string& FileName, Boolean AdjustSize);

  // Fires OnChange with this palette as sender.
  void Changed();

  TNotifyEvent OnChange;

 private:
  std::vector<TColor> FColors;  // index 1 in element 0
  std::vector<TColor> FBackup;  // always as long as FColors
};

}  // namespace vyr
