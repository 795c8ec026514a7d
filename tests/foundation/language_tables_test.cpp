// Calendar and number words, language names and codes, HTML entity names. The expected words
// are written here in UTF-8 and converted, so a wrong Windows-1252 byte in the library shows.
#include <gtest/gtest.h>
#include <vyrkestrum/VYR_vyrbase.h>

#include <string>
#include <vector>

namespace vyr {
namespace {

// UTF-8 text of the Latin-1 range to Windows-1252 bytes (both agree on U+00A0..U+00FF).
std::string ToCp1252(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // Lead bytes 0xC2 and 0xC3 cover U+0080..U+00FF. The lead's low two bits and the next byte's
    // low six form the single byte: é is C3 A9, giving (3<<6)|0x29 = 0xE9.
    if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else {
      // ASCII and any other byte are copied unchanged; a lead byte at the very end is copied too,
      // since no continuation follows it.
      out += static_cast<char>(c);
    }
  }
  return out;
}

using Words = std::vector<std::string>;

// Compares a numbered row with its expected words (first word at Row.Low()).
template <class Row>
void ExpectRow(const Row& row, const Words& utf8, size_t capacity, const char* what) {
  // A length mismatch stops this row before any indexing, so a short row is never read past its
  // end.
  ASSERT_EQ(row.size(), utf8.size()) << what;
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Rows are indexed from Low(), not 0. Months and weekdays start at their calendar number 1,
    // and NumWords starts at zero, as the index test below relies on.
    const std::string& actual = row[row.Low() + static_cast<Integer>(i)];
    EXPECT_EQ(actual, ToCp1252(utf8[i])) << what << " #" << row.Low() + static_cast<Integer>(i);
    // Capacity is counted in bytes of the stored Windows-1252 text, where each accented letter
    // takes one byte.
    EXPECT_LE(actual.size(), capacity) << what << " " << actual;
  }
}

// Expected words for one language, each row in index order.
struct LanguageRows {
  TLanguage Language;
  Words MonthShort, MonthLong, WeekDayShort, WeekDayLong, NumWords;
};

// Built once, on the first call, in a function-local static. Rows follow TLanguage order from
// lgUnknown, whose words are placeholders such as M01 and N00.
const std::vector<LanguageRows>& Expected() {
  static const std::vector<LanguageRows> rows = {
      {lgUnknown,
       {"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
       {"M01", "M02", "M03", "M04", "M05", "M06", "M07", "M08", "M09", "M10", "M11", "M12"},
       {"D01", "D02", "D03", "D04", "D05", "D06", "D07"},
       {"D01", "D02", "D03", "D04", "D05", "D06", "D07"},
       {"N00", "N01", "N02", "N03", "N04", "N05", "N06", "N07", "N08", "N09", "N10", "N11", "N12"}},
      {lgEnglish,
       {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
       {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
        "December"},
       {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
       {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
       {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve"}},
      {lgGerman,
       {"Jän", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
       {"Jänner", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
        "Dezember"},
       {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
       {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
       {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun", "zehn", "elf", "zwölf"}},
      {lgFrench,
       {"jan", "fév", "mar", "avr", "mai", "juin", "jul", "aoû", "sep", "oct", "nov", "déc"},
       {"janvier", "février ", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre", "novembre",
        "décembre"},
       {"lun", "mar", "mer", "jeu", "ven", "sam", "dim"},
       {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"},
       {"zéro", "celui", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "onze", "douze"}},
      {lgSpanish,
       {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"},
       {"enero", "febrero", "marzo", "abril", "mai", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre",
        "diciembre"},
       {"lun", "mar", "mie", "jue", "vie", "sab", "dom"},
       {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"},
       {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez", "once", "doce"}},
  };
  return rows;
}

TEST(LanguageTables, EveryWordInEveryLanguageWithinItsCapacity) {
  // Each table has one row per language, five in all, matching the Expected() list.
  ASSERT_EQ(std::size(MonthShort), Expected().size());
  for (const LanguageRows& e : Expected()) {
    // Failures inside the loop are tagged with the language name from xmlLanguage.
    SCOPED_TRACE(xmlLanguage[e.Language]);
    // Limits: 4 bytes for short months, 10 for long months and long weekdays, 3 for short weekdays
    // and 6 for number words.
    ExpectRow(MonthShort[e.Language], e.MonthShort, 4, "MonthShort");
    ExpectRow(MonthLong[e.Language], e.MonthLong, 10, "MonthLong");
    ExpectRow(WeekDayShort[e.Language], e.WeekDayShort, 3, "WeekDayShort");
    ExpectRow(WeekDayLong[e.Language], e.WeekDayLong, 10, "WeekDayLong");
    ExpectRow(NumWords[e.Language], e.NumWords, 6, "NumWords");
  }
}

TEST(LanguageTables, IndexedWithCalendarNumbersAndSafeOutsideThem) {
  EXPECT_EQ(MonthShort[lgGerman][3],
            "M\xE4"
            "r");
  // The French February keeps its trailing blank, and that blank counts toward its length of 8.
  EXPECT_EQ(MonthLong[lgFrench][2],
            "f\xE9"
            "vrier ");
  EXPECT_EQ(MonthLong[lgFrench][2].size(), 8u);
  EXPECT_EQ(WeekDayLong[lgEnglish][1], "Monday");
  EXPECT_EQ(WeekDayShort[lgUnknown][3], "D03");
  EXPECT_EQ(NumWords[lgFrench][1], "celui");
  EXPECT_EQ(NumWords[lgUnknown][12], "N12");
  // Indices outside the row on either side yield an empty string rather than failing; 0 is outside
  // because months start at 1.
  for (Integer bad : {-1, 0, 13, 1000}) EXPECT_EQ(MonthShort[lgEnglish][bad], "") << bad;
  EXPECT_EQ(WeekDayLong[lgGerman][8], "");
  EXPECT_EQ(NumWords[lgGerman][-1], "");
  EXPECT_EQ(NumWords[lgGerman][13], "");
}

TEST(LanguageTables, LanguageNamesAndCodes) {
  const std::vector<Words> names = {
      {"???", "???", "???", "???", "???"},
      {"???", "English", "German", "French", "Spanish"},
      {"???", "englisch", "deutsch", "französisch", "spanisch"},
      {"???", "anglais", "allemand", "français", "espagnol"},
      {"???", "inglés", "alemán", "francés", "español"},
  };
  for (int text = lgUnknown; text <= lgSpanish; ++text)
    for (int named = lgUnknown; named <= lgSpanish; ++named) {
      EXPECT_EQ(LanguageID[text][named], ToCp1252(names[text][named])) << text << "," << named;
      // Each name must fit in 15 bytes.
      EXPECT_LE(LanguageID[text][named].size(), 15u);
    }

  const Words two = {"??", "en", "de", "fr", "es"}, three = {"???", "eng", "ger", "fre", "spa"};
  for (int lg = lgUnknown; lg <= lgSpanish; ++lg) {
    EXPECT_EQ(ISO639_2Char[lg], two[lg]);
    EXPECT_EQ(ISO639_3Char[lg], three[lg]);
  }
}

TEST(LanguageTables, HtmlEntitiesIndexedByCharacterCode) {
  // The reference list holds one entity per character code from 160 up, so code c is found at
  // reference[c - 160].
  const char* const reference[] = {
#include "html_entities_reference.inc"
  };
  // Both must have the same count; the loop below reads reference[0..95] for codes 160..255.
  ASSERT_EQ(HTMLLat1Entities.size(), std::size(reference));
  for (Integer code = 160; code <= 255; ++code) {
    EXPECT_EQ(HTMLLat1Entities[code], reference[code - 160]) << code;
    // 8 bytes is the longest entity text allowed.
    EXPECT_LE(HTMLLat1Entities[code].size(), 8u);
  }
  EXPECT_EQ(HTMLLat1Entities[160], "&nbsp;");
  EXPECT_EQ(HTMLLat1Entities[0xE9], "&eacute;");
  EXPECT_EQ(HTMLLat1Entities[255], "&yuml;");
  // Codes below 160 or above 255 yield an empty string; 65 checks that plain ASCII has no entry.
  for (Integer outside : {0, 65, 159, 256}) EXPECT_EQ(HTMLLat1Entities[outside], "") << outside;
}

}  // namespace
}  // namespace vyr
