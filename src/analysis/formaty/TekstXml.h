#pragma once
// Texts put into the XML documents the export writes.

#include <string>
#include <string_view>

namespace trasograf {

// Appends the text as XML character data or an attribute value: the five markup characters as
// references, and whatever is no UTF-8 or no XML character (a file name in another encoding,
// a control byte) as U+FFFD, so that the document stays well-formed.
void DopiszTekstXml(std::string& cel, std::string_view tekst);

std::string TekstXml(std::string_view tekst);

} // namespace trasograf
