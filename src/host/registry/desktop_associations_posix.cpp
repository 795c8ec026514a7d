// The freedesktop.org MIME database: shared-mime-info's globs, the mimeapps.list files and the
// applications' .desktop files, read as the desktop reads them.
#include "host/registry/desktop_associations.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "host/encoding/system_text.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr::detail {

namespace {

// Empty pieces are dropped, so "a::b:" gives "a" and "b". A missing separator is clamped to the
// text's end, which still takes the last piece.
std::vector<std::string> SplitList(const std::string& Text, char Sep) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= Text.size()) {
    const size_t end = std::min(Text.find(Sep, at), Text.size());
    if (end > at) parts.push_back(Text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// $Home (else ~/Fallback) followed by the directories of $Dirs (else Defaults); absolute ones.
std::vector<std::string> XdgDirs(const char* Home, const char* Fallback, const char* Dirs, const char* Defaults) {
  // The home variable counts only when absolute; otherwise $HOME/Fallback is used if HOME is
  // absolute. An empty list variable counts as unset, and relative entries are dropped.
  std::vector<std::string> dirs;
  const char* home = std::getenv(Home);
  const char* user = std::getenv("HOME");
  if (home && home[0] == '/')
    dirs.push_back(home);
  else if (user && user[0] == '/')
    dirs.push_back(std::string(user) + "/" + Fallback);
  const char* list = std::getenv(Dirs);
  for (const std::string& d : SplitList(list && *list ? list : Defaults, ':'))
    if (d[0] == '/') dirs.push_back(d);
  return dirs;
}

std::vector<std::string> DataDirs() {
  return XdgDirs("XDG_DATA_HOME", ".local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

// The value of Key in section Section of an ini-style file; false when it has none.
bool IniValue(const std::string& File, const std::string& Section, const std::string& Key, std::string& Value) {
  // Returns the first match in the section. A header must match exactly; trailing spaces of the
  // key and leading spaces of the value are trimmed. A missing file reads as empty and gives
  // false.
  std::ifstream in(File);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inSection = line == "[" + Section + "]";
      continue;
    }
    const size_t eq = line.find('=');
    if (!inSection || eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    if (key != Key) continue;
    Value = line.substr(eq + 1);
    while (!Value.empty() && Value.front() == ' ') Value.erase(Value.begin());
    return true;
  }
  return false;
}

std::string MimeTypeOf(const std::string& Ext) {
  // Compares both sides lower-cased and keeps the highest weight across all data directories; a
  // tie keeps the first seen. Example: "50:text/x:*.txt" then "80:text/y:*.TXT" gives "text/y".
  const std::string glob = "*." + LowerCase(Ext);
  std::string best;
  long bestWeight = -1;
  for (const std::string& dir : DataDirs()) {
    std::ifstream in(dir + "/mime/globs2");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const std::vector<std::string> f = SplitList(line, ':');  // weight:type:glob[:flags]
      if (f.size() < 3 || LowerCase(f[2]) != glob) continue;
      const long weight = std::strtol(f[0].c_str(), nullptr, 10);
      if (weight > bestWeight) best = f[1], bestWeight = weight;
    }
  }
  return best;
}

// The first data directory that holds the file wins.
std::string DesktopFile(const std::string& Id) {
  for (const std::string& dir : DataDirs()) {
    const std::string path = dir + "/applications/" + Id;
    if (std::ifstream(path)) return path;
  }
  return {};
}

// Exec's field codes as a registry command has them.
std::string CommandOfExec(const std::string& Exec) {
  // Example: "app %U --x %%" becomes app "%1" --x %. A lone trailing '%' is kept and other codes
  // are dropped. Trailing spaces are trimmed, so "app %i" gives "app".
  std::string out;
  for (size_t i = 0; i < Exec.size(); ++i) {
    if (Exec[i] != '%' || i + 1 == Exec.size()) {
      out += Exec[i];
      continue;
    }
    const char code = Exec[++i];
    if (code == '%')
      out += '%';
    else if (code == 'f' || code == 'F' || code == 'u' || code == 'U')
      out += "\"%1\"";
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string DefaultCommand(const std::string& Type) {
  std::vector<std::string> lists;
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  const std::vector<std::string> desktops = SplitList(desktop ? LowerCase(desktop) : std::string(), ':');
  auto addDir = [&](const std::string& Dir) {
    for (const std::string& d : desktops) lists.push_back(Dir + "/" + d + "-mimeapps.list");
    lists.push_back(Dir + "/mimeapps.list");
  };
  for (const std::string& d : XdgDirs("XDG_CONFIG_HOME", ".config", "XDG_CONFIG_DIRS", "/etc/xdg")) addDir(d);
  for (const std::string& d : DataDirs()) addDir(d + "/applications");
  for (const std::string& list : lists) {
    std::string ids;
    if (!IniValue(list, "Default Applications", Type, ids)) continue;
    // Ids are tried in listed order; one with no .desktop file or no Exec is skipped.
    for (const std::string& id : SplitList(ids, ';')) {
      const std::string file = DesktopFile(id);
      std::string exec;
      if (!file.empty() && IniValue(file, "Desktop Entry", "Exec", exec)) return CommandOfExec(exec);
    }
  }
  return {};
}

}  // namespace

DesktopAssociation AskDesktopAssociation(const std::string& Ext) {
  DesktopAssociation a;
  // An empty extension, or one with path or glob characters, gives no association.
  if (Ext.empty() || Ext.find_first_of("/\\:*?") != std::string::npos) return a;
  const std::string type = MimeTypeOf(ToSystemText(Ext));
  if (type.empty()) return a;
  a.FileType = FromSystemText(type);
  a.Command = FromSystemText(DefaultCommand(type));
  return a;
}

}  // namespace vyr::detail
