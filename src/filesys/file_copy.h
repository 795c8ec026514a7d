// The copy state shared by the file copy and the tree copy: one copy at a time per process.
#pragma once
#include <string>

#include "vyrkestrum/filesys/file_ops.h"

namespace vyr::detail {

// Whether AbortAnyFileCopying has been called since the flag was last cleared.
bool CopyAborted();
void ClearCopyAbort();

// FileCopyFeedBk without clearing the abort flag first, for the tree copy, whose loops must
// see a request made between two files. RegularOnly (the tree copy) opens the source only when
// it is a regular file, never waiting on a FIFO put in a file's place.
Integer CopyOneFile(const std::string& Source, const std::string& Dest, Boolean CopyAttributes,
                    const TFileCopyFeedback& Feedback, bool RegularOnly = false);

// Forgets the tree copy's state (module end).
void ClearCopyState();

}  // namespace vyr::detail
