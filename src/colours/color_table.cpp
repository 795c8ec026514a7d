// The built-in colour tables. Everything here is constant-initialised (no static constructors),
// so it can be read at any time, even before the library's modules are started.
#include <string_view>

#include "colours/color_table.h"
#include "vyrkestrum/colours/color_names.h"

namespace vyr {

// Row i holds the value of the colour named by detail::kColorNames[i].
constexpr TColor AllVYRColors[466] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,  // 0
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,  // 8
    0xC0DCC0, 0xF0FBFF, 0xA4A0A0, 0xFFF8F0, 0xD7EBFA, 0xDBEFFF, 0xCCDFEE, 0xB0C0CD,  // 16
    0x78838B, 0xD4FF7F, 0xD4FF7F, 0xC6EE76, 0xAACD66, 0x748B45, 0xFFFFF0, 0xFFFFF0,  // 24
    0xEEEEE0, 0xCDCDC1, 0x8B8B83, 0xDCF5F5, 0xC4E4FF, 0xC4E4FF, 0xB7D5EE, 0x9EB7CD,  // 32
    0x6B7D8B, 0xCDEBFF, 0xFF0000, 0xEE0000, 0xCD0000, 0x8B0000, 0xE22B8A, 0x778899,  // 40
    0x2A2AA5, 0x4040FF, 0x3B3BEE, 0x3333CD, 0x23238B, 0x87B8DE, 0x9BD3FF, 0x91C5EE,  // 48
    0x7DAACD, 0x55738B, 0xA09E5F, 0xFFF598, 0xEEE58E, 0xCDC57A, 0x8B8653, 0x222222,  // 56
    0x00FF7F, 0x00FF7F, 0x00EE76, 0x00CD66, 0x008B45, 0x1E69D2, 0x247FFF, 0x2176EE,  // 64
    0x1D66CD, 0x13458B, 0x507FFF, 0x5672FF, 0x506AEE, 0x455BCD, 0x2F3E8B, 0xED9564,  // 72
    0xDCF8FF, 0xDCF8FF, 0xCDE8EE, 0xB1C8CD, 0x78888B, 0x3C14DC, 0xFFFF00, 0xFFFF00,  // 80
    0xEEEE00, 0xCDCD00, 0x8B8B00, 0x8B0000, 0x8B8B00, 0x0B86B8, 0x0FB9FF, 0x0EADEE,  // 88
    0x0C95CD, 0x08658B, 0xA9A9A9, 0x006400, 0x6BB7BD, 0x8B008B, 0x2F6B55, 0x70FFCA,  // 96
    0x68EEBC, 0x5ACDA2, 0x3D8B6E, 0x008CFF, 0x007FFF, 0x0076EE, 0x0066CD, 0x00458B,  // 104
    0xCC3299, 0xFF3EBF, 0xEE3AB2, 0xCD329A, 0x8B2268, 0x00008B, 0x7A96E9, 0x8FBC8F,  // 112
    0xC1FFC1, 0xB4EEB4, 0x9BCD9B, 0x698B69, 0x8B3D48, 0x4F4F2F, 0xFFFF97, 0xEEEE8D,  // 120
    0xCDCD79, 0x8B8B52, 0xD1CE00, 0xD30094, 0x9314FF, 0x9314FF, 0x8912EE, 0x7610CD,  // 128
    0x500A8B, 0xFFBF00, 0xFFBF00, 0xEEB200, 0xCD9A00, 0x8B6800, 0x696969, 0xFF901E,  // 136
    0xFF901E, 0xEE861C, 0xCD7418, 0x8B4E10, 0x2222B2, 0x3030FF, 0x2C2CEE, 0x2626CD,  // 144
    0x1A1A8B, 0xF0FAFF, 0x228B22, 0xDCDCDC, 0xFFF8F8, 0x00D7FF, 0x00D7FF, 0x00C9EE,  // 152
    0x00ADCD, 0x00758B, 0x20A5DA, 0x25C1FF, 0x22B4EE, 0x1D9BCD, 0x14698B, 0x00FF00,  // 160
    0x00EE00, 0x00CD00, 0x008B00, 0x2FFFAD, 0xF0FFF0, 0xF0FFF0, 0xE0EEE0, 0xC1CDC1,  // 168
    0x838B83, 0xB469FF, 0xB46EFF, 0xA76AEE, 0x9060CD, 0x623A8B, 0x5C5CCD, 0x6A6AFF,  // 176
    0x6363EE, 0x5555CD, 0x3A3A8B, 0x82004B, 0xF0FFFF, 0xF0FFFF, 0xE0EEEE, 0xC1CDCD,  // 184
    0x838B8B, 0x8CE6F0, 0x8FF6FF, 0x85E6EE, 0x73C6CD, 0x4E868B, 0xFAE6E6, 0xF5F0FF,  // 192
    0xF5F0FF, 0xE5E0EE, 0xC5C1CD, 0x86838B, 0x00FC7C, 0xCDFAFF, 0xCDFAFF, 0xBFE9EE,  // 200
    0xA5C9CD, 0x70898B, 0xE6D8AD, 0xFFEFBF, 0xEEDFB2, 0xCDC09A, 0x8B8368, 0x8080F0,  // 208
    0xFFFFE0, 0xFFFFE0, 0xEEEED1, 0xCDCDB4, 0x8B8B7A, 0x82DDEE, 0x8BECFF, 0x82DCEE,  // 216
    0x70BECD, 0x4C818B, 0xD2FAFA, 0xD3D3D3, 0x90EE90, 0xC1B6FF, 0xB9AEFF, 0xADA2EE,  // 224
    0x958CCD, 0x655F8B, 0x7AA0FF, 0x7AA0FF, 0x7295EE, 0x6281CD, 0x42578B, 0xAAB220,  // 232
    0xFACE87, 0xFFE2B0, 0xEED3A4, 0xCDB68D, 0x8B7B60, 0xFF7084, 0x998877, 0xDEC4B0,  // 240
    0xFFE1CA, 0xEED2BC, 0xCDB5A2, 0x8B7B6E, 0xE0FFFF, 0xE0FFFF, 0xD1EEEE, 0xB4CDCD,  // 248
    0x7A8B8B, 0x32CD32, 0xE6F0FA, 0xFF00FF, 0xFF00FF, 0xEE00EE, 0xCD00CD, 0x8B008B,  // 256
    0xB334FF, 0xA730EE, 0x9029CD, 0x621C8B, 0xAACD66, 0xCD0000, 0xD355BA, 0xFF66E0,  // 264
    0xEE5FD1, 0xCD52B4, 0x8B377A, 0xDB7093, 0xFF82AB, 0xEE799F, 0xCD6889, 0x8B475D,  // 272
    0x71B33C, 0xEE687B, 0x9AFA00, 0xCCD148, 0x8515C7, 0x701919, 0xFAFFF5, 0xE1E4FF,  // 280
    0xE1E4FF, 0xD2D5EE, 0xB5B7CD, 0x7B7D8B, 0xB5E4FF, 0xADDEFF, 0xADDEFF, 0xA1CFEE,  // 288
    0x8BB3CD, 0x5E798B, 0x800000, 0xE6F5FD, 0x238E6B, 0x3EFFC0, 0x3AEEB3, 0x32CD9A,  // 296
    0x228B69, 0x00A5FF, 0x00A5FF, 0x009AEE, 0x0085CD, 0x005A8B, 0x0045FF, 0x0045FF,  // 304
    0x0040EE, 0x0037CD, 0x00258B, 0xD670DA, 0xFA83FF, 0xE97AEE, 0xC969CD, 0x89478B,  // 312
    0xAAE8EE, 0x98FB98, 0x9AFF9A, 0x90EE90, 0x7CCD7C, 0x548B54, 0xEEEEAF, 0xFFFFBB,  // 320
    0xEEEEAE, 0xCDCD96, 0x8B8B66, 0x9370DB, 0xAB82FF, 0x9F79EE, 0x8968CD, 0x5D478B,  // 328
    0xD5EFFF, 0xB9DAFF, 0xB9DAFF, 0xADCBEE, 0x95AFCD, 0x65778B, 0x3F85CD, 0xCBC0FF,  // 336
    0xC5B5FF, 0xB8A9EE, 0x9E91CD, 0x6C638B, 0xDDA0DD, 0xFFBBFF, 0xEEAEEE, 0xCD96CD,  // 344
    0x8B668B, 0xE6E0B0, 0xFF309B, 0xEE2C91, 0xCD267D, 0x8B1A55, 0x993366, 0x0000FF,  // 352
    0x0000EE, 0x0000CD, 0x00008B, 0x8F8FBC, 0xC1C1FF, 0xB4B4EE, 0x9B9BCD, 0x69698B,  // 360
    0xE16941, 0xFF7648, 0xEE6E43, 0xCD5F3A, 0x8B4027, 0x13458B, 0x7280FA, 0x698CFF,  // 368
    0x6282EE, 0x5470CD, 0x394C8B, 0x60A4F4, 0x578B2E, 0x9FFF54, 0x94EE4E, 0x80CD43,  // 376
    0x578B2E, 0xEEF5FF, 0xEEF5FF, 0xDEE5EE, 0xBFC5CD, 0x82868B, 0x2D52A0, 0x4782FF,  // 384
    0x4279EE, 0x3968CD, 0x26478B, 0xF0CAA6, 0xEBCE87, 0xEEC07E, 0xCDA66C, 0x8B704A,  // 392
    0xCD5A6A, 0xFF6F83, 0xEE677A, 0xCD5969, 0x8B3C47, 0x908070, 0xFFE2C6, 0xEED3B9,  // 400
    0xCDB69F, 0x8B7B6C, 0xFAFAFF, 0xFAFAFF, 0xE9E9EE, 0xC9C9CD, 0x89898B, 0x7FFF00,  // 408
    0x7FFF00, 0x76EE00, 0x66CD00, 0x458B00, 0xB48246, 0xFFB863, 0xEEAC5C, 0xCD944F,  // 416
    0x8B6436, 0x8CB4D2, 0x4FA5FF, 0x499AEE, 0x3F85CD, 0x2B5A8B, 0xD8BFD8, 0xFFE1FF,  // 424
    0xEED2EE, 0xCDB5CD, 0x8B7B8B, 0x4763FF, 0x4763FF, 0x425CEE, 0x394FCD, 0x26368B,  // 432
    0xD0E040, 0xFFF500, 0xEEE500, 0xCDC500, 0x8B8600, 0xEE82EE, 0x9020D0, 0x963EFF,  // 440
    0x8C3AEE, 0x7832CD, 0x52228B, 0x808080, 0x008000, 0x000080, 0x800080, 0xB3DEF5,  // 448
    0xBAE7FF, 0xAED8EE, 0x96BACD, 0x667E8B, 0xF5F5F5, 0x00FFFF, 0x00EEEE, 0x00CDCD,  // 456
    0x008B8B, 0x32CD9A,                                                              // 464
};

namespace detail {

// Name i belongs to AllVYRColors[i], and inserting a name needs its value at the same index in
// that table. The static_asserts in color_names.cpp check only the lengths, not this pairing. The
// number after each group of four names is the index of the group's first name, so "// 8" follows
// Silver, Red, Lime and Yellow at 8..11. Values keep red in the low byte: Red at 9 is 0x0000FF and
// Blue at 12 is 0xFF0000. Some names share a value, such as Maroon at 1 and WebMaroon at 453 (both
// 0x000080), and a lookup by value returns the first of these.
constexpr std::string_view kColorNames[kColorTableSize] = {
    "Black",
    "Maroon",
    "Green",
    "Olive",  // 0
    "Navy",
    "Purple",
    "Teal",
    "Gray",  // 4
    "Silver",
    "Red",
    "Lime",
    "Yellow",  // 8
    "Blue",
    "Fuchsia",
    "Aqua",
    "White",  // 12
    "MoneyGreen",
    "Cream",
    "MedGray",
    "AliceBlue",  // 16
    "AntiqueWhite",
    "AntiqueWhite1",
    "AntiqueWhite2",
    "AntiqueWhite3",  // 20
    "AntiqueWhite4",
    "Aquamarine",
    "Aquamarine1",
    "Aquamarine2",  // 24
    "Aquamarine3",
    "Aquamarine4",
    "Azure",
    "Azure1",  // 28
    "Azure2",
    "Azure3",
    "Azure4",
    "Beige",  // 32
    "Bisque",
    "Bisque1",
    "Bisque2",
    "Bisque3",  // 36
    "Bisque4",
    "BlanchedAlmond",
    "Blue1",
    "Blue2",  // 40
    "Blue3",
    "Blue4",
    "BlueViolet",
    "Bronze",  // 44
    "Brown",
    "Brown1",
    "Brown2",
    "Brown3",  // 48
    "Brown4",
    "BurlyWood",
    "BurlyWood1",
    "BurlyWood2",  // 52
    "BurlyWood3",
    "BurlyWood4",
    "CadetBlue",
    "CadetBlue1",  // 56
    "CadetBlue2",
    "CadetBlue3",
    "CadetBlue4",
    "Carbon",  // 60
    "Chartreuse",
    "Chartreuse1",
    "Chartreuse2",
    "Chartreuse3",  // 64
    "Chartreuse4",
    "Chocolate",
    "Chocolate1",
    "Chocolate2",  // 68
    "Chocolate3",
    "Chocolate4",
    "Coral",
    "Coral1",  // 72
    "Coral2",
    "Coral3",
    "Coral4",
    "CornflowerBlue",  // 76
    "CornSilk",
    "CornSilk1",
    "CornSilk2",
    "CornSilk3",  // 80
    "CornSilk4",
    "Crimson",
    "Cyan",
    "Cyan1",  // 84
    "Cyan2",
    "Cyan3",
    "Cyan4",
    "DarkBlue",  // 88
    "DarkCyan",
    "DarkGoldenRod",
    "DarkGoldenRod1",
    "DarkGoldenRod2",  // 92
    "DarkGoldenRod3",
    "DarkGoldenRod4",
    "DarkGray",
    "DarkGreen",  // 96
    "DarkKhaki",
    "DarkMagenta",
    "DarkOliveGreen",
    "DarkOliveGreen1",  // 100
    "DarkOliveGreen2",
    "DarkOliveGreen3",
    "DarkOliveGreen4",
    "DarkOrange",  // 104
    "DarkOrange1",
    "DarkOrange2",
    "DarkOrange3",
    "DarkOrange4",  // 108
    "DarkOrchid",
    "DarkOrchid1",
    "DarkOrchid2",
    "DarkOrchid3",  // 112
    "DarkOrchid4",
    "DarkRed",
    "DarkSalmon",
    "DarkSeaGreen",  // 116
    "DarkSeaGreen1",
    "DarkSeaGreen2",
    "DarkSeaGreen3",
    "DarkSeaGreen4",  // 120
    "DarkSlateBlue",
    "DarkSlateGray",
    "DarkSlateGray1",
    "DarkSlateGray2",  // 124
    "DarkSlateGray3",
    "DarkSlateGray4",
    "DarkTurquoise",
    "DarkViolet",  // 128
    "DeepPink",
    "DeepPink1",
    "DeepPink2",
    "DeepPink3",  // 132
    "DeepPink4",
    "DeepSkyBlue",
    "DeepSkyBlue1",
    "DeepSkyBlue2",  // 136
    "DeepSkyBlue3",
    "DeepSkyBlue4",
    "DimGray",
    "DodgerBlue",  // 140
    "DodgerBlue1",
    "DodgerBlue2",
    "DodgerBlue3",
    "DodgerBlue4",  // 144
    "FireBrick",
    "FireBrick1",
    "FireBrick2",
    "FireBrick3",  // 148
    "FireBrick4",
    "FloralWhite",
    "ForestGreen",
    "Gainsboro",  // 152
    "GhostWhite",
    "Gold",
    "Gold1",
    "Gold2",  // 156
    "Gold3",
    "Gold4",
    "GoldenRod",
    "GoldenRod1",  // 160
    "GoldenRod2",
    "GoldenRod3",
    "GoldenRod4",
    "Green1",  // 164
    "Green2",
    "Green3",
    "Green4",
    "GreenYellow",  // 168
    "HoneyDew",
    "HoneyDew1",
    "HoneyDew2",
    "HoneyDew3",  // 172
    "HoneyDew4",
    "HotPink",
    "HotPink1",
    "HotPink2",  // 176
    "HotPink3",
    "HotPink4",
    "IndianRed",
    "IndianRed1",  // 180
    "IndianRed2",
    "IndianRed3",
    "IndianRed4",
    "Indigo",  // 184
    "Ivory",
    "Ivory1",
    "Ivory2",
    "Ivory3",  // 188
    "Ivory4",
    "Khaki",
    "Khaki1",
    "Khaki2",  // 192
    "Khaki3",
    "Khaki4",
    "Lavender",
    "LavenderBlush",  // 196
    "LavenderBlush1",
    "LavenderBlush2",
    "LavenderBlush3",
    "LavenderBlush4",  // 200
    "LawnGreen",
    "LemonChiffon",
    "LemonChiffon1",
    "LemonChiffon2",  // 204
    "LemonChiffon3",
    "LemonChiffon4",
    "LightBlue",
    "LightBlue1",  // 208
    "LightBlue2",
    "LightBlue3",
    "LightBlue4",
    "LightCoral",  // 212
    "LightCyan",
    "LightCyan1",
    "LightCyan2",
    "LightCyan3",  // 216
    "LightCyan4",
    "LightGoldenRod",
    "LightGoldenRod1",
    "LightGoldenRod2",  // 220
    "LightGoldenRod3",
    "LightGoldenRod4",
    "LightGoldenRodYellow",
    "LightGray",  // 224
    "LightGreen",
    "LightPink",
    "LightPink1",
    "LightPink2",  // 228
    "LightPink3",
    "LightPink4",
    "LightSalmon",
    "LightSalmon1",  // 232
    "LightSalmon2",
    "LightSalmon3",
    "LightSalmon4",
    "LightSeaGreen",  // 236
    "LightSkyBlue",
    "LightSkyBlue1",
    "LightSkyBlue2",
    "LightSkyBlue3",  // 240
    "LightSkyBlue4",
    "LightSlateBlue",
    "LightSlateGray",
    "LightSteelBlue",  // 244
    "LightSteelBlue1",
    "LightSteelBlue2",
    "LightSteelBlue3",
    "LightSteelBlue4",  // 248
    "LightYellow",
    "LightYellow1",
    "LightYellow2",
    "LightYellow3",  // 252
    "LightYellow4",
    "LimeGreen",
    "Linen",
    "Magenta",  // 256
    "Magenta1",
    "Magenta2",
    "Magenta3",
    "Magenta4",  // 260
    "Maroon1",
    "Maroon2",
    "Maroon3",
    "Maroon4",  // 264
    "MediumAquamarine",
    "MediumBlue",
    "MediumOrchid",
    "MediumOrchid1",  // 268
    "MediumOrchid2",
    "MediumOrchid3",
    "MediumOrchid4",
    "MediumPurple",  // 272
    "MediumPurple1",
    "MediumPurple2",
    "MediumPurple3",
    "MediumPurple4",  // 276
    "MediumSeaGreen",
    "MediumSlateBlue",
    "MediumSpringGreen",
    "MediumTurquoise",  // 280
    "MediumVioletRed",
    "MidnightBlue",
    "MintCream",
    "MistyRose",  // 284
    "MistyRose1",
    "MistyRose2",
    "MistyRose3",
    "MistyRose4",  // 288
    "Moccasin",
    "NavajoWhite",
    "NavajoWhite1",
    "NavajoWhite2",  // 292
    "NavajoWhite3",
    "NavajoWhite4",
    "NavyBlue",
    "OldLace",  // 296
    "OliveDrab",
    "OliveDrab1",
    "OliveDrab2",
    "OliveDrab3",  // 300
    "OliveDrab4",
    "Orange",
    "Orange1",
    "Orange2",  // 304
    "Orange3",
    "Orange4",
    "OrangeRed",
    "OrangeRed1",  // 308
    "OrangeRed2",
    "OrangeRed3",
    "OrangeRed4",
    "Orchid",  // 312
    "Orchid1",
    "Orchid2",
    "Orchid3",
    "Orchid4",  // 316
    "PaleGoldenRod",
    "PaleGreen",
    "PaleGreen1",
    "PaleGreen2",  // 320
    "PaleGreen3",
    "PaleGreen4",
    "PaleTurquoise",
    "PaleTurquoise1",  // 324
    "PaleTurquoise2",
    "PaleTurquoise3",
    "PaleTurquoise4",
    "PaleVioletRed",  // 328
    "PaleVioletRed1",
    "PaleVioletRed2",
    "PaleVioletRed3",
    "PaleVioletRed4",  // 332
    "PapayaWhip",
    "PeachPuff",
    "PeachPuff1",
    "PeachPuff2",  // 336
    "PeachPuff3",
    "PeachPuff4",
    "Peru",
    "Pink",  // 340
    "Pink1",
    "Pink2",
    "Pink3",
    "Pink4",  // 344
    "Plum",
    "Plum1",
    "Plum2",
    "Plum3",  // 348
    "Plum4",
    "PowderBlue",
    "Purple1",
    "Purple2",  // 352
    "Purple3",
    "Purple4",
    "RebeccaPurple",
    "Red1",  // 356
    "Red2",
    "Red3",
    "Red4",
    "RosyBrown",  // 360
    "RosyBrown1",
    "RosyBrown2",
    "RosyBrown3",
    "RosyBrown4",  // 364
    "RoyalBlue",
    "RoyalBlue1",
    "RoyalBlue2",
    "RoyalBlue3",  // 368
    "RoyalBlue4",
    "SaddleBrown",
    "Salmon",
    "Salmon1",  // 372
    "Salmon2",
    "Salmon3",
    "Salmon4",
    "SandyBrown",  // 376
    "SeaGreen",
    "SeaGreen1",
    "SeaGreen2",
    "SeaGreen3",  // 380
    "SeaGreen4",
    "SeaShell",
    "SeaShell1",
    "SeaShell2",  // 384
    "SeaShell3",
    "SeaShell4",
    "Sienna",
    "Sienna1",  // 388
    "Sienna2",
    "Sienna3",
    "Sienna4",
    "SkyBlue",  // 392
    "SkyBlue1",
    "SkyBlue2",
    "SkyBlue3",
    "SkyBlue4",  // 396
    "SlateBlue",
    "SlateBlue1",
    "SlateBlue2",
    "SlateBlue3",  // 400
    "SlateBlue4",
    "SlateGray",
    "SlateGray1",
    "SlateGray2",  // 404
    "SlateGray3",
    "SlateGray4",
    "Snow",
    "Snow1",  // 408
    "Snow2",
    "Snow3",
    "Snow4",
    "SpringGreen",  // 412
    "SpringGreen1",
    "SpringGreen2",
    "SpringGreen3",
    "SpringGreen4",  // 416
    "SteelBlue",
    "SteelBlue1",
    "SteelBlue2",
    "SteelBlue3",  // 420
    "SteelBlue4",
    "Tan",
    "Tan1",
    "Tan2",  // 424
    "Tan3",
    "Tan4",
    "Thistle",
    "Thistle1",  // 428
    "Thistle2",
    "Thistle3",
    "Thistle4",
    "Tomato",  // 432
    "Tomato1",
    "Tomato2",
    "Tomato3",
    "Tomato4",  // 436
    "Turquoise",
    "Turquoise1",
    "Turquoise2",
    "Turquoise3",  // 440
    "Turquoise4",
    "Violet",
    "VioletRed",
    "VioletRed1",  // 444
    "VioletRed2",
    "VioletRed3",
    "VioletRed4",
    "WebGray",  // 448
    "WebGreen",
    "WebMaroon",
    "WebPurple",
    "Wheat",  // 452
    "Wheat1",
    "Wheat2",
    "Wheat3",
    "Wheat4",  // 456
    "WhiteSmoke",
    "Yellow1",
    "Yellow2",
    "Yellow3",  // 460
    "Yellow4",
    "YellowGreen",  // 464
};

namespace {

// The value of the first row with this name; an unknown name stops the compilation.
consteval TColor Named(std::string_view Name) {
  // This is a linear, exact and case-sensitive comparison run at compile time. A name occurring
  // twice would yield only its first row's value.
  for (std::size_t i = 0; i < kColorTableSize; ++i)
    if (kColorNames[i] == Name) return AllVYRColors[i];
  // Evaluating a throw is not allowed in constant evaluation, so reaching this line makes the
  // consteval call fail to compile.
  throw "unknown colour name";
}

}  // namespace
}  // namespace detail

// Every entry is looked up by name at compile time, so these values follow AllVYRColors
// automatically, and a misspelt or removed name breaks the build. For example, Named("Maroon")
// finds index 1 and yields 0x000080. The bound of 145 must match the list: more names fail to
// compile, while fewer leave the trailing entries 0.
constexpr TColor X11Colors[145] = {
    detail::Named("AliceBlue"),
    detail::Named("AntiqueWhite"),
    detail::Named("Aqua"),
    detail::Named("Aquamarine"),
    detail::Named("Azure"),
    detail::Named("Beige"),
    detail::Named("Bisque"),
    detail::Named("Black"),
    detail::Named("BlanchedAlmond"),
    detail::Named("Blue"),
    detail::Named("BlueViolet"),
    detail::Named("Brown"),
    detail::Named("BurlyWood"),
    detail::Named("CadetBlue"),
    detail::Named("Chartreuse"),
    detail::Named("Chocolate"),
    detail::Named("Coral"),
    detail::Named("CornflowerBlue"),
    detail::Named("CornSilk"),
    detail::Named("Crimson"),
    detail::Named("Cyan"),
    detail::Named("DarkBlue"),
    detail::Named("DarkCyan"),
    detail::Named("DarkGoldenRod"),
    detail::Named("DarkGray"),
    detail::Named("DarkGreen"),
    detail::Named("DarkKhaki"),
    detail::Named("DarkMagenta"),
    detail::Named("DarkOliveGreen"),
    detail::Named("DarkOrange"),
    detail::Named("DarkOrchid"),
    detail::Named("DarkRed"),
    detail::Named("DarkSalmon"),
    detail::Named("DarkSeaGreen"),
    detail::Named("DarkSlateBlue"),
    detail::Named("DarkSlateGray"),
    detail::Named("DarkTurquoise"),
    detail::Named("DarkViolet"),
    detail::Named("DeepPink"),
    detail::Named("DeepSkyBlue"),
    detail::Named("DimGray"),
    detail::Named("DodgerBlue"),
    detail::Named("FireBrick"),
    detail::Named("FloralWhite"),
    detail::Named("ForestGreen"),
    detail::Named("Fuchsia"),
    detail::Named("Gainsboro"),
    detail::Named("GhostWhite"),
    detail::Named("Gold"),
    detail::Named("GoldenRod"),
    detail::Named("Gray"),
    detail::Named("Green"),
    detail::Named("GreenYellow"),
    detail::Named("HoneyDew"),
    detail::Named("HotPink"),
    detail::Named("IndianRed"),
    detail::Named("Indigo"),
    detail::Named("Ivory"),
    detail::Named("Khaki"),
    detail::Named("Lavender"),
    detail::Named("LavenderBlush"),
    detail::Named("LawnGreen"),
    detail::Named("LemonChiffon"),
    detail::Named("LightBlue"),
    detail::Named("LightCoral"),
    detail::Named("LightCyan"),
    detail::Named("LightGoldenRod"),
    detail::Named("LightGray"),
    detail::Named("LightGreen"),
    detail::Named("LightPink"),
    detail::Named("LightSalmon"),
    detail::Named("LightSeaGreen"),
    detail::Named("LightSkyBlue"),
    detail::Named("LightSlateBlue"),
    detail::Named("LightSlateGray"),
    detail::Named("LightSteelBlue"),
    detail::Named("LightYellow"),
    detail::Named("Lime"),
    detail::Named("LimeGreen"),
    detail::Named("Linen"),
    detail::Named("Magenta"),
    detail::Named("Maroon"),
    detail::Named("MediumAquamarine"),
    detail::Named("MediumBlue"),
    detail::Named("MediumOrchid"),
    detail::Named("MediumPurple"),
    detail::Named("MediumSeaGreen"),
    detail::Named("MediumSlateBlue"),
    detail::Named("MediumSpringGreen"),
    detail::Named("MediumTurquoise"),
    detail::Named("MediumVioletRed"),
    detail::Named("MidnightBlue"),
    detail::Named("MintCream"),
    detail::Named("MistyRose"),
    detail::Named("Moccasin"),
    detail::Named("NavajoWhite"),
    detail::Named("Navy"),
    detail::Named("OldLace"),
    detail::Named("Olive"),
    detail::Named("OliveDrab"),
    detail::Named("Orange"),
    detail::Named("OrangeRed"),
    detail::Named("Orchid"),
    detail::Named("PaleGoldenRod"),
    detail::Named("PaleGreen"),
    detail::Named("PaleTurquoise"),
    detail::Named("PaleVioletRed"),
    detail::Named("PapayaWhip"),
    detail::Named("PeachPuff"),
    detail::Named("Peru"),
    detail::Named("Pink"),
    detail::Named("Plum"),
    detail::Named("PowderBlue"),
    detail::Named("Purple"),
    detail::Named("RebeccaPurple"),
    detail::Named("Red"),
    detail::Named("RosyBrown"),
    detail::Named("RoyalBlue"),
    detail::Named("SaddleBrown"),
    detail::Named("Salmon"),
    detail::Named("SandyBrown"),
    detail::Named("SeaGreen"),
    detail::Named("SeaShell"),
    detail::Named("Sienna"),
    detail::Named("Silver"),
    detail::Named("SkyBlue"),
    detail::Named("SlateBlue"),
    detail::Named("SlateGray"),
    detail::Named("Snow"),
    detail::Named("SpringGreen"),
    detail::Named("SteelBlue"),
    detail::Named("Tan"),
    detail::Named("Thistle"),
    detail::Named("Tomato"),
    detail::Named("Turquoise"),
    detail::Named("Violet"),
    detail::Named("WebGray"),
    detail::Named("WebGreen"),
    detail::Named("WebMaroon"),
    detail::Named("WebPurple"),
    detail::Named("Wheat"),
    detail::Named("White"),
    detail::Named("WhiteSmoke"),
    detail::Named("Yellow"),
    detail::Named("YellowGreen"),
};

// The first twenty entries equal the values AllVYRColors holds under the same names, such as
// MoneyGreen at 16 and SkyBlue at 395. The remaining entries lie above 0xFFFFFF, where no value of
// AllVYRColors lies, so ObtainColorName gives only their hexadecimal form, for example
// "$1FFFFFFF".
constexpr TColor PredefinedColors[47] = {
    // the sixteen basic colours, MoneyGreen, SkyBlue, Cream, MedGray
    0x00000000,
    0x00000080,
    0x00008000,
    0x00008080,
    0x00800000,
    0x00800080,
    0x00808000,
    0x00808080,
    0x00C0C0C0,
    0x000000FF,
    0x0000FF00,
    0x0000FFFF,
    0x00FF0000,
    0x00FF00FF,
    0x00FFFF00,
    0x00FFFFFF,
    0x00C0DCC0,
    0x00F0CAA6,
    0x00F0FBFF,
    0x00A4A0A0,
    // display colours of the system, no colour (1FFFFFFF) and the default colour (20000000)
    0xFF00000A,
    0xFF000002,
    0xFF00000C,
    0xFF000001,
    0xFF00000F,
    0xFF000014,
    0xFF000010,
    0xFF000012,
    0xFF000009,
    0x20000000,
    0xFF000011,
    0xFF00000D,
    0xFF00000E,
    0xFF00000B,
    0xFF000003,
    0xFF000013,
    0xFF000018,
    0xFF000017,
    0xFF000004,
    0xFF000007,
    0x1FFFFFFF,
    0xFF000000,
    0xFF000015,
    0xFF000016,
    0xFF000005,
    0xFF000006,
    0xFF000008,
};

}  // namespace vyr
