// Read-only tables exported by the library: enumeration names for XML persistence, delimiter
// and distance-mode names, calendar and number words in four languages, language codes and the
// HTML entity names of the Latin-1 range. All texts are Windows-1252.
// Docs: docs/foundation.md
#pragma once
#include <array>
#include <string>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"
#include "vyrkestrum/host/uitypes.h"

namespace vyr {

// A row of texts numbered First..Last (months 1..12, character codes 160..255, ...), indexed
// with those numbers. An index outside the range reads an empty text.
template <Integer First, Integer Last>
struct TNumberedTexts {
  static_assert(First <= Last);
  std::array<std::string, Last - First + 1> Items;

  static constexpr Integer Low() { return First; }
  static constexpr Integer High() { return Last; }
  static constexpr std::size_t size() { return Last - First + 1; }
  const std::string& operator[](Integer Index) const {
    return Index < First || Index > Last ? Empty : Items[static_cast<std::size_t>(Index - First)];
  }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

 private:
  static inline const std::string Empty;
};

// ---- Enumeration names (the text form of enumeration values) ----

extern VYR_API const std::string xmlVerticalAlignment[vaBottom + 1];
extern VYR_API const std::string xmlAlignment[taCenter + 1];
extern VYR_API const std::string xmlBkgFill[bfTile + 1];
extern VYR_API const std::string xmlBoundingBox[bbFaces + 1];
extern VYR_API const std::string xmlColorScheme[csSystem + 1];
extern VYR_API const std::string xmlFigType[ftUserText + 1];
extern VYR_API const std::string xmlScaleType[sctYR + 1];
extern VYR_API const std::string xmlYearLength[ylYYYY + 1];
extern VYR_API const std::string xmlDateOrder[doYYMMDD + 1];
extern VYR_API const std::string xmlDateForTime[dtAllTicks + 1];
extern VYR_API const std::string xmlShadowStyle[ssBox + 1];
extern VYR_API const std::string xmlFrameStyle[fsEngraved + 1];
extern VYR_API const std::string xmlTimeFormat[tfAMPM + 1];
extern VYR_API const std::string xmlDirection[dirRightward + 1];
extern VYR_API const std::string xmlLanguage[lgSpanish + 1];
extern VYR_API const std::string xmlVarKind[strg + 1];  // "bool" for Bool
extern VYR_API const std::string xmlMouseBoxState[msFinished + 1];
extern VYR_API const std::string xmlMouseActMode[maZoomPanColors + 1];
extern VYR_API const std::string xmlZoomState[zsDrawWin + 1];
extern VYR_API const std::string xmlCrossHMode[chBox + 1];
extern VYR_API const std::string xmlTxtLblMode[tlShadow + 1];
extern VYR_API const std::string xmlTxtLblAttachMode[tlamBoth + 1];
extern VYR_API const std::string xmlFontStyle[fsStrikeOut + 1];

extern VYR_API const std::string IDS_RESCALEMODE[sctUndefined + 1];
extern VYR_API const std::string IDS_APPLYCOLROW[apRows + 1];

// "Jaccard coefficient", "Manhattan", ...
extern VYR_API const std::string DistModeId[dmUserDef + 1];

// The delimiter character of each TCSVDelimiters value (character 0 for csvUnknown) and its name.
extern VYR_API const Char CSVDELIMITERS[csvTab + 1];
extern VYR_API const std::string CSVDELIMITERIDS[csvTab + 1];

// ---- Language tables, indexed first by TLanguage; the lgUnknown row holds neutral codes ----

extern VYR_API const TNumberedTexts<1, 12> MonthShort[lgSpanish + 1];   // at most 4 characters
extern VYR_API const TNumberedTexts<1, 12> MonthLong[lgSpanish + 1];    // at most 10 characters
extern VYR_API const TNumberedTexts<1, 7> WeekDayShort[lgSpanish + 1];  // Monday first, at most 3
extern VYR_API const TNumberedTexts<1, 7> WeekDayLong[lgSpanish + 1];   // Monday first, at most 10
extern VYR_API const TNumberedTexts<0, 12> NumWords[lgSpanish + 1];     // at most 6 characters

// The name of a language written in a language: [language of the text][language named].
extern VYR_API const std::string LanguageID[lgSpanish + 1][lgSpanish + 1];
extern VYR_API const std::string ISO639_2Char[lgSpanish + 1];  // "en", "de", ...
extern VYR_API const std::string ISO639_3Char[lgSpanish + 1];  // "eng", "ger", ...

// "&nbsp;" .. "&yuml;", indexed by the character code 160..255.
extern VYR_API const TNumberedTexts<160, 255> HTMLLat1Entities;

}  // namespace vyr
