// The desktop's wastebasket: the shell's recycle bin on Windows, the freedesktop.org trash on
// POSIX (trash_posix.cpp, trash_win32.cpp).
#pragma once
#include <string>

#include "host/files/native_file.h"
#include "vyrkestrum/host/export.h"

namespace vyr::detail {

// Moves the file (or link) at the full library path Path to the trash, from where the
// desktop can restore it to Path. A name already in the trash is kept: the new entry gets a
// name of its own. False with Error filled when the file stays where it is.
//
// POSIX: files on the home file system go to $XDG_DATA_HOME/Trash (~/.local/share/Trash),
// files elsewhere to the volume's .Trash/$uid (when the administrator made one) or
// .Trash-$uid; each gets an info/<name>.trashinfo record with its percent-encoded path and the
// deletion date. A file is never copied across file systems.
bool MoveToTrash(const std::string& Path, FileError& Error);

#ifndef _WIN32
// The trash directory of the user on the volume whose top directory is the native path Top:
// Top/.Trash/$uid when Top/.Trash is a real directory (not a link) with the sticky bit, as an
// administrator sets it up, and $uid in it is the user's own directory that no one else may
// enter (created 0700 when missing); else Top/.Trash-$uid on the same terms; else "" (no trash
// there: the file stays). A folder planted by another user is never used.
std::string VolumeTrash(const std::string& Top);
#endif

}  // namespace vyr::detail
