/*
 * Reads and writes single registry values as text through TRegistry. Each function makes its own
 * Registry object on the given root, opens the key it needs and lets the object go at return, so
 * no key stays open between calls. Readers give empty text, false or a count of 0 when a key or
 * value is missing, and the typed readers all parse the text that GetRegValue returns.
 * GetProgAssoc follows a file extension to its open command under HKEY_CLASSES_ROOT.
 */
#include "vyrkestrum/filesys/registry_values.h"

#include "dstruct/number_prefix.h"
#include "host/registry/desktop_associations.h"
#include "strings/number_readers.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/convert.h"

namespace vyr {

namespace {

// A registry object on Root (0: the default root).
struct Registry : TRegistry {
  // Root 0 keeps the root that TRegistry starts with.
  explicit Registry(Cardinal Root) {
    if (Root != 0) SetRootKey(Root);
  }
};

// The default value of the open key when it is text, else "".
std::string DefaultText(TRegistry& Reg) {
  // The empty value name is the key's default value.
  const TRegDataType kind = Reg.GetDataType("");
  return kind == rdString || kind == rdExpandString ? Reg.ReadString("") : std::string();
}

}  // namespace

std::string GetRegValue(Cardinal Root, const std::string& Key, const std::string& ValueName) {
  Registry reg(Root);
  if (!reg.OpenKeyReadOnly(Key) || !reg.ValueExists(ValueName)) return std::string();
  switch (reg.GetDataType(ValueName)) {
    case rdString:
    case rdExpandString:
      return reg.ReadString(ValueName);
    case rdInteger:
      return IntToStr(reg.ReadInteger(ValueName));
    default:
      // Other data types give this fixed text rather than an empty string.
      return "ERROR (unknown type)";
  }
}

Integer GetRegValueAsInt(Cardinal Root, const std::string& Key, const std::string& ValueName) {
  Integer pos = 1;
  return detail::ReadDecimal(GetRegValue(Root, Key, ValueName), pos);
}

Double GetRegValueAsDouble(Cardinal Root, const std::string& Key, const std::string& ValueName) {
  return detail::ScanTextNumber(GetRegValue(Root, Key, ValueName));
}

// True only for the text "true" in any case; an integer value 1 reads as "1" and gives false.
Boolean GetRegValueAsBoolean(Cardinal Root, const std::string& Key, const std::string& ValueName) {
  return LowerCase(GetRegValue(Root, Key, ValueName)) == "true";
}

void SetRegValue(Cardinal Root, const std::string& Key, const std::string& ValueName, const std::string& Value) {
  Registry reg(Root);
  // Without an open key the registry object would write into the root key itself.
  if (!reg.OpenKey(Key, true)) throw ERegistryException("Failed to open key '" + Key + "'");
  reg.WriteString(ValueName, Value);
}

Boolean RegKeyExists(Cardinal Root, const std::string& Key) { return Registry(Root).KeyExists(Key); }

Boolean RegValueExists(Cardinal Root, const std::string& Key, const std::string& ValueName) {
  Registry reg(Root);
  return reg.OpenKeyReadOnly(Key) && reg.ValueExists(ValueName);
}

Integer GetAllRegSubkeys(Cardinal Root, const std::string& Key, TStringList& List) {
  // Cleared first, so a key that cannot be opened returns 0 with an empty list.
  List.Clear();
  Registry reg(Root);
  if (reg.OpenKeyReadOnly(Key)) reg.GetKeyNames(List);
  return List.Count();
}

Integer GetAllRegValueNames(Cardinal Root, const std::string& Key, TStringList& List) {
  List.Clear();
  Registry reg(Root);
  if (reg.OpenKeyReadOnly(Key)) reg.GetValueNames(List);
  return List.Count();
}

Boolean DeleteRegKey(Cardinal Root, const std::string& Key) { return Registry(Root).DeleteKey(Key); }

Boolean DeleteRegValue(Cardinal Root, const std::string& Key, const std::string& ValueName) {
  Registry reg(Root);
  // Opened without creating, so a missing key gives false and adds nothing.
  return reg.OpenKey(Key, false) && reg.DeleteValue(ValueName);
}

std::string GetProgAssoc(const std::string& FileExt) {
  Registry reg(HKEY_CLASSES_ROOT);
  // FileExt comes without its dot: "txt" looks under ".txt".
  const std::string ext = "." + FileExt;
  // Every key is opened from the root: a relative path would start at the key open before.
  if (reg.OpenKeyReadOnly("\\" + ext + "\\shell\\open\\command")) return DefaultText(reg);
  if (!reg.OpenKeyReadOnly("\\" + ext)) {
    // Where the application wrote no keys, the desktop's own database answers (POSIX only).
    const detail::DesktopAssociation desktop = detail::AskDesktopAssociation(FileExt);
    return desktop.Command.empty() ? desktop.FileType : desktop.Command;
  }
  // The extension's default value names a file type; that type's open command wins, else the type
  // name itself is returned.
  const std::string fileType = DefaultText(reg);
  if (!fileType.empty() && reg.OpenKeyReadOnly("\\" + fileType + "\\shell\\open\\command")) return DefaultText(reg);
  return fileType;
}

}  // namespace vyr
