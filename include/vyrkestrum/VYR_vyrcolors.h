// Module VYR_vyrcolors.
// Docs: docs/colours.md
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/colours/color_array.h"
#include "vyrkestrum/colours/color_models.h"
#include "vyrkestrum/colours/color_names.h"
