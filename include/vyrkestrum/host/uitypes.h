// Small value types of the host's user-interface layer: a point, horizontal text alignment and
// the font styles.
// Docs: docs/foundation.md
#pragma once
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/published.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

struct VYR_API TPoint {
  Integer X = 0;
  Integer Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// One style of a font; a font carries any combination of them.
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// Their value names, for published properties (host/published.h).
VYR_API const TTypeInfo& TypeInfo(TAlignment);
VYR_API const TTypeInfo& TypeInfo(TFontStyle);

}  // namespace vyr
