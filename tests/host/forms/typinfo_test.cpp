/*
 * Exercises the published-property type information over the fixture classes. GetPropList gives
 * each class's properties, and GetPropInfo and the free helpers answer questions about kind,
 * default and stored rules. GetPropValue and SetPropValue turn every kind into and out of a
 * Variant; names match without regard to case and may run through class-typed properties as dotted
 * paths. Writes go through the classes' setters, and a bad value raises EPropertyError and leaves
 * the object as it was. Event properties bind by name to published methods of the owning form, and
 * the enum, set and identifier helpers convert between ordinals, masks and names.
 */
#include <gtest/gtest.h>

#include "host/forms/form_test_classes.h"
#include "vyrkestrum/host/typinfo.h"

namespace vyr::test {
namespace {

// Reduces a property list to its names so that order and content compare in one vector equality;
// each entry is dereferenced, so the list must hold no nulls.
std::vector<std::string> Names(const TPropList& L) {
  std::vector<std::string> out;
  for (const TPropInfo* p : L) out.push_back(p->Name());
  return out;
}

TEST(TypInfoTest, PropListComesInDeclarationOrderAncestorsFirst) {
  TTestWidget w(nullptr);
  // The list includes the read-only Hidden and both event properties, so read-only and
  // method-typed properties are still published.
  EXPECT_EQ(Names(GetPropList(w)),
            (std::vector<std::string>{"Name", "Tag", "Count", "Enabled", "Separator", "Shape", "Shapes", "Scale",
                                      "Small", "Caption", "Big", "Level", "Color", "Pen", "Hidden", "OnChange",
                                      "OnValue"}));
  // A descendant's redeclared property keeps the ancestor's place; a new one comes last.
  TTestGadget g(nullptr);
  const TPropList gl = GetPropList(g);
  // 18 is the widget's 17 plus Note: redeclaring Count adds no second entry.
  EXPECT_EQ(gl.size(), 18u);
  EXPECT_EQ(gl[2]->Name(), "Count");
  // The gadget's redeclaration supplies its own default, 5, in the ancestor's slot.
  EXPECT_EQ(gl[2]->Default(), 5);
  EXPECT_EQ(gl.back()->Name(), "Note");
  // TPersistent publishes nothing; TComponent Name and Tag.
  TTestPen pen;
  EXPECT_EQ(Names(GetPropList(pen)), (std::vector<std::string>{"Width", "Ratio", "OnChange"}));
  TComponent c(nullptr);
  EXPECT_EQ(Names(GetPropList(c)), (std::vector<std::string>{"Name", "Tag"}));
}

TEST(TypInfoTest, KindsDefaultsAndStoredRules) {
  TTestGadget g(nullptr);
  // One row per property: the expected kind, the default (NoDefault where none is declared), and
  // whether a freshly built gadget stores it.
  struct Case {
    const char* Name;
    TTypeKind Kind;
    Int64 Default;
    bool Stored;
  } cases[] = {
      {"Name", tkLString, NoDefault, false}, {"Tag", tkInteger, 0, true},        {"Enabled", tkEnumeration, 1, true},
      {"Separator", tkChar, '.', true},      {"Shape", tkEnumeration, 0, true}, {"Shapes", tkSet, 0, true},
      {"Scale", tkFloat, NoDefault, true},   {"Caption", tkLString, NoDefault, true},
      {"Big", tkInt64, NoDefault, true},     {"Color", tkInteger, 0, true},     {"Pen", tkClass, NoDefault, true},
      {"OnChange", tkMethod, NoDefault, true}, {"Note", tkLString, NoDefault, true},
  };
  // Each row is checked three ways, through GetPropInfo, IsStoredProp and the free PropType, which
  // must agree with the info's Kind; SCOPED_TRACE names the failing row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPropInfo* p = GetPropInfo(g, c.Name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Kind(), c.Kind);
    EXPECT_EQ(p->Default(), c.Default);
    EXPECT_EQ(IsStoredProp(g, c.Name), c.Stored);
    EXPECT_EQ(PropType(g, c.Name), c.Kind);
  }
  // PropType().Name is the declared type's name, so Enabled's enumeration reports Boolean.
  EXPECT_EQ(GetPropInfo(g, "Pen")->PropType().Name, "TTestPen");
  EXPECT_EQ(GetPropInfo(g, "Shape")->PropType().Name, "TTestShape");
  EXPECT_EQ(GetPropInfo(g, "Enabled")->PropType().Name, "Boolean");
  // Hidden is listed and readable but has no writer.
  EXPECT_FALSE(GetPropInfo(g, "Hidden")->Writable());
  // Note's stored rule depends on the object's state: it is stored on a fresh gadget, as its table
  // row shows, but not once it holds this value.
  g.SetNote("secret");
  EXPECT_FALSE(IsStoredProp(g, "Note"));
  // Unlike IsPublishedProp, an unknown name here throws instead of answering false.
  EXPECT_THROW(IsStoredProp(g, "Nothing"), EPropertyError);
}

TEST(TypInfoTest, NamesAreFoundWithoutRegardToCaseAndThroughHeldObjects) {
  TTestWidget w(nullptr);
  EXPECT_TRUE(IsPublishedProp(w, "count"));
  // Each segment of a dotted path matches without regard to case, descending through the
  // class-typed Pen.
  EXPECT_TRUE(IsPublishedProp(w, "PEN.width"));
  EXPECT_FALSE(IsPublishedProp(w, "Memo"));
  EXPECT_FALSE(IsPublishedProp(w, "Pen.Nothing"));
  // Count is an integer, so the path cannot continue; the answer is false, not an exception.
  EXPECT_FALSE(IsPublishedProp(w, "Count.Width"));  // not an object
  EXPECT_FALSE(IsPublishedProp(w, ""));
}

TEST(TypInfoTest, GetPropValueGivesEachKindItsVariantForm) {
  TTestWidget w(nullptr);
  w.SetName("W1");
  w.SetCount(42);
  w.SetShape(shSquare);
  w.SetShapes({shCircle, shTriangle});
  w.SetScale(2.5);
  w.SetSmall(0.5f);
  w.SetCaption("Hello");
  w.SetBig(Int64(1) << 40);
  w.SetLevel(200);
  w.SetColor(0xFF00000F);
  w.Pen().SetWidth(3);

  // The Variant type follows the property's kind and range: Integer, Boolean, Double, Single,
  // Int64, Byte and LongWord in the checks below.
  EXPECT_EQ(VarType(GetPropValue(w, "Count")), varInteger);
  EXPECT_EQ(static_cast<Integer>(GetPropValue(w, "Count")), 42);
  EXPECT_EQ(VarType(GetPropValue(w, "Enabled")), varBoolean);
  EXPECT_TRUE(static_cast<Boolean>(GetPropValue(w, "Enabled")));
  // A char comes back as a one-character string.
  EXPECT_EQ(static_cast<std::string>(GetPropValue(w, "Separator")), ".");
  EXPECT_EQ(static_cast<std::string>(GetPropValue(w, "Shape")), "shSquare");
  // Passing false asks for the ordinal instead of the name; shSquare is 2 in the order shNone 0,
  // shCircle 1, shSquare 2, shTriangle 3.
  EXPECT_EQ(static_cast<Integer>(GetPropValue(w, "Shape", false)), 2);
  // By default a set reads as names in ordinal order, comma-separated and without brackets.
  EXPECT_EQ(static_cast<std::string>(GetPropValue(w, "Shapes")), "shCircle,shTriangle");
  // As an ordinal a set is a bit mask with bit n for ordinal n: shCircle (1) and shTriangle (3)
  // give 0b1010.
  EXPECT_EQ(static_cast<Integer>(GetPropValue(w, "Shapes", false)), 0b1010);
  EXPECT_EQ(VarType(GetPropValue(w, "Scale")), varDouble);
  EXPECT_EQ(static_cast<Double>(GetPropValue(w, "Scale")), 2.5);
  EXPECT_EQ(VarType(GetPropValue(w, "Small")), varSingle);
  EXPECT_EQ(static_cast<std::string>(GetPropValue(w, "Caption")), "Hello");
  EXPECT_EQ(VarType(GetPropValue(w, "Big")), varInt64);
  EXPECT_EQ(static_cast<Int64>(GetPropValue(w, "Big")), Int64(1) << 40);
  EXPECT_EQ(VarType(GetPropValue(w, "Level")), varByte);
  EXPECT_EQ(VarType(GetPropValue(w, "Color")), varLongWord);
  // Color is an unsigned 32-bit value, so it keeps its high byte; it is read as Int64 because
  // 0xFF00000F does not fit a signed Integer.
  EXPECT_EQ(static_cast<Int64>(GetPropValue(w, "Color")), Int64(0xFF00000F));
  EXPECT_EQ(static_cast<Integer>(GetPropValue(w, "Pen.Width")), 3);
  EXPECT_EQ(static_cast<std::string>(GetPropValue(w, "Name")), "W1");
  // An unassigned event reads as Null, not as an empty string.
  EXPECT_TRUE(VarIsNull(GetPropValue(w, "OnChange")));
  // A class-typed property has no Variant form and throws, and so does an unknown name.
  EXPECT_THROW(GetPropValue(w, "Pen"), EPropertyError);
  EXPECT_THROW(GetPropValue(w, "Memo"), EPropertyError);
}

TEST(TypInfoTest, SetPropValueRunsTheSettersAndChecksTheValues) {
  TTestWidget w(nullptr);
  SetPropValue(w, "Count", 5000);  // through SetCount, which clamps
  // 1000 shows the value went through the setter, not straight into the field.
  EXPECT_EQ(w.Count(), 1000);
  // Strings are converted to the property's kind: "12" becomes an integer and "True" a Boolean.
  SetPropValue(w, "Count", "12");
  EXPECT_EQ(w.Count(), 12);
  SetPropValue(w, "Enabled", false);
  EXPECT_FALSE(w.Enabled());
  SetPropValue(w, "Enabled", "True");
  EXPECT_TRUE(w.Enabled());
  SetPropValue(w, "Separator", ";");
  EXPECT_EQ(w.Separator(), ';');
  // Enum names match without regard to case, and an integer is taken as the ordinal, so 3 is
  // shTriangle.
  SetPropValue(w, "Shape", "SHCIRCLE");
  EXPECT_EQ(w.Shape(), shCircle);
  SetPropValue(w, "Shape", 3);
  EXPECT_EQ(w.Shape(), shTriangle);
  // Set strings may carry brackets and spaces, and a single bare name is a one-element set.
  SetPropValue(w, "Shapes", "[shNone, shSquare]");
  EXPECT_EQ(w.Shapes(), (TTestShapes{shNone, shSquare}));
  SetPropValue(w, "Shapes", "shCircle");
  EXPECT_EQ(w.Shapes(), (TTestShapes{shCircle}));
  SetPropValue(w, "Scale", 1.25);
  EXPECT_EQ(w.Scale(), 1.25);
  SetPropValue(w, "Caption", "Text");
  EXPECT_EQ(w.Caption(), "Text");
  SetPropValue(w, "Big", Int64(-5));
  EXPECT_EQ(w.Big(), -5);
  SetPropValue(w, "Color", "tcBlue");
  EXPECT_EQ(w.Color(), 0xFF0000u);
  // -16777201 is 0xFF00000F minus 2^32, so a negative Integer is taken as the bit pattern of the
  // unsigned colour.
  SetPropValue(w, "Color", -16777201);  // the 32-bit pattern of a system colour
  EXPECT_EQ(w.Color(), 0xFF00000Fu);
  SetPropValue(w, "Pen.Width", 9);
  EXPECT_EQ(w.Pen().Width(), 9);
  // The pen's SetCount counts setter calls: the dotted path reached the pen's setter exactly once.
  EXPECT_EQ(w.Pen().SetCount, 1);

  // Each value is out of reach for its property: an unknown enum name, ordinal 4 past shTriangle,
  // 256 and -1 outside Level's byte range, two characters for a char, text after a number, 2^33
  // beyond 32 bits, a read-only, class-typed or unknown property, and a path through a string.
  struct Bad {
    const char* Prop;
    Variant Value;
  } bad[] = {{"Shape", "shHexagon"}, {"Shape", 4},      {"Shapes", "[shHexagon]"}, {"Level", 256},
             {"Level", -1},          {"Separator", "ab"}, {"Count", "12x"},        {"Count", Int64(1) << 33},
             {"Hidden", 1},          {"Pen", 1},        {"Nothing", 1},            {"Caption.X", 1}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.Prop);
    EXPECT_THROW(SetPropValue(w, b.Prop, b.Value), EPropertyError);
  }
  // Shape still holds shTriangle from the ordinal write and Level its initial 0, so no failed
  // write changed the object.
  EXPECT_EQ(w.Shape(), shTriangle);  // unchanged by the failures
  EXPECT_EQ(w.Level(), 0);
}

TEST(TypInfoTest, EventsBindToTheRootsPublishedMethodsByName) {
  TTestForm form(nullptr);
  // The form is the owner, and the by-name lookup finds WidgetChanged and ValueSeen on it.
  auto* w = new TTestWidget(&form);
  // Binding a name builds a callable handler that runs the form's method, which records the call
  // count and the sender.
  SetPropValue(*w, "OnChange", "WidgetChanged");
  ASSERT_TRUE(w->OnChange);
  w->OnChange(w);
  EXPECT_EQ(form.Changes, 1);
  EXPECT_EQ(form.LastSender, w);
  // Reading back gives the bound method's name, through both GetPropValue and GetMethodProp.
  EXPECT_EQ(static_cast<std::string>(GetPropValue(*w, "OnChange")), "WidgetChanged");
  EXPECT_EQ(GetMethodProp(*w, "OnChange").Name, "WidgetChanged");

  // A method of another signature does not fit; an unknown one is not found.
  EXPECT_THROW(SetPropValue(*w, "OnChange", "ValueSeen"), EPropertyError);
  EXPECT_THROW(SetPropValue(*w, "OnChange", "Nothing"), EPropertyError);
  SetPropValue(*w, "OnValue", "ValueSeen");
  w->OnValue(w, 17);
  EXPECT_EQ(form.LastValue, 17);

  // Null clears; a handler assigned in code has no name.
  SetPropValue(*w, "OnChange", Null());
  EXPECT_FALSE(w->OnChange);
  // A handler assigned directly, without a name, reads back as an empty string.
  w->OnChange = [](TObject*) {};
  EXPECT_EQ(static_cast<std::string>(GetPropValue(*w, "OnChange")), "");
  // NamedMethod attaches the name it is given, and GetPropValue reports that name even though the
  // method is WidgetChanged.
  w->OnChange = NamedMethod("Other", &form, &TTestForm::WidgetChanged);
  EXPECT_EQ(static_cast<std::string>(GetPropValue(*w, "OnChange")), "Other");
  // A null sender still reaches the form, taking Changes to 2.
  w->OnChange(nullptr);
  EXPECT_EQ(form.Changes, 2);
}

TEST(TypInfoTest, TypedAccessorsCheckTheKind) {
  TTestWidget w(nullptr);
  // SetOrdProp accepts an enumeration by ordinal: 2 is shSquare.
  SetOrdProp(w, "Shape", 2);
  EXPECT_EQ(GetEnumProp(w, "Shape"), "shSquare");
  SetEnumProp(w, "Shape", "shCircle");
  EXPECT_EQ(GetOrdProp(w, "Shape"), 1);
  SetSetProp(w, "Shapes", "shSquare,shCircle");
  // With brackets requested, the names come in ordinal order, shCircle (1) before shSquare (2),
  // whatever order they were given in.
  EXPECT_EQ(GetSetProp(w, "Shapes", true), "[shCircle,shSquare]");
  SetFloatProp(w, "Scale", 0.125);
  EXPECT_EQ(GetFloatProp(w, "Scale"), 0.125);
  SetStrProp(w, "Caption", "x");
  EXPECT_EQ(GetStrProp(w, "Caption"), "x");
  EXPECT_EQ(GetObjectProp(w, "Pen"), &w.Pen());
  // Each typed accessor checks the property's kind: a string is not a float and a float takes no
  // string; an unknown enum name and a read-only target also throw.
  EXPECT_THROW(GetFloatProp(w, "Caption"), EPropertyError);
  EXPECT_THROW(SetStrProp(w, "Scale", "1"), EPropertyError);
  EXPECT_THROW(SetEnumProp(w, "Shape", "x"), EPropertyError);
  EXPECT_THROW(SetOrdProp(w, "Hidden", 1), EPropertyError);
}

TEST(TypInfoTest, ValueNameHelpers) {
  const TTypeInfo& shape = TypeInfo(shNone);
  EXPECT_EQ(GetEnumName(shape, 3), "shTriangle");
  // An ordinal past the last name gives an empty string, and an unknown name gives -1, rather than
  // throwing.
  EXPECT_EQ(GetEnumName(shape, 4), "");
  EXPECT_EQ(GetEnumValue(shape, "shsquare"), 2);
  EXPECT_EQ(GetEnumValue(shape, "x"), -1);
  const TTypeInfo& shapes = TypeInfo(TTestShapes{});
  // 0b1001 sets bits 0 and 3, which are shNone and shTriangle.
  EXPECT_EQ(SetToString(shapes, 0b1001), "shNone,shTriangle");
  EXPECT_EQ(SetToString(shapes, 0, true), "[]");
  // Spaces around brackets and names are skipped: shCircle (bit 1) and shNone (bit 0) give 0b11;
  // an empty string is the empty set.
  EXPECT_EQ(StringToSet(shapes, " [ shCircle , shNone ] "), 0b11);
  EXPECT_EQ(StringToSet(shapes, ""), 0);
  // An unclosed bracket, or an empty element between commas, is an error.
  EXPECT_THROW(StringToSet(shapes, "[shCircle"), EPropertyError);
  EXPECT_THROW(StringToSet(shapes, "shCircle,,shNone"), EPropertyError);
  std::string ident;
  // IntToIdent and IdentToInt use the colour type's table of named values: 0xFF has the name
  // tcRed, 1 has none and gives false, and names match without regard to case.
  EXPECT_TRUE(IntToIdent(TestColorType(), 0xFF, ident));
  EXPECT_EQ(ident, "tcRed");
  EXPECT_FALSE(IntToIdent(TestColorType(), 1, ident));
  Int64 v = 0;
  EXPECT_TRUE(IdentToInt(TestColorType(), "TCBLUE", v));
  EXPECT_EQ(v, 0xFF0000);
}

}  // namespace
}  // namespace vyr::test
