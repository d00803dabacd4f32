/*
 * Copies text into XML one character at a time, escaping markup and replacing bytes that form no
 * XML character. The decoder gives the length of a valid sequence or 0; the writer advances by
 * that length, or by one byte after a replacement, so every round consumes input and the loop
 * ends.
 */
#include "analysis/formaty/TekstXml.h"

#include <cstdint>

namespace trasograf {

namespace {
constexpr std::string_view Zastepczy = "\xEF\xBF\xBD"; // U+FFFD

// The length of the UTF-8 sequence of an XML character at the start of t, or 0.
std::size_t ZnakUtf8(std::string_view t) {
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(t[i]); };
    const auto dalszy = [&](std::size_t i) { return i < t.size() && (b(i) & 0xC0) == 0x80; };
    // The view must not be empty: the first byte is read without a test and alone fixes the length
    // of the sequence.
    const std::uint8_t c = b(0);
    if (c < 0x80)
        return c >= 0x20 || c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
    std::uint32_t kod = 0;
    std::size_t n = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        kod = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        kod = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        kod = c & 0x07u;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (!dalszy(i))
            return 0;
        kod = (kod << 6) | (b(i) & 0x3Fu);
    }
    // Overlong forms, surrogates, the two non-characters XML leaves out, and beyond U+10FFFF.
    const std::uint32_t najmniejszy = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    // For example E0 80 AF decodes to 0x2F, which is below 0x800 and so an overlong form.
    if (kod < najmniejszy || (kod >= 0xD800 && kod <= 0xDFFF) || kod == 0xFFFE || kod == 0xFFFF ||
        kod > 0x10FFFF)
        return 0;
    return n;
}
} // namespace

void DopiszTekstXml(std::string& cel, std::string_view tekst) {
    while (!tekst.empty()) {
        switch (tekst.front()) {
        case '&':
            cel += "&amp;";
            break;
        case '<':
            cel += "&lt;";
            break;
        case '>':
            cel += "&gt;";
            break;
        case '"':
            cel += "&quot;";
            break;
        case '\'':
            cel += "&apos;";
            break;
        default: {
            const std::size_t n = ZnakUtf8(tekst);
            if (n == 0) {
                cel += Zastepczy;
                // Only one byte is dropped, so a valid character right after a broken lead byte is
                // kept.
                tekst.remove_prefix(1);
            } else {
                cel.append(tekst.substr(0, n));
                tekst.remove_prefix(n);
            }
            // Goes on with the while loop, past the one-byte step below, since the prefix is
            // already removed.
            continue;
        }
        }
        tekst.remove_prefix(1);
    }
}

std::string TekstXml(std::string_view tekst) {
    std::string w;
    DopiszTekstXml(w, tekst);
    return w;
}

} // namespace trasograf
