// Module VYR_filesys.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/filesys/paths.h"
