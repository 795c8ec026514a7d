// Components for the form-streaming fuzz programs: one publishing a property of every kind
// (a held object and events included), a root with a published method; and the two conversions.
#pragma once
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/graphics.h"
#include "vyrkestrum/host/published.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/streams.h"

namespace vyr::fuzz {

// The reader fills these fields from the stream. They span integer, boolean, character,
// enumeration, set, three real widths, string, 64-bit, byte, colour, a held font object and an
// event.
class TFuzzWidget : public TComponent {
  VYR_PUBLISHED
 public:
  static TComponentClass ClassInfo() { return ClassRecord<TFuzzWidget>("TFuzzWidget"); }
  explicit TFuzzWidget(TComponent* AOwner) : TComponent(AOwner) {}
  Integer Count = 0;
  Boolean Enabled = true;
  Char Separator = '.';
  TPenStyle Style = psSolid;
  TFontStyles Styles;
  Double Scale = 0;
  Single Small = 0;
  Extended Wide = 0;
  std::string Caption;
  Int64 Big = 0;
  Byte Level = 0;
  TColor Color = 0;
  TFont Font;
  TNotifyEvent OnChange;
};

// Each published name is bound to its field. Enabled declares a default of true, matching its
// initializer. Color carries ColorTypeInfo instead of the type information its field type would
// give.
inline const TPublishedClass& TFuzzWidget::PublishedInfo() {
  // A function-local static, so the table is built once, on the first call.
  static const TPublishedClass Info = PublishClass<TFuzzWidget, TComponent>({
      Property("Count", &TFuzzWidget::Count),
      Property("Enabled", &TFuzzWidget::Enabled).Default(true),
      Property("Separator", &TFuzzWidget::Separator),
      Property("Style", &TFuzzWidget::Style),
      Property("Styles", &TFuzzWidget::Styles),
      Property("Scale", &TFuzzWidget::Scale),
      Property("Small", &TFuzzWidget::Small),
      Property("Wide", &TFuzzWidget::Wide),
      Property("Caption", &TFuzzWidget::Caption),
      Property("Big", &TFuzzWidget::Big),
      Property("Level", &TFuzzWidget::Level),
      Property("Color", &TFuzzWidget::Color).Type(ColorTypeInfo()),
      Property("Font", &TFuzzWidget::Font),
      Property("OnChange", &TFuzzWidget::OnChange),
  });
  return Info;
}

// It publishes no property, only the method Changed, so a stream naming that method has something
// to look up on the root.
class TFuzzForm : public TComponent {
  VYR_PUBLISHED
 public:
  static TComponentClass ClassInfo() { return ClassRecord<TFuzzForm>("TFuzzForm"); }
  explicit TFuzzForm(TComponent* AOwner) : TComponent(AOwner) {}
  // The body is empty: only its presence in the published table matters.
  void Changed(TObject*) {}
};

inline const TPublishedClass& TFuzzForm::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TFuzzForm, TComponent>({}, {Method("Changed", &TFuzzForm::Changed)});
  return Info;
}

// Every fuzz call runs this. The initializer of the local static runs once per process, so each
// class is registered exactly once.
inline void RegisterFormClasses() {
  static const bool done = [] {
    RegisterClass(TFuzzWidget::ClassInfo());
    RegisterClass(TFuzzForm::ClassInfo());
    return true;
  }();
  (void)done;
}

// The two conversions of the forms, string to string.
inline std::string ToText(const std::string& Binary) {
  TStringStream in(Binary);
  TStringStream out;
  ObjectBinaryToText(in, out);
  return out.DataString();
}

// The reverse conversion. A malformed text raises out of ObjectTextToBinary to the caller.
inline std::string ToBinary(const std::string& Text) {
  TStringStream in(Text);
  TStringStream out;
  ObjectTextToBinary(in, out);
  return out.DataString();
}

}  // namespace vyr::fuzz
