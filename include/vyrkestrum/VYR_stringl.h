// Module VYR_stringl.
// Docs: docs/strings-functions.md, docs/strings-parsing.md, docs/strings-numbers.md, docs/strings-grep.md, docs/strings-variant-text.md
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/strings/char_classes.h"
#include "vyrkestrum/strings/char_set.h"
#include "vyrkestrum/strings/grep.h"
#include "vyrkestrum/strings/number_format.h"
#include "vyrkestrum/strings/parsing.h"
#include "vyrkestrum/strings/replace_remove.h"
#include "vyrkestrum/strings/search_count.h"
#include "vyrkestrum/strings/sort_list.h"
#include "vyrkestrum/strings/strip_pad.h"
#include "vyrkestrum/strings/tag_scan.h"
#include "vyrkestrum/strings/text_coding.h"
#include "vyrkestrum/strings/truth_values.h"
#include "vyrkestrum/strings/variant_text.h"
