// Module VYR_stringl.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/stringl/char_classes.h"
#include "vyrkestrum/stringl/char_set.h"
#include "vyrkestrum/stringl/grep.h"
#include "vyrkestrum/stringl/number_format.h"
#include "vyrkestrum/stringl/replace_remove.h"
#include "vyrkestrum/stringl/search_count.h"
#include "vyrkestrum/stringl/strip_pad.h"
