// Saving a whole file so that it is never lost or left half-written: the new content goes to a
// scratch file with a unique name in the target's folder (created exclusively, never through a
// link), is flushed to the disk, and then replaces the target in one step (rename on POSIX,
// MoveFileEx with replace and write-through on Windows). On any failure the scratch file is
// removed and the target is left exactly as it was. Every saver of a whole file goes through
// here. The platform parts are NativeFile::CreateScratch and CommitScratch (host/files/native_file.h).
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "vyrkestrum/host/textfile.h"

namespace vyr::detail {

// Writes Data as the complete new content of FileName. Raises EFCreateError
// "Cannot create file "<name>". <reason>" when the file cannot be saved. OwnerOnly: a new file is
// readable by its owner only (POSIX); an existing file keeps its permissions either way.
void SaveWholeFile(const std::string& FileName, std::string_view Data, bool OwnerOnly = false);

// The same for a text file: detail::SaveTextFile(FileName, Write), declared with the TextFile
// (host/textfile.h) whose friend it is.

// The steps of a save, for the test hook.
enum SafeSaveStep { ssCreate, ssWrite, ssFlush, ssReplace };

// Test hook: while set, it is asked before each step of every save and a true answer makes that
// step fail as a full disk would. An empty function removes it.
void SetSafeSaveFault(std::function<bool(SafeSaveStep)> Hook);
// True when the hook asks Step to fail; for the platform parts.
bool SafeSaveFault(SafeSaveStep Step);

// A fresh scratch-file name (no folder): ".~vyr" followed by 16 random hexadecimal digits and
// ".tmp". Unpredictable, so that nobody can plant anything under it in advance; uniqueness
// itself comes from creating the file exclusively and trying again on a clash.
std::string ScratchFileName();
// Whether Name has the form ScratchFileName gives.
bool IsScratchFileName(std::string_view Name);
// True the first time in this process it is asked about Folder (a native path), false after:
// when to look for abandoned scratch files there. Remembers a bounded number of folders, and
// forgets them all when Process (the caller's process id) changes: a forked child looks again.
bool FirstSaveInto(const std::string& Folder, long Process);
// How often CreateScratch tries a new name when the last one exists.
constexpr int ScratchNameAttempts = 32;

}  // namespace vyr::detail
