// TCustomTextLabel: the settings of a text label on a chart (position in world coordinates,
// caption, colours, shadow, layer, font, alignment, attachment and drawing style) and its XML
// fragment <custtextlbl>, written to and read from an open text file. It draws nothing itself.
// Usage, the fragment line by line and the decisions: docs/foundation-annotations.md.
#pragma once
#include <memory>
#include <string>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/graphics.h"
#include "vyrkestrum/host/textfile.h"
#include "vyrkestrum/host/types.h"
#include "vyrkestrum/host/uitypes.h"

namespace vyr {

class VYR_API TCustomTextLabel : public TPersistent {
 public:
  // Position (100, 10), layer 1, no shadow offset, grey shadow, centred at the bottom, not
  // attached, silver background, black border, opaque, a default font, no caption, tlsimple,
  // visible.
  TCustomTextLabel();
  ~TCustomTextLabel() override;

  Double PosX() const { return FPosX; }
  Double PosY() const { return FPosY; }
  Integer Layer() const { return FLayer; }
  Integer ShadowDx() const { return FShadowDx; }
  Integer ShadowDy() const { return FShadowDy; }
  TColor ColorShadow() const { return FColorShadow; }
  TAlignment Alignment() const { return FAlignment; }
  TVerticalAlignment VertAlignment() const { return FVertAlignment; }
  TTxtLblAttachMode AttachMode() const { return FAttachMode; }
  TColor ColorBkg() const { return FColorBkg; }
  TColor ColorBrd() const { return FColorBrd; }
  Boolean Transparent() const { return FTransparent; }
  // The label's own font: changing it changes the label (without OnChange).
  TFont& Font() const { return *FFont; }
  const std::string& Caption() const { return FCaption; }
  TTxtLblMode Mode() const { return FMode; }
  Boolean Visible() const { return FVisible; }

  // Each stores the value and fires OnChange, also for the value already set.
  void SetTxtLblPosX(Double Value);
  void SetTxtLblPosY(Double Value);
  // Values outside 1..16 are ignored, without OnChange.
  void SetTxtLblLayer(Integer Value);
  void SetTxtLblShadowDx(Integer Value);
  void SetTxtLblShadowDy(Integer Value);
  void SetTxtLblColorShadow(TColor Value);
  void SetTxtLblAlignment(TAlignment Value);
  void SetTxtLblVertAlignment(TVerticalAlignment Value);
  void SetTxtLblScreenPos(TTxtLblAttachMode Value);
  void SetTxtLblColorBkg(TColor Value);
  void SetTxtLblColorBrd(TColor Value);
  void SetTxtLblTranspar(Boolean Value);
  // Copies the font's settings into the label's own font.
  void SetTxtLblFont(const TFont& Value);
  // Characters below 32 other than the line feed become blanks.
  void SetTxtLblCaption(const std::string& Value);
  void SetTxtLblMode(TTxtLblMode Value);
  void SetTxtLblVisible(Boolean Value);

  // Fires OnChange (Sender = this) when a handler is assigned.
  void Changed();
  // From a TCustomTextLabel: every setting (the font by its settings) and the OnChange handler,
  // without firing OnChange.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

  // Writes the fragment at the file's position: with WithHeader an XML declaration first, then an
  // empty line and 15 lines indented by Indent blanks (1..255; below 1 gives one blank). Nothing
  // is escaped. Errors of the file raise EInOutError.
  void WriteToOpenXMLFile(TextFile& F, Boolean WithHeader, const std::string& DataID, Integer Indent);
  // Reads the next fragment from the file's position whose id equals DataID in any case (any
  // fragment for an empty DataID) and fires OnChange once; true when its closing tag was read.
  // What the setters refuse is refused here too: a layer outside 1..16 leaves the layer as it
  // is, a number beyond Integer reads as 0 (it is not wrapped), and the caption's CR LF become
  // LF and its other control characters blanks.
  // Not found: false, the label unchanged. Input that ends inside the fragment: false, with
  // what was read kept and no OnChange.
  Boolean ReadFromOpenXMLFile(TextFile& F, const std::string& DataID);

  TNotifyEvent OnChange;

 private:
  struct XmlReader;
  // The caption rule of the setter: characters below 32 other than the line feed become blanks.
  static std::string CaptionText(std::string Text);
  static bool ValidLayer(Integer Value) { return Value >= 1 && Value <= 16; }

  Double FPosX = 100.0;
  Double FPosY = 10.0;
  Integer FLayer = 1;
  Integer FShadowDx = 0;
  Integer FShadowDy = 0;
  TColor FColorShadow = 0x808080;
  TAlignment FAlignment = taCenter;
  TVerticalAlignment FVertAlignment = vaBottom;
  TTxtLblAttachMode FAttachMode = tlamNone;
  TColor FColorBkg = 0xC0C0C0;
  TColor FColorBrd = 0x000000;
  Boolean FTransparent = false;
  std::unique_ptr<TFont> FFont;
  std::string FCaption;
  TTxtLblMode FMode = tlsimple;
  Boolean FVisible = true;
};

}  // namespace vyr
