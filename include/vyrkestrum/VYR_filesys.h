// Module VYR_filesys.
// Docs: docs/README.md (its own page comes with the module)
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
// Paths and file names.
#include "vyrkestrum/filesys/paths.h"
// Directory and file operations, text-file helpers.
#include "vyrkestrum/filesys/dir_listing.h"
#include "vyrkestrum/filesys/file_ops.h"
#include "vyrkestrum/filesys/system_drives.h"
#include "vyrkestrum/filesys/text_files.h"
// Registry helpers, program associations and the save dialog.
#include "vyrkestrum/filesys/registry_values.h"
#include "vyrkestrum/filesys/save_dialog.h"
