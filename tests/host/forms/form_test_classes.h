// Small classes that publish one property of every kind, for the form-streaming tests.
#pragma once
#include <memory>
#include <string>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/published.h"

namespace vyr::test {

enum TTestShape { shNone, shCircle, shSquare, shTriangle };
// Found by argument type, so the library can get the names from a TTestShape value. The names are
// listed in enumerator order, so each name's index equals its value.
inline const TTypeInfo& TypeInfo(TTestShape) {
  static const TTypeInfo t = EnumTypeInfo("TTestShape", {"shNone", "shCircle", "shSquare", "shTriangle"});
  return t;
}

// A set of shapes, as the library's set classes are made.
class TTestShapes {
 public:
  constexpr TTestShapes() = default;
  // Each listed shape sets its bit, so {shNone, shSquare} gives FBits binary 101, that is 5. A
  // duplicate sets the same bit again and changes nothing.
  constexpr TTestShapes(std::initializer_list<TTestShape> S) {
    for (TTestShape s : S) Include(s);
  }
  // Shifts the bit for S down to bit 0; the four enumerators, 0 to 3, all fit within unsigned.
  constexpr bool Contains(TTestShape S) const { return (FBits >> S) & 1u; }
  constexpr void Include(TTestShape S) { FBits |= 1u << S; }
  // Defaulted, so two sets are equal exactly when their bit masks are; ExpectSame compares Shapes
  // through it.
  friend constexpr bool operator==(TTestShapes, TTestShapes) = default;

 private:
  unsigned FBits = 0;
};
inline const TTypeInfo& TypeInfo(TTestShapes) {
  // The element type comes from the TTestShape overload; shNone is passed only to select that
  // overload.
  static const TTypeInfo t = SetTypeInfo("TTestShapes", TypeInfo(shNone));
  return t;
}

// A colour-like integer type whose values have names.
inline const TTypeInfo& TestColorType() {
  // Only the two listed values have names: the tests expect 0xFF0000 to be written as tcBlue and
  // tcGreen to be refused on reading.
  static const TTypeInfo t = IdentTypeInfo("TTestColor", {{0x0000FF, "tcRed"}, {0xFF0000, "tcBlue"}}, otULong);
  return t;
}

// A settings object held by a component (written as dotted names).
class TTestPen : public TPersistent {
  VYR_PUBLISHED
 public:
  Integer Width() const { return FWidth; }
  // Counts every call in SetCount, so a test can show that the reader went through this setter
  // once for each written value.
  void SetWidth(Integer V) {
    FWidth = V;
    ++SetCount;
  }
  Double Ratio() const { return FRatio; }
  void SetRatio(Double V) { FRatio = V; }
  TNotifyEvent OnChange;
  Integer SetCount = 0;

 private:
  Integer FWidth = 1;
  Double FRatio = 0;
};

class TTestWidget : public TComponent {
  VYR_PUBLISHED
 public:
  static TComponentClass ClassInfo() { return ClassRecord<TTestWidget>("TTestWidget"); }
  explicit TTestWidget(TComponent* AOwner) : TComponent(AOwner) {}

  Integer Count() const { return FCount; }
  // Clamps to 0..1000, as the library's setters do with their limits.
  void SetCount(Integer V) { FCount = V < 0 ? 0 : V > 1000 ? 1000 : V; }
  Boolean Enabled() const { return FEnabled; }
  void SetEnabled(Boolean V) { FEnabled = V; }
  Char Separator() const { return FSeparator; }
  void SetSeparator(Char V) { FSeparator = V; }
  TTestShape Shape() const { return FShape; }
  void SetShape(TTestShape V) { FShape = V; }
  TTestShapes Shapes() const { return FShapes; }
  void SetShapes(TTestShapes V) { FShapes = V; }
  Double Scale() const { return FScale; }
  void SetScale(Double V) { FScale = V; }
  Single Small() const { return FSmall; }
  void SetSmall(Single V) { FSmall = V; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V) { FCaption = V; }
  Int64 Big() const { return FBig; }
  void SetBig(Int64 V) { FBig = V; }
  Byte Level() const { return FLevel; }
  void SetLevel(Byte V) { FLevel = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  // Both overloads return the embedded FPen, which lives and dies with the widget.
  TTestPen& Pen() { return FPen; }
  const TTestPen& Pen() const { return FPen; }
  Integer Hidden() const { return 7; }  // published read-only

  TNotifyEvent OnChange;
  // Unlike OnChange, this event also takes a value. It is written only when it holds a named
  // method.
  std::function<void(TObject* Sender, Integer Value)> OnValue;
  std::string Memo;  // not published

 private:
  Integer FCount = 0;
  Boolean FEnabled = true;
  Char FSeparator = '.';
  TTestShape FShape = shNone;
  TTestShapes FShapes;
  Double FScale = 0;
  Single FSmall = 0;
  std::string FCaption;
  Int64 FBig = 0;
  Byte FLevel = 0;
  TColor FColor = 0;
  TTestPen FPen;
};

// A descendant adding one property and a stored rule.
class TTestGadget : public TTestWidget {
  VYR_PUBLISHED
 public:
  static TComponentClass ClassInfo() { return ClassRecord<TTestGadget>("TTestGadget"); }
  // Sets Count to 5 to match the Default(5) in the gadget's table, so a gadget read from a form
  // that leaves out Count still ends with 5.
  explicit TTestGadget(TComponent* AOwner) : TTestWidget(AOwner) { SetCount(5); }
  const std::string& Note() const { return FNote; }
  void SetNote(const std::string& V) { FNote = V; }
  // When this is false the writer leaves Note out, so the value "secret" is never written.
  bool NoteStored() const { return FNote != "secret"; }
  Integer Loads = 0;

 protected:
  // The tests count the calls after reading to check that each read gadget gets exactly one.
  void Loaded() override { ++Loads; }

 private:
  std::string FNote;
};

// A form: a root with published methods that events bind to.
class TTestForm : public TComponent {
  VYR_PUBLISHED
 public:
  static TComponentClass ClassInfo() { return ClassRecord<TTestForm>("TTestForm"); }
  explicit TTestForm(TComponent* AOwner) : TComponent(AOwner) {}
  // Events bound by name land here; the tests read Changes and LastSender to see which root's
  // method ran.
  void WidgetChanged(TObject* Sender) {
    ++Changes;
    LastSender = Sender;
  }
  // Target for OnValue; only the value is kept.
  void ValueSeen(TObject*, Integer V) { LastValue = V; }
  Integer Changes = 0;
  Integer LastValue = 0;
  TObject* LastSender = nullptr;
};

// Registers the test classes once.
void RegisterTestClasses();

}  // namespace vyr::test
