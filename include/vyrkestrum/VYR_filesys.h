// Module VYR_filesys.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/filesys/paths.h"
// Registry helpers, program associations and the save dialog.
#include "vyrkestrum/filesys/registry_values.h"
#include "vyrkestrum/filesys/save_dialog.h"
