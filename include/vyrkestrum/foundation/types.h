// The shared vocabulary of the library: enumerations, dynamic arrays, event types.
// Docs: docs/foundation.md
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"
#include "vyrkestrum/host/uitypes.h"
#include "vyrkestrum/host/variant.h"

namespace vyr {

// ---- Enumerations (plain enums: the value names stand alone, numbered from 0) ----

enum TShapeKind { skRectangle, skEllipse, skCircle, skRing };
enum TBkgFill { bfSimple, bfStretch, bfTile };
enum TBoundingBox { bbNone, bbFrame, bbFaces };
enum TColorScheme { csBWG, csSystem };
enum TDecPSep { dsSystem, dsDot, dsComma, dsBoth };
enum TFigType { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
enum TScaleType { sctXB, sctXT, sctYL, sctYR };
enum TVerticalAlignment { vaTop, vaCenter, vaBottom };
enum TYearLength { ylNone, ylYY, ylYYYY };
enum TDateOrder { doMMDDYY, doDDMMYY, doYYMMDD };
enum TDateForTime { dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks };
enum TShadowStyle { ssFlying, ssBox };
enum TFrameStyle { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
enum TDistMode { dmJaccard, dmManhattan, dmEuclid, dmEuclidSqr, dmDice, dmUserDef };
enum TTimeFormat { tfHHMMSS, tfHHhMM, tfAMPM };
enum TDirection { dirUpward, dirDownward, dirLeftward, dirRightward };
enum TOrientation { orVert, orHoriz };
enum TApplyColRow { apColumns, apRows };
enum TEdgeOp { eopMin, eopMax, eopSum, eopMean, eopStdDev };
enum TAxis { atXAxis, atYAxis, atZAxis };
enum TDims { dimX, dimY, dimL, dimT };
enum TTriState { tsFalse, tsTrue, tsUndefined };
enum TCrossHMode { chOff, chHoriz, chVert, chBoth, chCrossBox, chBox };
enum TTxtLblAttachMode { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
enum TTxtLblMode { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };
enum TDegreeFormat { dfDeg, dfDegMin, dfDegMinSec, dfNumeric };
enum TCSVDelimiters { csvUnknown, csvBlank, csvSemicolon, csvComma, csvColon, csvTab };
enum TZoomPanMode { zpmPan, zpmColZoomLeft, zpmColZoomRight };
enum TLanguage { lgUnknown, lgEnglish, lgGerman, lgFrench, lgSpanish };
// Type records of the enumerations that published properties use (host/published.h): their
// value names for form streaming and property access by name.
VYR_API const TTypeInfo& TypeInfo(TVerticalAlignment);
VYR_API const TTypeInfo& TypeInfo(TYearLength);
VYR_API const TTypeInfo& TypeInfo(TDateOrder);
VYR_API const TTypeInfo& TypeInfo(TDateForTime);
VYR_API const TTypeInfo& TypeInfo(TTimeFormat);
VYR_API const TTypeInfo& TypeInfo(TCrossHMode);
VYR_API const TTypeInfo& TypeInfo(TTxtLblAttachMode);
VYR_API const TTypeInfo& TypeInfo(TTxtLblMode);
VYR_API const TTypeInfo& TypeInfo(TCSVDelimiters);
VYR_API const TTypeInfo& TypeInfo(TLanguage);

enum TRescaleMode {
  sctMeanCenter,
  sctStandardize,
  sctConstSum,
  sctConstSquaredSum,
  sctMaxAbs,
  sctRange,
  sctQNormalize,
  sctSquash,
  sctUndefined
};
enum TVarKind { rnum, dnum, snum, inum, lnum, Bool, strg };
enum TMouseBoxState { msNormal, msFirstCorner, msRectDraw, msFinished };
enum TMouseActMode {
  maNone,
  maPan,
  maPanHoriz,
  maPanVert,
  maPanGrid,
  maRubberBand,
  maZoom,
  maZoomWind,
  maZoomWindPos,
  maZoomDrag,
  maDragCrossH,
  maDragLabel,
  maRotate,
  maRotAndZoom,
  maRotXOnly,
  maRotZOnly,
  maSelectRect,
  maDrawMTrace,
  maZoomPanColors
};
enum TZoomState { zsNormal, zsDrawWin };

// ---- Dynamic arrays: zero-based, resizable, new elements zero or empty ----

// A Boolean stored in one byte. std::vector<bool> packs bits and hands out proxies instead of
// references; arrays of TByteBool keep one addressable byte per element and still read and
// write as plain bool (b[i] = true; if (b[i]) ...).
struct VYR_API TByteBool {
  Boolean Value = false;
  constexpr TByteBool() = default;
  constexpr TByteBool(Boolean AValue) : Value(AValue) {}  // NOLINT: converts like a bool
  constexpr operator Boolean() const { return Value; }    // NOLINT: reads like a bool
};
static_assert(sizeof(TByteBool) == 1);

// Elements of TPDblArray and TPIntArray: a pair of coordinates.
struct VYR_API TDblPoint {
  Double x = 0;
  Double y = 0;
  friend bool operator==(const TDblPoint&, const TDblPoint&) = default;
};
struct VYR_API TIntPoint {
  Integer x = 0;
  Integer y = 0;
  friend bool operator==(const TIntPoint&, const TIntPoint&) = default;
};

using TDoubleArray = std::vector<Double>;
using TDouble2DArray = std::vector<TDoubleArray>;
using TDouble3DArray = std::vector<TDouble2DArray>;
using TDouble4DArray = std::vector<TDouble3DArray>;
using TIntArray = std::vector<Integer>;
using TInt2DArray = std::vector<TIntArray>;
using TInt3DArray = std::vector<TInt2DArray>;
using TInt4DArray = std::vector<TInt3DArray>;
using TSingleArray = std::vector<Single>;
using TBoolArray = std::vector<TByteBool>;
using TBool2DArray = std::vector<TBoolArray>;
using TStrArray = std::vector<std::string>;
using TStr2DArray = std::vector<TStrArray>;
using TBytes = std::vector<Byte>;
using TPDblArray = std::vector<TDblPoint>;
using TPIntArray = std::vector<TIntPoint>;

using TVariantArray = std::vector<Variant>;

// ---- Other types ----

// A name field: at most TNameStrCapacity characters where it is stored.
using TNameStr = std::string;
constexpr Integer TNameStrCapacity = 50;

// ---- Event types: the first parameter is the object that raises the event ----

using TSortExchgEvent =
    std::function<void(TObject* Sender, Byte ExchgWhat, Integer index1, Integer index2, Integer first, Integer last)>;
using TExportTextEvent = std::function<void(TObject* Sender, Integer mode, Integer index, std::string& OutText)>;
using TZoomPanEvent = std::function<void(TObject* Sender)>;
using TSelectRectEvent =
    std::function<void(TObject* Sender, Integer Layer, Double LoX, Double LoY, Double HiX, Double HiY)>;
using TOnPercentDoneEvent = std::function<void(TObject* Sender, Integer PercentDone)>;
using TOnCheckAbortEvent = std::function<void(TObject* Sender, Boolean& Abort)>;
using TOnRubberBandActionEvent = std::function<void(TObject* Sender, TPoint APoint)>;

}  // namespace vyr
