/*
 * Maps the classic text-file error codes to their messages, and gives any other code a generic
 * text.
 */
#include "host/native_file.h"

namespace vyr::detail {

std::string InOutErrorText(Integer Code) {
  switch (Code) {
    case 2:
      return "File not found";
    case 3:
      return "Path not found";
    case 4:
      return "Too many open files";
    case 5:
      return "Access denied";
    case 32:
      return "Sharing violation";
    case 100:
      return "Disk read error";
    case 101:
      return "Disk write error";
    case 102:
      return "File not assigned";
    case 103:
      return "File not open";
    case 104:
      return "File not open for input";
    case 105:
      return "File not open for output";
    case 106:
      return "Invalid numeric format";
    // Any other code, say 7, gives "I/O error 7".
    default:
      return "I/O error " + std::to_string(Code);
  }
}

}  // namespace vyr::detail
