// Module VYR_htmlsupport.
// Docs: docs/README.md (its own page comes with the module)
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
