// Published properties: type records, property records and the per-class tables.
#include "vyrkestrum/host/published.h"

#include <map>
#include <mutex>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/uitypes.h"

namespace vyr {
namespace {

// Ignores case for ASCII letters only; bytes above 127 must match exactly.
bool SameAsciiText(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(A[i]), b = static_cast<unsigned char>(B[i]);
    if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 32);
    if (a != b) return false;
  }
  return true;
}

TTypeInfo MakeOrdinal(TTypeKind Kind, std::string Name, TOrdType Ord, Int64 Min, Int64 Max) {
  TTypeInfo t;
  t.Kind = Kind;
  t.Name = std::move(Name);
  t.OrdType = Ord;
  t.MinValue = Min;
  t.MaxValue = Max;
  return t;
}

[[noreturn]] void InvalidType() { throw EPropertyError("Invalid property type"); }

}  // namespace

// ---- Types ---------------------------------------------------------------------------------------

TTypeInfo EnumTypeInfo(std::string Name, std::vector<std::string> Names) {
  const Int64 count = static_cast<Int64>(Names.size());
  // Up to 256 names fit a byte-sized ordinal. The range is 0..count-1, so an empty name list gives
  // MaxValue -1.
  TTypeInfo t = MakeOrdinal(tkEnumeration, std::move(Name), count <= 256 ? otUByte : otUWord, 0, count - 1);
  t.EnumNames = std::move(Names);
  return t;
}

TTypeInfo SetTypeInfo(std::string Name, const TTypeInfo& Element) {
  TTypeInfo t;
  t.Kind = tkSet;
  t.Name = std::move(Name);
  // The set's storage size comes from the element count: up to 8 takes a byte, up to 16 a word,
  // and anything more a long. Example: TFontStyle has four names, so MaxValue 3 gives count 4 and
  // otUByte. CompType keeps Element's address, so Element must outlive the result.
  const Int64 count = Element.MaxValue + 1;
  t.OrdType = count <= 8 ? otUByte : count <= 16 ? otUWord : otULong;
  t.CompType = &Element;
  return t;
}

TTypeInfo IdentTypeInfo(std::string Name, std::vector<TIdentMapEntry> Idents, TOrdType Ord) {
  TTypeInfo t = IntegerTypeInfo(Ord);
  t.Name = std::move(Name);
  t.Idents = std::move(Idents);
  return t;
}

const TTypeInfo& BooleanTypeInfo() {
  static const TTypeInfo t = EnumTypeInfo("Boolean", {"False", "True"});
  return t;
}

const TTypeInfo& CharTypeInfo() {
  static const TTypeInfo t = MakeOrdinal(tkChar, "Char", otUByte, 0, 255);
  return t;
}

const TTypeInfo& IntegerTypeInfo(TOrdType Ord) {
  static const TTypeInfo types[] = {
      MakeOrdinal(tkInteger, "ShortInt", otSByte, -128, 127),
      MakeOrdinal(tkInteger, "Byte", otUByte, 0, 255),
      MakeOrdinal(tkInteger, "SmallInt", otSWord, -32768, 32767),
      MakeOrdinal(tkInteger, "Word", otUWord, 0, 65535),
      MakeOrdinal(tkInteger, "Integer", otSLong, INT32_MIN, INT32_MAX),
      MakeOrdinal(tkInteger, "Cardinal", otULong, 0, UINT32_MAX),
  };
  // The table is indexed by Ord, so its entries follow TOrdType's order; any kind past otULong
  // falls back to the Integer record.
  return types[Ord <= otULong ? Ord : otSLong];
}

const TTypeInfo& Int64TypeInfo() {
  static const TTypeInfo t = MakeOrdinal(tkInt64, "Int64", otSLong, INT64_MIN, INT64_MAX);
  return t;
}

const TTypeInfo& FloatTypeInfo(TFloatType Float) {
  static const TTypeInfo types[] = {
      [] { TTypeInfo t; t.Kind = tkFloat; t.Name = "Single"; t.FloatType = ftSingle; return t; }(),
      [] { TTypeInfo t; t.Kind = tkFloat; t.Name = "Double"; t.FloatType = ftDouble; return t; }(),
      [] { TTypeInfo t; t.Kind = tkFloat; t.Name = "Extended"; t.FloatType = ftExtended; return t; }(),
      [] { TTypeInfo t; t.Kind = tkFloat; t.Name = "Comp"; t.FloatType = ftComp; return t; }(),
      [] { TTypeInfo t; t.Kind = tkFloat; t.Name = "Currency"; t.FloatType = ftCurr; return t; }(),
  };
  // Indexed by Float in TFloatType order; any kind past ftCurr falls back to the Double record.
  return types[Float <= ftCurr ? Float : ftDouble];
}

const TTypeInfo& StringTypeInfo() {
  static const TTypeInfo t = [] {
    TTypeInfo r;
    r.Kind = tkLString;
    r.Name = "string";
    return r;
  }();
  return t;
}

const TTypeInfo& MethodTypeInfo() {
  static const TTypeInfo t = [] {
    TTypeInfo r;
    r.Kind = tkMethod;
    r.Name = "TMethod";
    return r;
  }();
  return t;
}

// Creates one record per class name on first request and keeps it for the life of the program.
// std::map nodes do not move when others are inserted, so references handed out stay valid. The
// mutex serialises concurrent first requests.
const TTypeInfo& ClassTypeInfo(const std::string& ClassName) {
  static std::mutex lock;
  static std::map<std::string, TTypeInfo> types;  // nodes stay where they are
  std::lock_guard<std::mutex> guard(lock);
  auto [it, added] = types.try_emplace(ClassName);
  if (added) {
    it->second.Kind = tkClass;
    it->second.Name = ClassName;
  }
  return it->second;
}

// ---- Accessors -----------------------------------------------------------------------------------

TPropAccessor::~TPropAccessor() = default;
// Every base accessor throws EPropertyError. An accessor overrides only the calls that fit its
// property's kind, so a call of the wrong kind fails.
Int64 TPropAccessor::GetOrd(const TPersistent&) const { InvalidType(); }
void TPropAccessor::SetOrd(TPersistent&, Int64) const { InvalidType(); }
Extended TPropAccessor::GetFloat(const TPersistent&) const { InvalidType(); }
void TPropAccessor::SetFloat(TPersistent&, Extended) const { InvalidType(); }
std::string TPropAccessor::GetStr(const TPersistent&) const { InvalidType(); }
void TPropAccessor::SetStr(TPersistent&, const std::string&) const { InvalidType(); }
TPersistent* TPropAccessor::GetObject(const TPersistent&) const { InvalidType(); }
bool TPropAccessor::MethodAssigned(const TPersistent&) const { InvalidType(); }
std::string TPropAccessor::MethodName(const TPersistent&) const { InvalidType(); }
bool TPropAccessor::SetMethod(TPersistent&, const TMethod&) const { InvalidType(); }

// Keeps Type's address, so the type record must outlive the property; the function-static records
// above do.
TPropInfo::TPropInfo(std::string Name, const TTypeInfo& Type, std::shared_ptr<const TPropAccessor> Access)
    : FName(std::move(Name)), FType(&Type), FAccess(std::move(Access)) {}

// ---- Class tables --------------------------------------------------------------------------------

TPublishedClass::TPublishedClass(std::string ClassName, const TPublishedClass* Parent, std::vector<TPropInfo> Properties,
                                 std::vector<TMethodEntry> Methods)
    : FClassName(std::move(ClassName)), FParent(Parent), FOwn(std::move(Properties)), FMethods(std::move(Methods)) {
  // FAll starts as a copy of the parent's flattened list. An own property with the same name
  // (ASCII case ignored) replaces the inherited pointer in place, and new names are appended.
  // Example: a parent with Name and Tag, plus own "tag" and "Color", gives Name, tag, Color. The
  // pointers point into FOwn and into the parents' own lists.
  if (FParent) FAll = FParent->FAll;
  for (const TPropInfo& p : FOwn) {
    bool replaced = false;
    for (const TPropInfo*& inherited : FAll)
      if (SameAsciiText(inherited->Name(), p.Name())) {
        inherited = &p;
        replaced = true;
        break;
      }
    if (!replaced) FAll.push_back(&p);
  }
}

// Searches the flattened list, so an overriding property is found in place of the inherited one.
const TPropInfo* TPublishedClass::FindProperty(const std::string& Name) const {
  for (const TPropInfo* p : FAll)
    if (SameAsciiText(p->Name(), Name)) return p;
  return nullptr;
}

const TMethodEntry* TPublishedClass::FindMethod(const std::string& Name) const {
  // Methods are not flattened. The search walks this class's table and then each ancestor's, so an
  // own method shadows an inherited one of the same name.
  for (const TPublishedClass* c = this; c; c = c->FParent)
    for (const TMethodEntry& m : c->FMethods)
      if (SameAsciiText(m.Name(), Name)) return &m;
  return nullptr;
}

bool TPublishedClass::InheritsFrom(const TPublishedClass& Other) const {
  // Compares table addresses up the parent chain; a class counts as inheriting from itself.
  for (const TPublishedClass* c = this; c; c = c->FParent)
    if (c == &Other) return true;
  return false;
}

// ---- The object model's own tables ---------------------------------------------------------------

const TPublishedClass& TPersistent::PublishedInfo() {
  // The root of every chain, with no parent and no properties.
  static const TPublishedClass Info("TPersistent", nullptr, {});
  return Info;
}

const TPublishedClass& TComponent::PublishedInfo() {
  // Marks Name as not stored and gives Tag a default of 0.
  static const TPublishedClass Info = PublishClass<TComponent, TPersistent>({
      Property("Name", &TComponent::Name, &TComponent::SetName).Stored(false),
      Property("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0),
  });
  return Info;
}

// ---- The small UI types ---------------------------------------------------------------------------

const TTypeInfo& TypeInfo(TAlignment) {
  // The order of the names gives the ordinals 0, 1 and 2.
  static const TTypeInfo T = EnumTypeInfo("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
  return T;
}

const TTypeInfo& TypeInfo(TFontStyle) {
  static const TTypeInfo T = EnumTypeInfo("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
  return T;
}

}  // namespace vyr
