// Names of enumeration values, as written in XML and shown to users.
#include "vyrkestrum/foundation/tables.h"

namespace vyr {

// Each array is sized as its last enumerator plus one, so an enumeration value indexes its own
// name. Entries must stay in the order in which the enumerators are declared.
const std::string xmlVerticalAlignment[vaBottom + 1] = {"vaTop", "vaCenter", "vaBottom"};
const std::string xmlAlignment[taCenter + 1] = {"taLeftJustify", "taRightJustify", "taCenter"};
const std::string xmlBkgFill[bfTile + 1] = {"bfSimple", "bfStretch", "bfTile"};
const std::string xmlBoundingBox[bbFaces + 1] = {"bbNone", "bbFrame", "bbFaces"};
const std::string xmlColorScheme[csSystem + 1] = {"csBWG", "csSystem"};
const std::string xmlFigType[ftUserText + 1] = {"ftNoFigs", "ftNum", "ftTime", "ftDateTime", "ftUserText"};
const std::string xmlScaleType[sctYR + 1] = {"sctXB", "sctXT", "sctYL", "sctYR"};
const std::string xmlYearLength[ylYYYY + 1] = {"ylNone", "ylYY", "ylYYYY"};
const std::string xmlDateOrder[doYYMMDD + 1] = {"doMMDDYY", "doDDMMYY", "doYYMMDD"};
const std::string xmlDateForTime[dtAllTicks + 1] = {"dtNone", "dtOnePerChart", "dtOnePerDay", "dtAllTicks"};
const std::string xmlShadowStyle[ssBox + 1] = {"ssFlying", "ssBox"};
// Frame styles are listed from fsNone to fsEngraved, and the names spell out the enumerators.
const std::string xmlFrameStyle[fsEngraved + 1] = {"fsNone",   "fsSimple",   "fsLowered",
                                                   "fsRaised", "fsEmbossed", "fsEngraved"};
const std::string xmlTimeFormat[tfAMPM + 1] = {"tfHHMMSS", "tfHHhMM", "tfAMPM"};
const std::string xmlDirection[dirRightward + 1] = {"dirUpward", "dirDownward", "dirLeftward", "dirRightward"};
const std::string xmlLanguage[lgSpanish + 1] = {"lgUnknown", "lgEnglish", "lgGerman", "lgFrench", "lgSpanish"};
const std::string xmlVarKind[strg + 1] = {"rnum", "dnum", "snum", "inum", "lnum", "bool", "strg"};
const std::string xmlMouseBoxState[msFinished + 1] = {"msNormal", "msFirstCorner", "msRectDraw", "msFinished"};
// The 19 mouse action modes run from maNone to maZoomPanColors.
const std::string xmlMouseActMode[maZoomPanColors + 1] = {
    "maNone",     "maPan",         "maPanHoriz",   "maPanVert",    "maPanGrid",      "maRubberBand", "maZoom",
    "maZoomWind", "maZoomWindPos", "maZoomDrag",   "maDragCrossH", "maDragLabel",    "maRotate",     "maRotAndZoom",
    "maRotXOnly", "maRotZOnly",    "maSelectRect", "maDrawMTrace", "maZoomPanColors"};
const std::string xmlZoomState[zsDrawWin + 1] = {"zsNormal", "zsDrawWin"};
const std::string xmlCrossHMode[chBox + 1] = {"chOff", "chHoriz", "chVert", "chBoth", "chCrossBox", "chBox"};
const std::string xmlTxtLblMode[tlShadow + 1] = {"tlOff", "tlsimple", "tlBox", "tlUnderline", "tlShadow"};
const std::string xmlTxtLblAttachMode[tlamBoth + 1] = {"tlamNone", "tlamXOnly", "tlamYOnly", "tlamBoth"};
const std::string xmlFontStyle[fsStrikeOut + 1] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// Rescale modes end with sctUndefined, which has its own name like the other modes.
const std::string IDS_RESCALEMODE[sctUndefined + 1] = {"sctMeanCenter",      "sctStandardize", "sctConstSum",
                                                       "sctConstSquaredSum", "sctMaxAbs",      "sctRange",
                                                       "sctQNormalize",      "sctSquash",      "sctUndefined"};
const std::string IDS_APPLYCOLROW[apRows + 1] = {"apColumns", "apRows"};

// These entries are readable descriptions shown to users rather than enumerator spellings.
const std::string DistModeId[dmUserDef + 1] = {"Jaccard coefficient", "Manhattan",        "Euclidean",
                                               "squared Euclidean",   "Dice coefficient", "user defined"};

// Entry 0 stands for csvUnknown. ResolveCSVDelimiter starts its search at csvBlank, so this entry
// is never matched.
const Char CSVDELIMITERS[csvTab + 1] = {'\0', ' ', ';', ',', ':', '\t'};
// These are the display words for each delimiter, indexed the same way as CSVDELIMITERS.
const std::string CSVDELIMITERIDS[csvTab + 1] = {"undefined", "blank", "semicolon", "comma", "colon", "tab"};

// ---- Type records for published properties ----

namespace {
// N is deduced from the array's declared size, so every name in the array becomes one enumerator
// name, in order.
template <size_t N>
TTypeInfo EnumOf(const char* Name, const std::string (&Names)[N]) {
  return EnumTypeInfo(Name, std::vector<std::string>(Names, Names + N));
}
}  // namespace

// Each expansion defines a TypeInfo overload for one enumeration type. The record is built once,
// on the first call, and named with the type's spelled name taken from #Type.
#define VYR_ENUM_TYPEINFO(Type, Names)          \
  const TTypeInfo& TypeInfo(Type) {              \
    static const TTypeInfo T = EnumOf(#Type, Names); \
    return T;                                    \
  }
VYR_ENUM_TYPEINFO(TVerticalAlignment, xmlVerticalAlignment)
VYR_ENUM_TYPEINFO(TYearLength, xmlYearLength)
VYR_ENUM_TYPEINFO(TDateOrder, xmlDateOrder)
VYR_ENUM_TYPEINFO(TDateForTime, xmlDateForTime)
VYR_ENUM_TYPEINFO(TTimeFormat, xmlTimeFormat)
VYR_ENUM_TYPEINFO(TCrossHMode, xmlCrossHMode)
VYR_ENUM_TYPEINFO(TTxtLblAttachMode, xmlTxtLblAttachMode)
VYR_ENUM_TYPEINFO(TTxtLblMode, xmlTxtLblMode)
VYR_ENUM_TYPEINFO(TLanguage, xmlLanguage)
#undef VYR_ENUM_TYPEINFO

const TTypeInfo& TypeInfo(TCSVDelimiters) {
  // This list is written out literally because CSVDELIMITERIDS holds display words ("blank",
  // "comma") rather than enumerator names.
  static const TTypeInfo T = EnumTypeInfo(
      "TCSVDelimiters", {"csvUnknown", "csvBlank", "csvSemicolon", "csvComma", "csvColon", "csvTab"});
  return T;
}

}  // namespace vyr
