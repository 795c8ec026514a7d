// Text at the POSIX boundary: the library's Windows-1252 strings against the UTF-8 that the
// system and the desktop speak. Platform-free, so that both builds can test it; only the POSIX
// layer uses it (Windows converts in its "A" functions).
//
// Names, paths, environment entries and program results go both ways without loss:
// FromSystemText turns every character of Windows-1252 into its byte, and keeps any other byte
// sequence (not valid UTF-8, or a character Windows-1252 lacks, or U+0081) byte by byte, each
// byte as the pair kRawByteMark + byte; ToSystemText turns such pairs back into the raw byte
// and every other byte into the UTF-8 of its character. So ToSystemText(FromSystemText(x)) is
// x for every byte string x: a name listed from disk can always be opened, copied, renamed or
// deleted by the text the library hands out.
// Texts only shown by the desktop (titles, PDF metadata, dialog descriptions) go through
// AnsiToUtf8, which always yields valid UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace vyr::detail {

// The byte that carries a raw system byte through library text: 0x81, which Windows-1252
// leaves undefined. Only a pair mark + byte >= 0x80 is a raw byte; a lone mark is U+0081.
inline constexpr char kRawByteMark = '\x81';

// Every byte as the UTF-8 of its Windows-1252 character (the undefined bytes as U+0081 ...).
std::string AnsiToUtf8(std::string_view Ansi);

// The system's bytes for a library text (see above).
std::string ToSystemText(std::string_view Ansi);

// The library's text for the system's bytes (see above).
std::string FromSystemText(std::string_view Bytes);

}  // namespace vyr::detail
