// Helpers for plain text files read and written line by line: appending, clearing, copying
// with lines left out, repairing line ends, the last lines, counting lines, a marked section,
// searching, words, recognising the encoding by the first bytes, and the four-line header of
// ASC data files. See docs/filesys-textfiles.md.
//
// Lines are read as the host's text files read them (a line ends at CR LF, LF or a lone CR)
// and written with CR LF. Failures to open, read, write or close raise EInOutError unless a
// function says otherwise. A helper that writes a whole file writes it under a scratch name
// beside it and puts it in place only when complete, so that a failure never leaves a
// half-written file and the destination may also be the source.
#pragma once
#include <functional>
#include <string>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/textfile.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// ---- Writing ----

// Appends Line (or every string of Lines, in order) to the file, each with CR LF; a file that
// does not exist is created. (An existing file is never emptied: when it cannot be opened for
// appending, the error is raised.) Several processes may append to one file at once: each
// call's lines go out in one write placed at the file's end by the system, so none is lost or
// split by another's (on a local file system; network shares may not keep that promise).
VYR_API void AppendToTextFile(const std::string& FileName, const std::string& Line);
VYR_API void AppendToTextFile(const std::string& FileName, const TStrings& Lines);

// Makes the file hold exactly one empty line (CR LF).
VYR_API void ClearTextFile(const std::string& FileName);

// Copies Source to Dest line by line (numbered from 1), leaving out the lines whose numbers
// occur in Drop (order and duplicates do not matter); every copied line ends with CR LF.
// Result: 0 done, -1 the source cannot be opened or closed, -2 any failure after the source
// was opened (the destination is then left as it was). Raises nothing.
VYR_API Integer FilterCopyTextFile(const std::string& Source, const std::string& Dest, const TIntArray& Drop);

// Copies Source to Dest byte by byte, turning every lone CR and every lone LF into CR LF; CR LF
// pairs stay. "a" CR CR "b" gives "a" CR LF CR LF "b".
VYR_API void EnsureCRLFInFile(const std::string& Source, const std::string& Dest);

// ---- Reading ----

// The last N lines, oldest first, as an array of N strings (empty strings first when the file
// has fewer lines); NumLines gets the file's line count (at most 2,147,483,647, as below). N <= 0
// gives an empty array. The TextFile form needs an assigned file, resets it, and leaves it reset
// to its start.
VYR_API TStrArray ReadLastNLinesOfTextFile(TextFile& F, Integer N, Integer& NumLines);
VYR_API TStrArray ReadLastNLinesOfTextFile(const std::string& FileName, Integer N, Integer& NumLines);

// Progress of CountLinesInTextFile: (no sender, lines so far, 0), after every 1000th line.
using TLineCountFeedback = std::function<void(TObject* Sender, Double LinesSoFar, Double Unused)>;

// The number of lines; a file of more than 2,147,483,647 lines gives 2,147,483,647. The TextFile
// form resets the assigned file first and to its start again at the end.
VYR_API Integer CountLinesInTextFile(TextFile& F, const TLineCountFeedback& Feedback = nullptr);
VYR_API Integer CountLinesInTextFile(const std::string& FileName, const TLineCountFeedback& Feedback = nullptr);

// The text between StartMarker and EndMarker (both found without regard to ASCII case; an empty
// start marker starts at the first line, an empty end marker runs to the end), in the file's
// own case, every line ended by CR LF. Empty when the file does not exist.
VYR_API std::string ReadStringFromTextFile(const std::string& FileName, const std::string& StartMarker,
                                           const std::string& EndMarker);

// Where Text first occurs, counted in characters from the start of the file without line ends
// (1 for the first character); 0 when it does not occur within CharLimit characters or Text is
// empty. IgnoreCase folds ASCII letters.
VYR_API Integer DetectStringInFile(const std::string& FileName, const std::string& Text, Boolean IgnoreCase,
                                   Integer CharLimit);

// The position of Text in the first line that holds it, with that line in MatchingLine; 0 and
// an empty line when no line holds it (or Text is empty). IgnoreCase folds by the Windows-1252
// rules.
VYR_API Integer FindFirstMatchInTextFile(const std::string& FileName, const std::string& Text, Boolean IgnoreCase,
                                         std::string& MatchingLine);

// The next word of the open file: characters above code 32, after skipping those up to 32;
// the delimiter after it is consumed. Empty at the end of the file.
VYR_API std::string ReadNextWordInTextFile(TextFile& F);

// ---- Recognising files ----

enum TTextfileType { tftUnicode_le, tftUnicode_be, tftUnicode4_le, tftUnicode4_be, tftRTF, tftUTF8, tftUnknown };

// The kind of text by the first four bytes (missing bytes count as 0): EF BB BF UTF-8,
// FF FE 00 00 and 00 00 FE FF UTF-32, FF FE and FE FF UTF-16, "{\r" RTF, else unknown. Nothing
// else is looked at. A file that cannot be opened raises EInOutError.
VYR_API TTextfileType CheckTextFileType(const std::string& FileName);

// Reads the header of an ASC data file: line 1 the title, lines 2 and 3 two positive counts
// (the rest of their lines ignored), line 4 four flags, each TRUE or FALSE in any case,
// separated by blanks (flag 4 is true only when its word is TRUE). Result: 0 valid; -1 first
// count missing, unreadable or not positive; -2 the same for the second count; -3 one of flags
// 1 to 3 neither TRUE nor FALSE; -4 the title holds a line feed. Reading stops at the first
// fault; the fields after it keep their values (the flags are cleared once both counts pass).
// The file form takes TABs between flags as blanks; the stream form reads from the stream's
// position, with LF or CR LF line ends, and wants blanks between the flags.
VYR_API Integer ReadHeaderOfASC(const std::string& FileName, std::string& Title, Integer& Count1, Integer& Count2,
                                Boolean& Flag1, Boolean& Flag2, Boolean& Flag3, Boolean& Flag4);
VYR_API Integer ReadHeaderOfASC(TStream& Stream, std::string& Title, Integer& Count1, Integer& Count2,
                                Boolean& Flag1, Boolean& Flag2, Boolean& Flag3, Boolean& Flag4);

}  // namespace vyr
