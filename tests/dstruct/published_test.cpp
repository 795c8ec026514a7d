// The published properties of the data-structure components: names, kinds and defaults in
// declaration order, and what a form stores of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_dstruct.h"
#include "vyrkestrum/host/streaming.h"
#include "vyrkestrum/host/typinfo.h"

namespace vyr {
namespace {

// "Name:kind" for each property after Name and Tag; ":default" where one is declared.
std::string Describe(const TPersistent& Obj) {
  // Holds the described properties, separated by single blanks.
  std::string out;
  const TPropList list = GetPropList(Obj);
  // Starts at index 2 to skip Name and Tag, as the header comment says.
  for (size_t i = 2; i < list.size(); ++i) {
    const TPropInfo* p = list[i];
    // Enumerations print their type name, which is how IgnoreCase shows as Boolean.
    const char* kind = p->Kind() == tkInteger       ? "Integer"
                       : p->Kind() == tkMethod      ? "Method"
                       : p->Kind() == tkLString     ? "String"
                       : p->Kind() == tkEnumeration ? p->PropType().Name.c_str()
                                                    : "?";
    out += (out.empty() ? "" : " ") + p->Name() + ":" + kind;
    // A declared default is appended as ":value", so an empty suffix means none is declared.
    if (p->HasDefault()) out += ":" + std::to_string(p->Default());
  }
  return out;
}

// None of the expected texts has a default suffix, so this also checks that no class declares a
// stored default.
TEST(DstructPublished, PropertiesInDeclarationOrderWithoutStoredDefaults) {
  struct Case {
    std::unique_ptr<TComponent> Obj;
    const char* Expected;
  };
  Case cases[] = {
      {std::make_unique<TStringArray>(nullptr), "AllocRowsBy:Integer NrOfColumns:Integer NrOfRows:Integer OnChange:Method OnPercentDone:Method "
                                                 "OnBeforeSortExchange:Method"},
      {std::make_unique<TFeatureMatrix>(nullptr), "NFeatures:Integer NObjects:Integer OnChange:Method"},
      {std::make_unique<TFeatMatProps>(nullptr), ""},
      {std::make_unique<TAssocArray>(nullptr), "DataID:String IgnoreCase:Boolean Granularity:Integer"},
      {std::make_unique<T2DArrayStack>(nullptr), "MaxSize:Integer"},
      {std::make_unique<TStringStack>(nullptr), "MaxSize:Integer"},
      {std::make_unique<TStringAccu>(nullptr), ""},
      {std::make_unique<TBitFld>(nullptr), "Size:Integer"},
      {std::make_unique<TByteMatrix>(nullptr), "DefaultValue:Integer NrOfRows:Integer NrOfColumns:Integer OnChange:Method"},
      {std::make_unique<TFifo>(nullptr), "Size:Integer"},
      {std::make_unique<TRLEncoder>(nullptr), "BufLeng:Integer"},
  };
  for (const Case& c : cases) {
    // The class name labels any failure of this case.
    SCOPED_TRACE(c.Obj->ClassName());
    EXPECT_EQ(Describe(*c.Obj), c.Expected);
  }
}

TEST(DstructPublished, AFormSetsTheSizesThroughTheSetters) {
  // Registers the three classes before forms naming them are converted and read.
  RegisterClasses({TStringArray::ClassInfo(), TByteMatrix::ClassInfo(), TFeatureMatrix::ClassInfo()});
  const std::string text =
      "object Arr: TStringArray\r\n"
      "  AllocRowsBy = 10\r\n"
      "  NrOfColumns = 3\r\n"
      "  NrOfRows = 20\r\n"
      "end\r\n";
  TStringStream in(text);
  TMemoryStream bin;
  // Converts the text form to the binary stream format that ReadComponent reads.
  ObjectTextToBinary(in, bin);
  bin.SetPosition(0);
  TStringArray arr(nullptr);
  arr.SetString(1, 1, "kept?");
  // Reads the stored properties into an existing object, so the sizes go through its setters.
  bin.ReadComponent(&arr);
  EXPECT_EQ(arr.NrOfColumns(), 3);
  EXPECT_EQ(arr.NrOfRows(), 20);
  // Writing column 3, row 20 succeeds only if the setters enlarged the storage.
  arr.SetString(3, 20, "last cell");  // the setters made the room
  EXPECT_EQ(arr.GetString(3, 20), "last cell");

  // Written back: the dimensions, never the texts.
  TMemoryStream out;
  out.WriteComponent(&arr);
  out.SetPosition(0);
  TStringStream back;
  ObjectBinaryToText(out, back);
  // The round trip gives back the original text exactly, so only the three sizes are stored and no
  // cell text is.
  EXPECT_EQ(back.DataString(), text);

  TFeatureMatrix fm(nullptr);
  // Sets the properties by name through the runtime type information, which must reach the setters
  // behind GetNFeats and GetNObjs.
  SetPropValue(fm, "NFeatures", 4);
  SetPropValue(fm, "NObjects", 6);
  EXPECT_EQ(fm.GetNFeats(), 4);
  EXPECT_EQ(fm.GetNObjs(), 6);
}

}  // namespace
}  // namespace vyr
