// The library's side of the form-streaming cross-check (scripts/check-forms-crosscheck.sh), with
// the command line of the Free Pascal program forms_fpc.pas:
//   t2b IN OUT   ObjectTextToBinary
//   b2t IN OUT   ObjectBinaryToText
//   write OUT    a form of two TCrossWidget components, written with WriteComponent
//   read IN      reads such a form with ReadComponent and prints every property, one a line
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/typinfo.h"

namespace vyr {
namespace {

// The TypeInfo overloads are chosen by argument type; each builds its description once in a
// function-local static, with the names in enumerator order.
enum TTestShape { shNone, shCircle, shSquare, shTriangle };
const TTypeInfo& TypeInfo(TTestShape) {
  static const TTypeInfo t = EnumTypeInfo("TTestShape", {"shNone", "shCircle", "shSquare", "shTriangle"});
  return t;
}
// Keeps the set as a bit mask, bit n for shape n, so {shNone, shSquare} is 0b101.
class TTestShapes {
 public:
  TTestShapes() = default;
  TTestShapes(std::initializer_list<TTestShape> S) {
    for (TTestShape s : S) Include(s);
  }
  bool Contains(TTestShape S) const { return (FBits >> S) & 1u; }
  void Include(TTestShape S) { FBits |= 1u << S; }

 private:
  unsigned FBits = 0;
};
const TTypeInfo& TypeInfo(TTestShapes) {
  // TypeInfo(shNone) serves only to select the enum overload, whose description the set type is
  // built on.
  static const TTypeInfo t = SetTypeInfo("TTestShapes", TypeInfo(shNone));
  return t;
}

// The same published properties as TCrossWidget in forms_fpc.pas.
class TCrossWidget : public TComponent {
  VYR_PUBLISHED
 public:
  static TComponentClass ClassInfo() { return ClassRecord<TCrossWidget>("TCrossWidget"); }
  explicit TCrossWidget(TComponent* AOwner) : TComponent(AOwner) {}
  Integer Count = 0;
  Boolean Enabled = true;
  Char Separator = '.';
  TTestShape Shape = shNone;
  TTestShapes Shapes;
  Double Scale = 0;
  std::string Caption;
  Int64 Big = 0;
  Byte Level = 0;
  TNotifyEvent OnChange;
};

// Only the properties given a Default here carry one, and each such default equals that field's
// initialiser in TCrossWidget.
const TPublishedClass& TCrossWidget::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TCrossWidget, TComponent>({
      Property("Count", &TCrossWidget::Count),
      Property("Enabled", &TCrossWidget::Enabled).Default(true),
      Property("Separator", &TCrossWidget::Separator).Default('.'),
      Property("Shape", &TCrossWidget::Shape).Default(shNone),
      Property("Shapes", &TCrossWidget::Shapes).Default(TTestShapes{}),
      Property("Scale", &TCrossWidget::Scale),
      Property("Caption", &TCrossWidget::Caption),
      Property("Big", &TCrossWidget::Big),
      Property("Level", &TCrossWidget::Level).Default(0),
      Property("OnChange", &TCrossWidget::OnChange),
  });
  return Info;
}

class TCrossForm : public TComponent {
  VYR_PUBLISHED
 public:
  explicit TCrossForm(TComponent* AOwner) : TComponent(AOwner) {}
  void WidgetChanged(TObject*) {}
};

// The form publishes no properties, only WidgetChanged, the method name that A's OnChange is given
// when the form is written.
const TPublishedClass& TCrossForm::PublishedInfo() {
  static const TPublishedClass Info =
      PublishClass<TCrossForm, TComponent>({}, {Method("WidgetChanged", &TCrossForm::WidgetChanged)});
  return Info;
}

// Gives two uppercase hex digits per byte, high nibble first, so "\r\n" prints as 0D0A and any
// byte survives line-based output.
std::string Hex(const std::string& S) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : S) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Prints every property in a form that the two programs can compare exactly: the set as its
// ordinals (0,2 for {shNone, shSquare}), Separator as its byte value (';' is 59) and Scale as the
// 16 hex digits of its bit pattern (2.5 is 4004000000000000).
void Print(const TCrossWidget& W) {
  const std::string n = W.Name();
  static const char* shapes[] = {"shNone", "shCircle", "shSquare", "shTriangle"};
  std::string set;
  for (int s = shNone; s <= shTriangle; ++s)
    if (W.Shapes.Contains(static_cast<TTestShape>(s))) set += (set.empty() ? "" : ",") + std::to_string(s);
  std::uint64_t bits;
  std::memcpy(&bits, &W.Scale, 8);
  char scale[17];
  std::snprintf(scale, sizeof scale, "%016llX", static_cast<unsigned long long>(bits));
  // The method name is looked up only when OnChange is assigned; an unassigned handler prints
  // empty.
  const std::string method = W.OnChange ? GetMethodProp(W, "OnChange").Name : "";
  std::cout << n << ".Count=" << W.Count << "\n"
            << n << ".Enabled=" << (W.Enabled ? "True" : "False") << "\n"
            << n << ".Separator=" << static_cast<int>(static_cast<unsigned char>(W.Separator)) << "\n"
            << n << ".Shape=" << shapes[W.Shape] << "\n"
            << n << ".Shapes=" << set << "\n"
            << n << ".Scale=" << scale << "\n"
            << n << ".Caption=" << Hex(W.Caption) << "\n"
            << n << ".Big=" << W.Big << "\n"
            << n << ".Level=" << static_cast<int>(W.Level) << "\n"
            << n << ".OnChange=" << method << "\n";
}

int Run(int argc, char** argv) {
  RegisterClass(TCrossWidget::ClassInfo());
  const std::string cmd = argc > 1 ? argv[1] : "";
  // A conversion needs both paths; any other argument count falls through to the usage line.
  if ((cmd == "t2b" || cmd == "b2t") && argc == 4) {
    TFileStream in(argv[2], fmOpenRead);
    TFileStream out(argv[3], fmCreate);
    if (cmd == "t2b") ObjectTextToBinary(in, out);
    else ObjectBinaryToText(in, out);
    // Flushes the buffered output before returning.
    out.FlushBuffer();
    return 0;
  }
  if (cmd == "write" && argc == 3) {
    TCrossForm form(nullptr);
    form.SetName("CrossForm");
    // Widgets are created with the form as owner and are not deleted here.
    auto* a = new TCrossWidget(&form);
    a->SetName("A");
    a->SetTag(-7);
    // The values sit away from the defaults and across ranges: a negative tag, a count above 255,
    // a caption holding a quote and CR LF, Big = 5 << 32 = 21474836480 beyond 32 bits, and Level
    // 200 beyond a signed byte.
    a->Count = 300;
    a->Enabled = false;
    a->Separator = ';';
    a->Shape = shTriangle;
    a->Shapes = {shNone, shSquare};
    a->Scale = 2.5;
    a->Caption = "It's\r\nhere";
    a->Big = Int64(5) << 32;
    a->Level = 200;
    a->OnChange = NamedMethod("WidgetChanged", &form, &TCrossForm::WidgetChanged);
    auto* b = new TCrossWidget(&form);
    // B keeps every default except Big, so the written form also holds a mostly default component.
    b->SetName("B");
    b->Big = 1;
    TFileStream out(argv[2], fmCreate);
    out.WriteComponent(&form);
    out.FlushBuffer();
    return 0;
  }
  if (cmd == "read" && argc == 3) {
    TCrossForm form(nullptr);
    TFileStream in(argv[2], fmOpenRead);
    in.ReadComponent(&form);
    std::cout << "Root=" << form.Name() << "\n";
    // dynamic_cast to a reference throws std::bad_cast for any component that is not a
    // TCrossWidget, and main reports that with exit code 1.
    for (Integer i = 0; i < form.ComponentCount(); ++i) Print(dynamic_cast<const TCrossWidget&>(*form.Components(i)));
    return 0;
  }
  // Unknown commands and wrong argument counts end here with exit code 2.
  std::cerr << "usage: vyr_forms_crosscheck t2b|b2t IN OUT | write OUT | read IN\n";
  return 2;
}

}  // namespace
}  // namespace vyr

int main(int argc, char** argv) {
  // Any std::exception from streaming or reading is printed to stderr and turns into exit code 1.
  try {
    return vyr::Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
