// The desktop's own file associations, asked where an application wrote none to the registry.
// Windows has none besides the registry (the answer is always empty there); POSIX reads the
// freedesktop.org MIME database.
#pragma once
#include <string>

namespace vyr::detail {

struct DesktopAssociation {
  std::string FileType;  // the MIME type of the extension, "" when the desktop knows none
  std::string Command;   // its default application's command, "" when there is none
};

// For extension Ext (without the dot), in library text:
// * FileType: the highest-weighted "*.ext" glob (case ignored) of shared-mime-info's globs2
//   files in the XDG data directories ($XDG_DATA_HOME first, then $XDG_DATA_DIRS).
// * Command: the first installed application listed for that type under
//   [Default Applications] of the mimeapps.list files in XDG order ($XDG_CONFIG_HOME,
//   $XDG_CONFIG_DIRS, then applications/ of each data directory; the desktop's own
//   <desktop>-mimeapps.list before each); its .desktop file's Exec, with the file codes %f %F
//   %u %U as "%1" in double quotes, as a registry command has it, %% as %, and the other codes
//   (%i %c %k) left out.
DesktopAssociation AskDesktopAssociation(const std::string& Ext);

}  // namespace vyr::detail
