// Module VYR_univconst: mathematical constants and numeric limits.
#pragma once
#include "vyrkestrum/host/types.h"
