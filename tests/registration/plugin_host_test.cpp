// A small designer: loads the plug-in at run time, receives what its Register hands to
// RegisterComponents, and checks the palette page, the classes and their icons.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/streaming.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vyr {
namespace {

// The expected classes, in the order Register passes them. The icon test upper-cases these names
// to find each icon.
const std::vector<std::string> kClasses = {
    "T2DArrayStack", "TAssocArray", "TBitFld",     "TByteMatrix",  "TColorArray",  "TFifo",          "TGrep",
    "THtmlProducer", "TRLEncoder",  "TStringAccu", "TStringArray", "TStringStack", "TUnivSaveDialog"};

// Width, height and bits per pixel, taken from a bitmap's info header.
struct Bmp {
  std::int32_t Width = 0, Height = 0;
  std::uint16_t Depth = 0;
};

// The plug-in, loaded for the test's duration.
class PluginHost : public ::testing::Test {
 protected:
  // Loads the plug-in afresh for each test and fails the test if it cannot be loaded. TearDown
  // unloads it only when loading worked.
  void SetUp() override {
#ifdef _WIN32
    FModule = LoadLibraryA(VYR_REG_PATH);
#else
    FModule = dlopen(VYR_REG_PATH, RTLD_NOW | RTLD_LOCAL);
#endif
    ASSERT_NE(FModule, nullptr) << VYR_REG_PATH;
  }
  void TearDown() override {
#ifdef _WIN32
    if (FModule) FreeLibrary(static_cast<HMODULE>(FModule));
#else
    if (FModule) dlclose(FModule);
#endif
  }
  void* Symbol(const char* Name) {
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(FModule), Name));
#else
    return dlsym(FModule, Name);
#endif
  }
  // The header of the icon named Name, as the platform keeps it.
  bool Icon(const std::string& Name, Bmp& Out) {
#ifdef _WIN32
    // On Windows the icon is a bitmap resource named after the class. Its data begins with the
    // info header, so the fields are read straight from it.
    HRSRC res = FindResourceA(static_cast<HMODULE>(FModule), Name.c_str(), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    if (!res) return false;
    const auto* info =
        static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(static_cast<HMODULE>(FModule), res)));
    if (!info) return false;
    Out = {info->biWidth, info->biHeight, info->biBitCount};
    return true;
#else
    using IconFn = bool (*)(const char*, const unsigned char**, std::size_t*);
    // Elsewhere, the plug-in exports VyrPaletteIcon, which hands out a whole bitmap file. It needs
    // at least 54 bytes (14 of file header and 40 of info header) and the BM signature before
    // width is read at offset 18, height at 22 and bit depth at 28.
    auto icon = reinterpret_cast<IconFn>(Symbol("VyrPaletteIcon"));
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!icon || !icon(Name.c_str(), &data, &size) || size < 54 || data[0] != 'B' || data[1] != 'M') return false;
    std::memcpy(&Out.Width, data + 18, 4);
    std::memcpy(&Out.Height, data + 22, 4);
    std::memcpy(&Out.Depth, data + 28, 2);
    return true;
#endif
  }
  void* FModule = nullptr;
};

TEST_F(PluginHost, RegistersThirteenClassesOnItsPage) {
  std::vector<std::string> pages;
  std::vector<TComponentClass> classes;
  // RegisterComponentsProc receives what Register passes on. It is reset right after the call, so
  // nothing later calls into a lambda that refers to this test's locals.
  RegisterComponentsProc = [&](const std::string& Page, const std::vector<TComponentClass>& Classes) {
    pages.push_back(Page);
    classes = Classes;
  };
  auto reg = reinterpret_cast<void (*)()>(Symbol("Register"));
  ASSERT_NE(reg, nullptr);
  reg();
  RegisterComponentsProc = nullptr;
  ASSERT_EQ(pages, std::vector<std::string>{"Vyr-Kestrum"});
  ASSERT_EQ(classes.size(), kClasses.size());
  for (std::size_t i = 0; i < kClasses.size(); ++i) {
    EXPECT_EQ(classes[i]->ClassName(), kClasses[i]) << i;
    // Through the framework's class registry, by name: a working component owned by its owner.
    TComponent owner(nullptr);
    // FindClass must return the very class Register handed over, so registration is shown to have
    // entered it into the class registry.
    TComponentClass found = FindClass(kClasses[i]);
    ASSERT_EQ(found, classes[i]);
    TComponent* made = found->Create(&owner);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), kClasses[i]);
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
  }
  // This class has an icon, as the icon test expects, but it is not registered, so it cannot be
  // found by name.
  EXPECT_THROW(FindClass("TFeatureMatrix"), EClassNotFound);  // not on the palette
}

// What a designer does with the classes: a form names them, they are created by name, and the
// form is written back as it was read.
TEST_F(PluginHost, PaletteClassesAreCreatedByNameFromAFormAndWrittenBack) {
  auto reg = reinterpret_cast<void (*)()>(Symbol("Register"));
  ASSERT_NE(reg, nullptr);
  reg();
  const std::string text =
      "object Form1: TComponent\r\n"
      "  object Palette: TColorArray\r\n"
      "    Size = 64\r\n"
      "  end\r\n"
      "  object Finder: TGrep\r\n"
      "    RegExp = 'ab+'\r\n"
      "    IgnoreCase = True\r\n"
      "  end\r\n"
      "  object Table: TStringArray\r\n"
      "    AllocRowsBy = 10\r\n"
      "    NrOfColumns = 3\r\n"
      "    NrOfRows = 5\r\n"
      "  end\r\n"
      "  object Dialog: TUnivSaveDialog\r\n"
      "    Parameters = 'title=\"Save\"'\r\n"
      "    UseStandardDialog = False\r\n"
      "  end\r\n"
      "end\r\n";
  TStringStream in(text);
  TMemoryStream binary;
  // The text form is converted to the binary stream form and read into form, which creates each
  // child by its class name. The form is then written out and turned back into text, which must
  // match the input byte for byte, CRLF line ends included.
  ObjectTextToBinary(in, binary);
  binary.SetPosition(0);
  TComponent form(nullptr);
  binary.ReadComponent(&form);
  ASSERT_EQ(form.ComponentCount(), 4);
  EXPECT_EQ(form.Components(0)->ClassName(), "TColorArray");
  EXPECT_EQ(form.Components(1)->ClassName(), "TGrep");
  EXPECT_EQ(form.Components(2)->ClassName(), "TStringArray");
  EXPECT_EQ(form.Components(3)->ClassName(), "TUnivSaveDialog");
  TMemoryStream again;
  again.WriteComponent(&form);
  again.SetPosition(0);
  TStringStream back;
  ObjectBinaryToText(again, back);
  EXPECT_EQ(back.DataString(), text);
}

// Icon names are the upper-cased class names plus TFEATUREMATRIX, which has an icon but no
// registration. Every icon is square, 22 pixels wide for TSTRINGARRAY and 24 for the rest, with 4
// or 8 bits per pixel.
TEST_F(PluginHost, CarriesAnIconPerClass) {
  std::vector<std::string> names;
  for (std::string c : kClasses) {
    for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    names.push_back(c);
  }
  names.push_back("TFEATUREMATRIX");
  for (const std::string& name : names) {
    Bmp bmp;
    ASSERT_TRUE(Icon(name, bmp)) << name;
    const std::int32_t side = name == "TSTRINGARRAY" ? 22 : 24;
    EXPECT_EQ(bmp.Width, side) << name;
    EXPECT_EQ(bmp.Height, side) << name;
    EXPECT_TRUE(bmp.Depth == 4 || bmp.Depth == 8) << name << ' ' << bmp.Depth;
  }
  Bmp none;
  // A name with no icon must be reported as missing, not read.
  EXPECT_FALSE(Icon("TNOSUCHCLASS", none));
}

}  // namespace
}  // namespace vyr
