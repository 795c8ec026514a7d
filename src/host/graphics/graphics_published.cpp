// The published properties of pen, brush and font, and the type records of their values.
#include "vyrkestrum/host/graphics.h"

namespace vyr {

// Returns the type record for pen styles. It is built on the first call and shared after that,
// because C++ initialises a function-local static once, and safely across threads.
const TTypeInfo& TypeInfo(TPenStyle) {
  static const TTypeInfo T = EnumTypeInfo(
      "TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
  return T;
}

const TTypeInfo& TypeInfo(TBrushStyle) {
  static const TTypeInfo T = EnumTypeInfo("TBrushStyle", {"bsSolid", "bsClear"});
  return T;
}

// The set's record is built from the element type's record, which comes from calling the TypeInfo
// overload for fsBold's own type.
const TTypeInfo& TypeInfo(TFontStyles) {
  static const TTypeInfo T = SetTypeInfo("TFontStyles", TypeInfo(fsBold));
  return T;
}

// Pairs colour values with identifiers, so a colour equal to one of these values can be shown by
// name. The record is marked otULong because several of the values use the top bits of a 32-bit
// word.
const TTypeInfo& ColorTypeInfo() {
  static const TTypeInfo T = IdentTypeInfo(
      "TColor",
      {{0x000000, "clBlack"},         {0x000080, "clMaroon"},          {0x008000, "clGreen"},
       {0x008080, "clOlive"},         {0x800000, "clNavy"},            {0x800080, "clPurple"},
       {0x808000, "clTeal"},          {0x808080, "clGray"},            {0xC0C0C0, "clSilver"},
       {0x0000FF, "clRed"},           {0x00FF00, "clLime"},            {0x00FFFF, "clYellow"},
       {0xFF0000, "clBlue"},          {0xFF00FF, "clFuchsia"},         {0xFFFF00, "clAqua"},
       {0xFFFFFF, "clWhite"},         {0xC0DCC0, "clMoneyGreen"},      {0xF0CAA6, "clSkyBlue"},
       {0xF0FBFF, "clCream"},         {0xA4A0A0, "clMedGray"},         {0xFF00000A, "clActiveBorder"},
       {0xFF000002, "clActiveCaption"}, {0xFF00000C, "clAppWorkSpace"}, {0xFF000001, "clBackground"},
       {0xFF00000F, "clBtnFace"},     {0xFF000014, "clBtnHighlight"},  {0xFF000010, "clBtnShadow"},
       {0xFF000012, "clBtnText"},     {0xFF000009, "clCaptionText"},   {0x20000000, "clDefault"},
       {0xFF000011, "clGrayText"},    {0xFF00000D, "clHighlight"},     {0xFF00000E, "clHighlightText"},
       {0xFF00000B, "clInactiveBorder"}, {0xFF000003, "clInactiveCaption"},
       {0xFF000013, "clInactiveCaptionText"}, {0xFF000018, "clInfoBk"}, {0xFF000017, "clInfoText"},
       {0xFF000004, "clMenu"},        {0xFF000007, "clMenuText"},      {0x1FFFFFFF, "clNone"},
       {0xFF000000, "clScrollBar"},   {0xFF000015, "cl3DDkShadow"},    {0xFF000016, "cl3DLight"},
       {0xFF000005, "clWindow"},      {0xFF000006, "clWindowFrame"},   {0xFF000008, "clWindowText"}},
      otULong);
  return T;
}

// Lists the pen's published properties, each bound to its getter and setter. Color takes the
// colour identifier record instead of a plain number type, and each property names its default
// value.
const TPublishedClass& TPen::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TPen, TPersistent>({
      Property("Color", &TPen::Color, &TPen::SetColor).Type(ColorTypeInfo()).Default(clBlack),
      Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid),
      Property("Width", &TPen::Width, &TPen::SetWidth).Default(1),
  });
  return Info;
}

// The brush's published properties follow the same pattern as the pen's, with clWhite and bsSolid
// as defaults.
const TPublishedClass& TBrush::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TBrush, TPersistent>({
      Property("Color", &TBrush::Color, &TBrush::SetColor).Type(ColorTypeInfo()).Default(clWhite),
      Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid),
  });
  return Info;
}

// No font property names a default. Size is marked Stored(false), while Height is not, so Height
// is the size kept as stored state and Size stays readable and writable.
const TPublishedClass& TFont::PublishedInfo() {
  static const TPublishedClass Info = PublishClass<TFont, TPersistent>({
      Property("Color", &TFont::Color, &TFont::SetColor).Type(ColorTypeInfo()),
      Property("Height", &TFont::Height, &TFont::SetHeight),
      Property("Name", &TFont::Name, &TFont::SetName),
      Property("Size", &TFont::Size, &TFont::SetSize).Stored(false),
      Property("Style", &TFont::Style, &TFont::SetStyle),
  });
  return Info;
}

}  // namespace vyr
