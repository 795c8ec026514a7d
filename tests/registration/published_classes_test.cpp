// Every component class of the library through both forms: one table gives each published
// property a value other than its default; a form holding one component of each class is
// written, read back (the components created by class name, the events bound to the form's
// methods by name), and compared property by property, in the binary and in the text form.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_dstruct.h"
#include "vyrkestrum/VYR_filesys.h"
#include "vyrkestrum/VYR_htmlsupport.h"
#include "vyrkestrum/VYR_stringl.h"
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/VYR_vyrcolors.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/typinfo.h"

namespace vyr {
namespace {

// A chart-like component holding the library's settings objects and the host's drawing objects,
// which stream as dotted names.
class TChartHolder : public TComponent {
  VYR_PUBLISHED
 public:
  // This string is the class name written into the stream and looked up by GetClass, so it must
  // match the name the class is registered under in SetUp.
  static TComponentClass ClassInfo() { return ClassRecord<TChartHolder>("TChartHolder"); }
  // MakeForm passes the form as AOwner, and the tests find the component again through
  // form->Components.
  explicit TChartHolder(TComponent* AOwner) : TComponent(AOwner) {}
  // These objects are held by value. The table reaches their properties through dotted paths such
  // as CrossHair.PosX, and Walk walks into them through GetObjectProp.
  TCrossHair CrossHair;
  TDTLabel DTLabel;
  TFont Font;
  TPen Pen;
  TBrush Brush;
};

// The table is built once, on the first call. The base class's published properties stay with it,
// which is why Name and Tag appear in Walk beside these five.
const TPublishedClass& TChartHolder::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TChartHolder, TComponent>({
      Property("CrossHair", &TChartHolder::CrossHair),
      Property("DTLabel", &TChartHolder::DTLabel),
      Property("Font", &TChartHolder::Font),
      Property("Pen", &TChartHolder::Pen),
      Property("Brush", &TChartHolder::Brush),
  });
  return Info;
}

// The form: its published methods are the handlers the events are bound to.
class TAllForm : public TComponent {
  VYR_PUBLISHED
 public:
  static TComponentClass ClassInfo() { return ClassRecord<TAllForm>("TAllForm"); }
  explicit TAllForm(TComponent* AOwner) : TComponent(AOwner) {}
  // The bodies are empty because only the name and signature of each method matter: each must fit
  // the event type it is bound to. Reply serves both OnOverwrite and OnForbiddenDir.
  void Changed(TObject*) {}
  void PercentDone(TObject*, Integer) {}
  void SortExchange(TObject*, const std::string&, std::string&) {}
  void HtmlTag(TObject*, const std::string&, const std::string&, std::string&) {}
  void FileSelect(TObject*, const std::string&, TModalResult&, std::string&) {}
  void FileCheck(TObject*, const std::string&, Boolean&) {}
  void Reply(TObject*, const std::string&, TModalResult&) {}
};

// The form publishes no properties, only methods. The event values in the table are exactly these
// method names, so the round trip depends on each name being found here.
const TPublishedClass& TAllForm::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TAllForm, TComponent>(
      {}, {Method("Changed", &TAllForm::Changed), Method("PercentDone", &TAllForm::PercentDone),
           Method("SortExchange", &TAllForm::SortExchange), Method("HtmlTag", &TAllForm::HtmlTag),
           Method("FileSelect", &TAllForm::FileSelect), Method("FileCheck", &TAllForm::FileCheck),
           Method("Reply", &TAllForm::Reply)});
  return Info;
}

struct ClassCase {
  // The class is registered in SetUp, and MakeForm creates one component of it.
  TComponentClass Class;
  std::vector<std::pair<std::string, Variant>> Values;  // every stored property but Name
};

// There are fifteen classes, created in this order by MakeForm, each with Tags 1 to 15. Each
// class's values are applied in the listed order. Event entries name form methods, and enum and
// set entries use their identifiers, such as "[fsBold, fsItalic]". TStringAccu has no entries, so
// only its Name and Tag differ from a new instance.
const std::vector<ClassCase>& Cases() {
  static const std::vector<ClassCase> cases = {
      {TColorArray::ClassInfo(), {{"Size", 17}, {"OnChange", "Changed"}}},
      {TGrep::ClassInfo(),
       {{"StopOnError", false}, {"RegExp", "a[bc]+d"}, {"IgnoreCase", true}, {"SearchStartPos", 3}}},
      {THtmlProducer::ClassInfo(), {{"OnHTMLTag", "HtmlTag"}}},
      {TUnivSaveDialog::ClassInfo(),
       {{"Parameters", "title=\"Save it\" ext=txt"},
        {"OnFileSelect", "FileSelect"},
        {"OnFileCheck", "FileCheck"},
        {"OnOverwrite", "Reply"},
        {"OnForbiddenDir", "Reply"},
        {"UseStandardDialog", false}}},
      {TStringArray::ClassInfo(),
       {{"AllocRowsBy", 25},
        {"NrOfColumns", 4},
        {"NrOfRows", 12},
        {"OnChange", "Changed"},
        {"OnPercentDone", "PercentDone"},
        {"OnBeforeSortExchange", "SortExchange"}}},
      {TFeatureMatrix::ClassInfo(), {{"NFeatures", 3}, {"NObjects", 5}, {"OnChange", "Changed"}}},
      {TAssocArray::ClassInfo(), {{"DataID", "ids"}, {"IgnoreCase", false}, {"Granularity", 64}}},
      {T2DArrayStack::ClassInfo(), {{"MaxSize", 7}}},
      {TStringStack::ClassInfo(), {{"MaxSize", 9}}},
      {TStringAccu::ClassInfo(), {}},
      {TBitFld::ClassInfo(), {{"Size", 77}}},
      {TByteMatrix::ClassInfo(),
       {{"DefaultValue", 9}, {"NrOfRows", 3}, {"NrOfColumns", 4}, {"OnChange", "Changed"}}},
      {TFifo::ClassInfo(), {{"Size", 100}}},
      {TRLEncoder::ClassInfo(), {{"BufLeng", 64}}},
      {TChartHolder::ClassInfo(),
       {{"CrossHair.PosX", 1.5},          {"CrossHair.PosY", -2.25},        {"CrossHair.Color", "clRed"},
        {"CrossHair.Layer", 2},           {"CrossHair.Mode", "chBoth"},     {"CrossHair.LineType", "psDash"},
        {"CrossHair.LineWid", 3},         {"CrossHair.OnChange", "Changed"}, {"DTLabel.TimeFormat", "tfAMPM"},
        {"DTLabel.DateSeparator", "/"},   {"DTLabel.TimeSeparator", "-"},   {"DTLabel.YearLength", "ylYY"},
        {"DTLabel.MonthName", true},      {"DTLabel.DateOrder", "doDDMMYY"}, {"DTLabel.DateForTime", "dtAllTicks"},
        {"DTLabel.OnChange", "Changed"},  {"Font.Color", "clBlue"},         {"Font.Height", -20},
        {"Font.Name", "Arial"},           {"Font.Style", "[fsBold, fsItalic]"}, {"Pen.Color", "clGreen"},
        {"Pen.Style", "psDot"},           {"Pen.Width", 3},                 {"Brush.Color", "clYellow"},
        {"Brush.Style", "bsClear"}}},
  };
  return cases;
}

// Every stored, writable property of Obj as "path=value", held objects walked into.
void Walk(const TPersistent& Obj, const std::string& Path, std::vector<std::string>& Out) {
  // The tests compare Walk results line by line, so they rely on the property list coming out in
  // the same order for any two objects of the same class.
  for (const TPropInfo* p : GetPropList(Obj)) {
    // A property that is not stored is never written to the stream, so no round trip is expected
    // for it. This can depend on the current value.
    if (!p->IsStored(Obj)) continue;
    const std::string name = Path + p->Name();
    // A held object adds its own properties under the prefix "Font.", "Pen." and so on. A null
    // object adds nothing, and the object property itself produces no line of its own.
    if (p->Kind() == tkClass) {
      if (const TPersistent* held = GetObjectProp(Obj, p->Name())) Walk(*held, name + ".", Out);
      continue;
    }
    // The reader cannot set a read-only property, so such a property is left out of the
    // comparison.
    if (!p->Writable()) continue;
    // Each property becomes text such as "Pen.Width=3". Values of different types therefore
    // compare as strings.
    Out.push_back(name + "=" + VarToStr(GetPropValue(Obj, p->Name())));
  }
}

std::vector<std::string> Walk(const TPersistent& Obj) {
  std::vector<std::string> out;
  Walk(Obj, "", out);
  return out;
}

class PublishedClasses : public ::testing::Test {
 protected:
  // Both GetClass and ReadComponent create components from the class name, so the form and every
  // class in the table must be registered before a test runs.
  void SetUp() override {
    RegisterClass(TAllForm::ClassInfo());
    for (const ClassCase& c : Cases()) RegisterClass(c.Class);
  }
  // The registry is the process's: the designer's tests expect only what the plug-in put there.
  void TearDown() override {
    UnRegisterClass(TAllForm::ClassInfo());
    for (const ClassCase& c : Cases()) UnRegisterClass(c.Class);
  }
  // The form with one component of each class, every property set through SetPropValue.
  std::unique_ptr<TAllForm> MakeForm() {
    // The form has no owner, so the unique_ptr owns it. Every component is created with the form
    // as its owner.
    auto form = std::make_unique<TAllForm>(nullptr);
    form->SetName("AllForm");
    // The pre-increment gives Tags 1 to 15, so no Tag is 0.
    Integer n = 0;
    for (const ClassCase& c : Cases()) {
      TComponent* comp = c.Class->Create(form.get());
      // The first letter of the class name is dropped, so TGrep becomes "MyGrep" and T2DArrayStack
      // becomes "My2DArrayStack". The names are unique because the classes are.
      comp->SetName("My" + c.Class->ClassName().substr(1));
      SetPropValue(*comp, "Tag", ++n);
      for (const auto& [prop, value] : c.Values) SetPropValue(*comp, prop, value);
    }
    return form;
  }
};

// A value that equals its default could be left out of the stream and still compare equal after
// reading. Requiring every line to differ from a new instance means the round-trip test really
// carries each value through the stream.
TEST_F(PublishedClasses, TheTableSetsEveryStoredPropertyToANonDefaultValue) {
  auto form = MakeForm();
  for (Integer i = 0; i < form->ComponentCount(); ++i) {
    const TComponent* comp = form->Components(i);
    SCOPED_TRACE(comp->ClassName());
    // The new instance has no owner and is created by name, which is the same lookup the reader
    // uses.
    std::unique_ptr<TComponent> fresh(GetClass(comp->ClassName())->Create(nullptr));
    const std::vector<std::string> set = Walk(*comp), initial = Walk(*fresh);
    // Whether a property is stored can depend on its value, so the two lists may differ in length.
    // The sizes are asserted first to keep the index in range.
    ASSERT_EQ(set.size(), initial.size());
    for (size_t k = 0; k < set.size(); ++k) EXPECT_NE(set[k], initial[k]);  // Name, Tag and the table's values
  }
}

TEST_F(PublishedClasses, EveryClassRoundTripsThroughTheBinaryAndTheTextForm) {
  auto form = MakeForm();
  TMemoryStream binary;
  binary.WriteComponent(form.get());

  // Binary.
  binary.SetPosition(0);
  // A null root makes the reader create the form itself from the class name in the stream.
  std::unique_ptr<TComponent> fromBinary(binary.ReadComponent(nullptr));
  ASSERT_NE(dynamic_cast<TAllForm*>(fromBinary.get()), nullptr);

  // Text, and back to the same bytes.
  binary.SetPosition(0);
  TStringStream text;
  ObjectBinaryToText(binary, text);
  text.SetPosition(0);
  TMemoryStream again;
  ObjectTextToBinary(text, again);
  // The sizes are checked first so that memcmp never reads past the end of the shorter buffer.
  ASSERT_EQ(again.Size(), binary.Size());
  EXPECT_EQ(std::memcmp(again.Memory(), binary.Memory(), static_cast<size_t>(binary.Size())), 0);
  again.SetPosition(0);
  std::unique_ptr<TComponent> fromText(again.ReadComponent(nullptr));

  for (const TComponent* back : {fromBinary.get(), fromText.get()}) {
    // The counts are asserted first so that Components(i) stays in range for both forms.
    ASSERT_EQ(back->ComponentCount(), form->ComponentCount());
    for (Integer i = 0; i < form->ComponentCount(); ++i) {
      SCOPED_TRACE(form->Components(i)->ClassName());
      EXPECT_EQ(back->Components(i)->ClassName(), form->Components(i)->ClassName());
      EXPECT_EQ(Walk(*back->Components(i)), Walk(*form->Components(i)));
    }
  }
  // A component read back writes the same form again.
  TMemoryStream second;
  // Matching bytes show that reading set no extra stored property, missed none, and bound each
  // event back to the same method name.
  second.WriteComponent(fromText.get());
  ASSERT_EQ(second.Size(), binary.Size());
  EXPECT_EQ(std::memcmp(second.Memory(), binary.Memory(), static_cast<size_t>(binary.Size())), 0);
}

TEST_F(PublishedClasses, TheFeaturePropertyRecordRoundTripsIntoAnInstance) {
  // TFeatMatProps ignores its owner, so a form cannot create it; it reads into an instance.
  TFeatMatProps props(nullptr);
  props.SetName("Props");
  props.SetTag(4);
  TMemoryStream s;
  s.WriteComponent(&props);
  s.SetPosition(0);
  TFeatMatProps back(nullptr);
  // Passing an existing instance makes ReadComponent fill it instead of creating a new one.
  s.ReadComponent(&back);
  EXPECT_EQ(back.Name(), "Props");
  EXPECT_EQ(back.Tag(), 4);
}

TEST_F(PublishedClasses, ContentsStayOutOfTheForm) {
  TStringArray sa(nullptr);
  // The columns and rows are set before the cell at (1, 1) is filled.
  sa.SetNrCols(2);
  sa.SetNrRows(2);
  sa.SetString(1, 1, "cell text");
  TBitFld bits(nullptr);
  bits.SetBit(3, true);
  for (const TComponent* c : std::initializer_list<const TComponent*>{&sa, &bits}) {
    TMemoryStream s;
    s.WriteComponent(c);
    // The whole written stream is copied and searched for the cell's text.
    const std::string bytes(static_cast<const char*>(s.Memory()), static_cast<size_t>(s.Size()));
    EXPECT_EQ(bytes.find("cell text"), std::string::npos);
  }
  TMemoryStream s;
  s.WriteComponent(&sa);
  s.SetPosition(0);
  TStringArray back(nullptr);
  s.ReadComponent(&back);
  EXPECT_EQ(back.NrOfRows(), 2);  // through SetNrRows
  // The row count comes back, but the cell's contents were never written, so the cell is empty.
  EXPECT_EQ(back.GetString(1, 1), "");
}

}  // namespace
}  // namespace vyr
