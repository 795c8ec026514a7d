// Calendar and number words, language names and language codes.
// Accented letters are Windows-1252 bytes; a literal is split after each escape ("M\xE4" "rz")
// so that a following letter cannot extend the hexadecimal escape.
#include "vyrkestrum/foundation/tables.h"

namespace vyr {

// There is one row per language, from lgUnknown to lgSpanish. The lgUnknown row holds placeholder
// codes (M01 to M12) instead of words. Each row has entries for numbers 1 to 12.
const TNumberedTexts<1, 12> MonthShort[lgSpanish + 1] = {
    {"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"J\xE4"
     "n",
     "Feb",
     "M\xE4"
     "r",
     "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
    {"jan",
     "f\xE9"
     "v",
     "mar", "avr", "mai", "juin", "jul", "ao\xFB", "sep", "oct", "nov",
     "d\xE9"
     "c"},
    {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"},
};

// Uses the same row layout as MonthShort; the French and German rows split literals after each
// accented byte.
const TNumberedTexts<1, 12> MonthLong[lgSpanish + 1] = {
    {"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
    {"J\xE4"
     "nner",
     "Februar",
     "M\xE4"
     "rz",
     "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember"},
    // "février " keeps its trailing blank.
    {"janvier",
     "f\xE9"
     "vrier ",
     "mars", "avril", "mai", "juin", "juillet",
     "ao\xFB"
     "t",
     "septembre", "octobre", "novembre",
     "d\xE9"
     "cembre"},
    {"enero", "febrero", "marzo", "abril", "mai", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre",
     "diciembre"},
};

// The rows list the days from Monday to Sunday, so entry 1 is Monday and entry 7 is Sunday. The
// lgUnknown row uses the placeholders D01 to D07.
const TNumberedTexts<1, 7> WeekDayShort[lgSpanish + 1] = {
    {"D01", "D02", "D03", "D04", "D05", "D06", "D07"}, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
    {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},        {"lun", "mar", "mer", "jeu", "ven", "sam", "dim"},
    {"lun", "mar", "mie", "jue", "vie", "sab", "dom"},
};

const TNumberedTexts<1, 7> WeekDayLong[lgSpanish + 1] = {
    {"D01", "D02", "D03", "D04", "D05", "D06", "D07"},
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
    {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
    {"lunes", "martes",
     "mi\xE9"
     "rcoles",
     "jueves", "viernes",
     "s\xE1"
     "bado",
     "domingo"},
};

// These rows count from 0 and hold 13 words each, zero to twelve.
const TNumberedTexts<0, 12> NumWords[lgSpanish + 1] = {
    {"N00", "N01", "N02", "N03", "N04", "N05", "N06", "N07", "N08", "N09", "N10", "N11", "N12"},
    {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve"},
    {"null", "eins", "zwei", "drei", "vier",
     "f\xFC"
     "nf",
     "sechs", "sieben", "acht", "neun", "zehn", "elf",
     "zw\xF6"
     "lf"},
    {"z\xE9"
     "ro",
     "celui", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "onze", "douze"},
    {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez", "once", "doce"},
};

const std::string LanguageID[lgSpanish + 1][lgSpanish + 1] = {
    {"???", "???", "???", "???", "???"},
    {"???", "English", "German", "French", "Spanish"},
    {"???", "englisch", "deutsch",
     "franz\xF6"
     "sisch",
     "spanisch"},
    {"???", "anglais", "allemand",
     "fran\xE7"
     "ais",
     "espagnol"},
    {"???",
     "ingl\xE9"
     "s",
     "alem\xE1"
     "n",
     "franc\xE9"
     "s",
     "espa\xF1"
     "ol"},
};

const std::string ISO639_2Char[lgSpanish + 1] = {"??", "en", "de", "fr", "es"};
const std::string ISO639_3Char[lgSpanish + 1] = {"???", "eng", "ger", "fre", "spa"};

}  // namespace vyr
