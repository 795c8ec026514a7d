// Escaping of texts in the XML forms of the containers (string array, associative array).
#pragma once
#include <string>
#include <string_view>

namespace vyr::detail {

// Text for element contents and attribute values: "&", "<", ">", the double quote and the control
// characters (codes 0-31 and 127) as references; every other byte (Windows-1252) as it is.
std::string XmlEscaped(std::string_view Text);

// Replaces &amp; &lt; &gt; &quot; &apos; and &#N; / &#xH; (codes up to 255); any other "&" stays
// as it is.
std::string XmlUnescaped(std::string_view Text);

}  // namespace vyr::detail
