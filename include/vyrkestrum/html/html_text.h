// HTML text helpers: counting words outside tags, entities in both directions, a default page
// head and foot, and the body of a page as plain text. All texts are Windows-1252.
// See docs/html.md.
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// ---- Words ----

// Words of at least two characters outside "<...>" tags. A word ends at a character of WordSeps
// (TAB is none) and counts only when such a separator follows it, so a word at the very end of
// Text is not counted. IgnoreNumbers skips words whose first character is a digit. InsideTag
// carries the tag state from one call to the next (false at the start of a document): a "<"
// sets it, a ">" clears it. More than 2,147,483,647 words count as 2,147,483,647.
VYR_API Integer CountWordsHTML(const std::string& Text, Boolean IgnoreNumbers, Boolean& InsideTag);

// ---- Entities ----

// The character as HTML text: "&amp;", "&lt;", "&gt;", "&quot;" and "&#39;" for the five
// characters with a meaning in markup, the HTML 4 name for 160..255 ("&eacute;"), the numeric
// reference of the Unicode code point for the Windows-1252 characters 128..159 ("&#8364;" for
// the euro sign; "&#129;" and the other four unassigned codes as they are); any other character
// stands for itself.
VYR_API std::string AnsiToHTMLEntity(Char C);
// Every character of S through AnsiToHTMLEntity: the text shows as it is inside an element or a
// quoted attribute.
VYR_API std::string MakeStringHTMLCompatible(const std::string& S);

// The character one entity names. Entity is "&name;", "&#decimal;" or "&#xhex;" (the "&" and
// the ";" may be left out); names are case-sensitive: the HTML 4 Latin-1 names, amp, lt, gt,
// quot and apos. Numeric references are Unicode code points: 0..127 and 160..255 give that byte,
// 128..159 the Windows-1252 byte of the same number, and the code points of the other
// Windows-1252 characters (8364 for the euro sign, ...) their byte. 0 for anything else: an
// unknown name, a malformed entity, character 0 or a code point this code page lacks.
VYR_API Char HTMLEntityToAnsi(const std::string& Entity);
// S with every entity HTMLEntityToAnsi knows replaced by its character, in one pass from the left
// ("&amp;lt;" gives "&lt;"). An entity needs its ";". Everything else, unknown entities and a
// lone "&" included, is copied unchanged.
VYR_API std::string ResolveHTMLEntities(const std::string& S);

// ---- Pages ----

// The start of an HTML 4.01 page with CR LF line ends: document type, <html>, a <head> with the
// Windows-1252 content type, the title and a meta element for each of Author, Keywords and
// Description that is not empty, </head>, and "<body>" when OpenBody is true. The four texts
// are written through MakeStringHTMLCompatible.
VYR_API std::string DefaultHTMLHead(const std::string& Title, const std::string& Author, const std::string& Keywords,
                                    const std::string& Description, Boolean OpenBody);
// The end of a page: "</body>" (when CloseBody is true) and "</html>", each with CR LF.
VYR_API std::string DefaultHTMLFoot(Boolean CloseBody);

// What lies between the end of the "<body ...>" start tag and the "</body>" end tag (names
// without regard to case). Without a body start tag the text starts at the beginning, without an
// end tag it runs to the end, so a fragment without a body comes back whole.
VYR_API std::string ExtractHTMLBody(const std::string& HTML);
// The body of HTML (ExtractHTMLBody) as plain text: comments, tags and the contents of script
// and style elements are dropped, entities resolved, and runs of blanks, TABs and line ends
// shown as one blank, as a browser does. A <br> and every start or end of a block element
// (p, div, h1..h6, li, tr, table, ...) end the line: LineBreak is put there, once for a run of
// such places and never at the start or the end. LineBreak 0 stands for a blank.
VYR_API std::string ConvertHTMLBodyToText(const std::string& HTML, Char LineBreak);

}  // namespace vyr
