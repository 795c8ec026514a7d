// TCustomTextLabel: settings, setters and copying. The XML fragment: text_label_xml.cpp.
#include "vyrkestrum/foundation/text_label.h"

#include "host/objects/assign_to.h"

namespace vyr {

// The label owns this font for its whole life; SetTxtLblFont and Assign copy into it through
// Assign and never replace it.
TCustomTextLabel::TCustomTextLabel() : FFont(std::make_unique<TFont>()) {}

TCustomTextLabel::~TCustomTextLabel() = default;

// Every setter in this file calls this after storing its value, and it does so even when the value
// did not change; with no handler set, nothing happens.
void TCustomTextLabel::Changed() {
  if (OnChange) OnChange(this);
}

namespace {
// The field is stored before Changed runs, so the handler already sees the new value.
template <class T>
void Store(TCustomTextLabel& Label, T& Field, T Value) {
  Field = Value;
  Label.Changed();
}
}  // namespace

void TCustomTextLabel::SetTxtLblPosX(Double Value) { Store(*this, FPosX, Value); }
void TCustomTextLabel::SetTxtLblPosY(Double Value) { Store(*this, FPosY, Value); }
void TCustomTextLabel::SetTxtLblShadowDx(Integer Value) { Store(*this, FShadowDx, Value); }
void TCustomTextLabel::SetTxtLblShadowDy(Integer Value) { Store(*this, FShadowDy, Value); }
void TCustomTextLabel::SetTxtLblColorShadow(TColor Value) { Store(*this, FColorShadow, Value); }
void TCustomTextLabel::SetTxtLblAlignment(TAlignment Value) { Store(*this, FAlignment, Value); }
void TCustomTextLabel::SetTxtLblVertAlignment(TVerticalAlignment Value) { Store(*this, FVertAlignment, Value); }
void TCustomTextLabel::SetTxtLblScreenPos(TTxtLblAttachMode Value) { Store(*this, FAttachMode, Value); }
void TCustomTextLabel::SetTxtLblColorBkg(TColor Value) { Store(*this, FColorBkg, Value); }
void TCustomTextLabel::SetTxtLblColorBrd(TColor Value) { Store(*this, FColorBrd, Value); }
void TCustomTextLabel::SetTxtLblTranspar(Boolean Value) { Store(*this, FTransparent, Value); }
void TCustomTextLabel::SetTxtLblMode(TTxtLblMode Value) { Store(*this, FMode, Value); }
void TCustomTextLabel::SetTxtLblVisible(Boolean Value) { Store(*this, FVisible, Value); }

// A layer that ValidLayer rejects is dropped silently, and no change notification fires.
void TCustomTextLabel::SetTxtLblLayer(Integer Value) {
  if (!ValidLayer(Value)) return;
  Store(*this, FLayer, Value);
}

void TCustomTextLabel::SetTxtLblFont(const TFont& Value) {
  FFont->Assign(&Value);
  Changed();
}

// Takes its argument by value and edits that copy. Bytes below 32 become spaces, except the line
// feed; e.g. "a\tb\r\n" becomes "a b \n". The unsigned cast keeps bytes of 128 and above
// unchanged.
std::string TCustomTextLabel::CaptionText(std::string Text) {
  for (char& c : Text)
    if (static_cast<unsigned char>(c) < 32 && c != '\n') c = ' ';
  return Text;
}

void TCustomTextLabel::SetTxtLblCaption(const std::string& Value) { Store(*this, FCaption, CaptionText(Value)); }

// Copies every stored setting, the OnChange handler included, but calls no Changed, so no handler
// hears of the copy. A source that is not a text label goes to the base class.
void TCustomTextLabel::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TCustomTextLabel*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  if (other == this) return;
  FPosX = other->FPosX;
  FPosY = other->FPosY;
  FLayer = other->FLayer;
  FShadowDx = other->FShadowDx;
  FShadowDy = other->FShadowDy;
  FColorShadow = other->FColorShadow;
  FAlignment = other->FAlignment;
  FVertAlignment = other->FVertAlignment;
  FAttachMode = other->FAttachMode;
  FColorBkg = other->FColorBkg;
  FColorBrd = other->FColorBrd;
  FTransparent = other->FTransparent;
  FFont->Assign(other->FFont.get());
  FCaption = other->FCaption;
  FMode = other->FMode;
  FVisible = other->FVisible;
  OnChange = other->OnChange;
}

// When AssignToSameClass returns false, the base class deals with Dest.
void TCustomTextLabel::AssignTo(TPersistent* Dest) const {
  if (!detail::AssignToSameClass(*this, Dest)) TPersistent::AssignTo(Dest);
}

}  // namespace vyr
