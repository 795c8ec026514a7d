// Module VYR_htmlsupport.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
