// Module VYR_vyrcolors.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/vyrcolors/color_array.h"
#include "vyrkestrum/vyrcolors/color_models.h"
#include "vyrkestrum/vyrcolors/color_names.h"
