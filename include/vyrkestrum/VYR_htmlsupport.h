// Module VYR_htmlsupport: the template-driven HTML producer, HTML text helpers and URL helpers.
// See docs/html.md.
#pragma once
#include "vyrkestrum/VYR_vyrbase.h"
#include "vyrkestrum/html/html_producer.h"
#include "vyrkestrum/html/html_text.h"
#include "vyrkestrum/html/url_coding.h"
