// Form streaming: a small form file configures several components (a palette, a matcher, a
// string table's dimensions, the cross-hair of a chart-like component); they are created by
// class name, print their settings, and the form is written back in both forms.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "showcase.h"
#include "vyrkestrum/VYR_dstruct.h"
#include "vyrkestrum/VYR_stringl.h"
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/VYR_vyrcolors.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/typinfo.h"

using namespace vyr;

namespace {

// A chart-like component of the application: it holds a cross-hair, stored as dotted names.
class TChart : public TComponent {
  VYR_PUBLISHED
 public:
  static TComponentClass ClassInfo() { return ClassRecord<TChart>("TChart"); }
  explicit TChart(TComponent* AOwner) : TComponent(AOwner) {}
  TCrossHair CrossHair;
};

const TPublishedClass& TChart::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TChart, TComponent>({Property("CrossHair", &TChart::CrossHair)});
  return Info;
}

// The application's form: its published method is what OnChange events name.
class TSettingsForm : public TComponent {
  VYR_PUBLISHED
 public:
  static TComponentClass ClassInfo() { return ClassRecord<TSettingsForm>("TSettingsForm"); }
  explicit TSettingsForm(TComponent* AOwner) : TComponent(AOwner) {}
  void PaletteChanged(TObject* Sender) {
    std::printf("  PaletteChanged: %s now has %d colours\n", dynamic_cast<TComponent*>(Sender)->Name().c_str(),
                dynamic_cast<TColorArray*>(Sender)->Size());
  }
};

const TPublishedClass& TSettingsForm::PublishedInfo() {
  static const TPublishedClass Info =
      PublishClass<TSettingsForm, TComponent>({}, {Method("PaletteChanged", &TSettingsForm::PaletteChanged)});
  return Info;
}

const char* const kForm =
    "object Settings: TSettingsForm\r\n"
    "  object Palette: TColorArray\r\n"
    "    OnChange = PaletteChanged\r\n"
    "    Size = 64\r\n"
    "  end\r\n"
    "  object Finder: TGrep\r\n"
    "    RegExp = 'colou?r'\r\n"
    "    IgnoreCase = True\r\n"
    "  end\r\n"
    "  object Table: TStringArray\r\n"
    "    NrOfColumns = 4\r\n"
    "    NrOfRows = 250\r\n"
    "  end\r\n"
    "  object Chart: TChart\r\n"
    "    CrossHair.PosX = 12.5\r\n"
    "    CrossHair.Color = clRed\r\n"
    "    CrossHair.Mode = chBoth\r\n"
    "    CrossHair.Layer = 2\r\n"
    "  end\r\n"
    "end\r\n";

}  // namespace

void ShowForms(ShowcaseOutput& Out) {
  Heading("Form streaming");
  RegisterClasses({TSettingsForm::ClassInfo(), TColorArray::ClassInfo(), TGrep::ClassInfo(),
                   TStringArray::ClassInfo(), TChart::ClassInfo()});
  std::printf("  reading a form file of %d lines\n", static_cast<int>(std::count(kForm, kForm + std::strlen(kForm), '\n')));
  TStringStream text(kForm);
  TMemoryStream binary;
  ObjectTextToBinary(text, binary);
  binary.SetPosition(0);
  std::unique_ptr<TComponent> form(binary.ReadComponent(nullptr));
  // Each component's settings as the form sets them: value names, colour names, bound events.
  auto show = [](const TPersistent& Obj, const TPropInfo& P, const std::string& Label) {
    std::string ident;
    std::string value = VarToStr(GetPropValue(Obj, P.Name()));
    if (P.Kind() == tkMethod && VarIsNull(GetPropValue(Obj, P.Name()))) return;  // no handler
    if (P.Kind() == tkInteger && IntToIdent(P.PropType(), GetOrdProp(Obj, P.Name()), ident)) value = ident;
    std::printf("    %s = %s\n", Label.c_str(), ForTerminal(value).c_str());
  };
  for (Integer i = 0; i < form->ComponentCount(); ++i) {
    const TComponent& c = *form->Components(i);
    std::printf("  %s: %s\n", c.Name().c_str(), c.ClassName().c_str());
    for (const TPropInfo* p : GetPropList(c)) {
      if (p->Name() == "Name" || p->Name() == "Tag") continue;
      if (p->Kind() != tkClass) {
        show(c, *p, p->Name());
        continue;
      }
      const TPersistent* held = GetObjectProp(c, p->Name());
      for (const TPropInfo* q : GetPropList(*held)) show(*held, *q, p->Name() + "." + q->Name());
    }
  }
  auto* grep = dynamic_cast<TGrep*>(form->Components(1));
  Integer pos = 0;
  const bool found = grep->MatchString("Pick a COLOR", pos);
  std::printf("  the matcher finds \"COLOR\" in \"Pick a COLOR\": %s, at %d to %d\n", found ? "yes" : "no",
              grep->MatchPos(), grep->MatchEnd());

  // Written back: the binary form as a resource file, the text form as a text file.
  WriteComponentResFile(Out.Wrote("settings.res"), form.get());
  TMemoryStream again;
  again.WriteComponent(form.get());
  again.SetPosition(0);
  TFileStream dfm(Out.Wrote("settings.txt"), fmCreate);
  ObjectBinaryToText(again, dfm);
  std::printf("  written back: settings.res (binary, %lld bytes) and settings.txt\n",
              static_cast<long long>(again.Size()));
}
