// Module VYR_stringl.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/stringl/char_classes.h"
#include "vyrkestrum/stringl/char_set.h"
#include "vyrkestrum/stringl/replace_remove.h"
#include "vyrkestrum/stringl/search_count.h"
#include "vyrkestrum/stringl/strip_pad.h"
#include "vyrkestrum/stringl/truth_values.h"
#include "vyrkestrum/stringl/parsing.h"
#include "vyrkestrum/stringl/sort_list.h"
#include "vyrkestrum/stringl/tag_scan.h"
#include "vyrkestrum/stringl/text_coding.h"
