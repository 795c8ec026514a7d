// Enumeration ordinals and their name tables: every value must sit at its position in the list
// and the name table must spell it exactly as the value is called in code.
#include <gtest/gtest.h>
#include <vyrkestrum/VYR_vyrbase.h>

#include <string>
#include <vector>

namespace vyr {
namespace {

// One enumerator as the test sees it: its integer value and the exact text of its name in the
// source.
struct Named {
  int Ordinal;
  const char* Name;
};
// The # operator turns the argument token into a string literal, so NAMED(vaTop) gives both the
// ordinal of vaTop and the text "vaTop", and the two can never disagree.
#define NAMED(value) \
  Named { static_cast<int>(value), #value }

using Values = std::vector<Named>;

// Passes only if entry i has ordinal i, that is, the list starts at 0 with no gaps or reordering;
// a failing entry is reported by its name.
void ExpectInOrder(const Values& values) {
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].Ordinal, static_cast<int>(i)) << values[i].Name;
}

// N is deduced from the array reference, so the table's declared length is what gets compared.
template <size_t N>
void ExpectNamesMatch(const std::string (&table)[N], const Values& values) {
  // Ordering is checked first; where it holds, each Ordinal is also the table index used below.
  ExpectInOrder(values);
  // ASSERT_EQ inside a helper returns from this helper only, and the calling test goes on with the
  // next enumeration.
  ASSERT_EQ(N, values.size());
  // Each table slot must equal the enumerator's spelling character for character, case included.
  for (const Named& v : values) EXPECT_EQ(table[v.Ordinal], v.Name);
}

TEST(EnumNames, TablesSpellEveryValueAtItsOrdinal) {
  // Each list names all enumerators of one type in declaration order, so a new enumerator needs
  // both an entry here and a string in its table.
  ExpectNamesMatch(xmlVerticalAlignment, {NAMED(vaTop), NAMED(vaCenter), NAMED(vaBottom)});
  ExpectNamesMatch(xmlAlignment, {NAMED(taLeftJustify), NAMED(taRightJustify), NAMED(taCenter)});
  ExpectNamesMatch(xmlBkgFill, {NAMED(bfSimple), NAMED(bfStretch), NAMED(bfTile)});
  ExpectNamesMatch(xmlBoundingBox, {NAMED(bbNone), NAMED(bbFrame), NAMED(bbFaces)});
  ExpectNamesMatch(xmlColorScheme, {NAMED(csBWG), NAMED(csSystem)});
  ExpectNamesMatch(xmlFigType, {NAMED(ftNoFigs), NAMED(ftNum), NAMED(ftTime), NAMED(ftDateTime), NAMED(ftUserText)});
  ExpectNamesMatch(xmlScaleType, {NAMED(sctXB), NAMED(sctXT), NAMED(sctYL), NAMED(sctYR)});
  ExpectNamesMatch(xmlYearLength, {NAMED(ylNone), NAMED(ylYY), NAMED(ylYYYY)});
  ExpectNamesMatch(xmlDateOrder, {NAMED(doMMDDYY), NAMED(doDDMMYY), NAMED(doYYMMDD)});
  ExpectNamesMatch(xmlDateForTime, {NAMED(dtNone), NAMED(dtOnePerChart), NAMED(dtOnePerDay), NAMED(dtAllTicks)});
  ExpectNamesMatch(xmlShadowStyle, {NAMED(ssFlying), NAMED(ssBox)});
  ExpectNamesMatch(xmlFrameStyle, {NAMED(fsNone), NAMED(fsSimple), NAMED(fsLowered), NAMED(fsRaised), NAMED(fsEmbossed),
                                   NAMED(fsEngraved)});
  ExpectNamesMatch(xmlTimeFormat, {NAMED(tfHHMMSS), NAMED(tfHHhMM), NAMED(tfAMPM)});
  ExpectNamesMatch(xmlDirection, {NAMED(dirUpward), NAMED(dirDownward), NAMED(dirLeftward), NAMED(dirRightward)});
  ExpectNamesMatch(xmlLanguage,
                   {NAMED(lgUnknown), NAMED(lgEnglish), NAMED(lgGerman), NAMED(lgFrench), NAMED(lgSpanish)});
  ExpectNamesMatch(xmlMouseBoxState, {NAMED(msNormal), NAMED(msFirstCorner), NAMED(msRectDraw), NAMED(msFinished)});
  ExpectNamesMatch(xmlMouseActMode,
                   {NAMED(maNone), NAMED(maPan), NAMED(maPanHoriz), NAMED(maPanVert), NAMED(maPanGrid),
                    NAMED(maRubberBand), NAMED(maZoom), NAMED(maZoomWind), NAMED(maZoomWindPos), NAMED(maZoomDrag),
                    NAMED(maDragCrossH), NAMED(maDragLabel), NAMED(maRotate), NAMED(maRotAndZoom), NAMED(maRotXOnly),
                    NAMED(maRotZOnly), NAMED(maSelectRect), NAMED(maDrawMTrace), NAMED(maZoomPanColors)});
  ExpectNamesMatch(xmlZoomState, {NAMED(zsNormal), NAMED(zsDrawWin)});
  ExpectNamesMatch(xmlCrossHMode,
                   {NAMED(chOff), NAMED(chHoriz), NAMED(chVert), NAMED(chBoth), NAMED(chCrossBox), NAMED(chBox)});
  // tlsimple is lower case after its prefix, and the table must keep that spelling because NAMED
  // copies it verbatim.
  ExpectNamesMatch(xmlTxtLblMode, {NAMED(tlOff), NAMED(tlsimple), NAMED(tlBox), NAMED(tlUnderline), NAMED(tlShadow)});
  ExpectNamesMatch(xmlTxtLblAttachMode, {NAMED(tlamNone), NAMED(tlamXOnly), NAMED(tlamYOnly), NAMED(tlamBoth)});
  // These fs values count again from 0 and are checked apart from the fs values listed for
  // xmlFrameStyle.
  ExpectNamesMatch(xmlFontStyle, {NAMED(fsBold), NAMED(fsItalic), NAMED(fsUnderline), NAMED(fsStrikeOut)});
  // These sct values form their own sequence, from sctMeanCenter at 0 to sctUndefined at 8,
  // separate from sctXB..sctYR checked against xmlScaleType.
  ExpectNamesMatch(IDS_RESCALEMODE,
                   {NAMED(sctMeanCenter), NAMED(sctStandardize), NAMED(sctConstSum), NAMED(sctConstSquaredSum),
                    NAMED(sctMaxAbs), NAMED(sctRange), NAMED(sctQNormalize), NAMED(sctSquash), NAMED(sctUndefined)});
  ExpectNamesMatch(IDS_APPLYCOLROW, {NAMED(apColumns), NAMED(apRows)});
}

// The enumerator Bool is written "bool", so this table can't be checked against NAMED spellings;
// the ordinals are checked, then the table against literal text.
TEST(EnumNames, VarKindWritesBoolInLowerCase) {
  ExpectInOrder({NAMED(rnum), NAMED(dnum), NAMED(snum), NAMED(inum), NAMED(lnum), NAMED(Bool), NAMED(strg)});
  const std::vector<std::string> expected = {"rnum", "dnum", "snum", "inum", "lnum", "bool", "strg"};
  // The length is checked first, so the loop never indexes past the table.
  ASSERT_EQ(std::size(xmlVarKind), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(xmlVarKind[i], expected[i]);
}

// Only positions are pinned here, since these types have no name table to compare against.
TEST(EnumNames, EnumerationsWithoutANameTableKeepTheirOrdinals) {
  ExpectInOrder({NAMED(skRectangle), NAMED(skEllipse), NAMED(skCircle), NAMED(skRing)});
  ExpectInOrder({NAMED(dsSystem), NAMED(dsDot), NAMED(dsComma), NAMED(dsBoth)});
  ExpectInOrder(
      {NAMED(dmJaccard), NAMED(dmManhattan), NAMED(dmEuclid), NAMED(dmEuclidSqr), NAMED(dmDice), NAMED(dmUserDef)});
  ExpectInOrder({NAMED(orVert), NAMED(orHoriz)});
  ExpectInOrder({NAMED(eopMin), NAMED(eopMax), NAMED(eopSum), NAMED(eopMean), NAMED(eopStdDev)});
  ExpectInOrder({NAMED(atXAxis), NAMED(atYAxis), NAMED(atZAxis)});
  ExpectInOrder({NAMED(dimX), NAMED(dimY), NAMED(dimL), NAMED(dimT)});
  ExpectInOrder({NAMED(tsFalse), NAMED(tsTrue), NAMED(tsUndefined)});
  ExpectInOrder({NAMED(dfDeg), NAMED(dfDegMin), NAMED(dfDegMinSec), NAMED(dfNumeric)});
  // These ordinals matter below: CSVDELIMITERS and CSVDELIMITERIDS are indexed directly by them.
  ExpectInOrder(
      {NAMED(csvUnknown), NAMED(csvBlank), NAMED(csvSemicolon), NAMED(csvComma), NAMED(csvColon), NAMED(csvTab)});
  ExpectInOrder({NAMED(zpmPan), NAMED(zpmColZoomLeft), NAMED(zpmColZoomRight)});
}

TEST(EnumNames, DistanceModesAndDelimiters) {
  // Listed in dm ordinal order, so DistModeId[dmEuclid] is expected to be "Euclidean".
  const std::vector<std::string> distModes = {"Jaccard coefficient", "Manhattan",        "Euclidean",
                                              "squared Euclidean",   "Dice coefficient", "user defined"};
  ASSERT_EQ(std::size(DistModeId), distModes.size());
  for (size_t i = 0; i < distModes.size(); ++i) EXPECT_EQ(DistModeId[i], distModes[i]);

  // Each row pairs a delimiter kind with its character and its identifier; csvUnknown maps to the
  // NUL character and "undefined".
  const struct {
    TCSVDelimiters Kind;
    Char Delimiter;
    const char* Id;
  } delimiters[] = {{csvUnknown, '\0', "undefined"}, {csvBlank, ' ', "blank"}, {csvSemicolon, ';', "semicolon"},
                    {csvComma, ',', "comma"},        {csvColon, ':', "colon"}, {csvTab, '\t', "tab"}};
  // Both arrays must hold exactly one slot per kind, six in all, before they are indexed by Kind.
  ASSERT_EQ(std::size(CSVDELIMITERS), std::size(delimiters));
  ASSERT_EQ(std::size(CSVDELIMITERIDS), std::size(delimiters));
  for (const auto& d : delimiters) {
    // The identifier is streamed with any failure, since a blank, tab or NUL delimiter is hard to
    // read in the message.
    EXPECT_EQ(CSVDELIMITERS[d.Kind], d.Delimiter) << d.Id;
    EXPECT_EQ(CSVDELIMITERIDS[d.Kind], d.Id);
  }
}

}  // namespace
}  // namespace vyr
