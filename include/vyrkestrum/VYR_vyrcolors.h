// Module VYR_vyrcolors.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
