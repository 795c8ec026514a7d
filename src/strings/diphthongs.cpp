#include "vyrkestrum/strings/text_coding.h"

namespace vyr {

std::string ExpandDiphthongs(const std::string& s) {
  std::string result;
  result.reserve(s.size() + s.size() / 8);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Ä, Ö, Ü: the added e is lower-case before a lower-case letter, as in "Äpfel", else
    // upper-case, as in "ÄRGER" or at the end of the text.
    const bool lowerNext = i + 1 < s.size() && s[i + 1] >= 'a' && s[i + 1] <= 'z';
    switch (c) {
      case 0xE4:
        result += "ae";
        break;
      case 0xF6:
        result += "oe";
        break;
      case 0xFC:
        result += "ue";
        break;
      case 0xDF:
        result += "ss";
        break;
      case 0xB5:
        result += 'u';
        break;
      case 0xC4:
        result += lowerNext ? "Ae" : "AE";
        break;
      case 0xD6:
        result += lowerNext ? "Oe" : "OE";
        break;
      case 0xDC:
        result += lowerNext ? "Ue" : "UE";
        break;
      default:
        result += static_cast<char>(c);
    }
  }
  return result;
}

}  // namespace vyr
