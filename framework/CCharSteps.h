// CCharSteps: walks a text of the process's code page by whole characters, so that a cut or a search never
// splits one. In UTF-8 a character is a lead byte and its continuation bytes (10xxxxxx); in a double-byte
// code page it is a lead byte and one trail byte, and which bytes lead only the system knows, so that test is
// handed in. Free of Win32: tables of cases run natively with any lead-byte rule.
#pragma once

#include <cstddef>
#include <string_view>

class CCharSteps {
public:
    // Whether a byte opens a two-byte character of the code page.
    using LeadBytePredicate = bool (*)(unsigned char);

    static CCharSteps Utf8() { return CCharSteps(nullptr); }
    static CCharSteps DoubleByte(LeadBytePredicate isLeadByte) { return CCharSteps(isLeadByte); }

    // The bytes of the character that starts at text[nPos] (nPos < text.size()), never past the end. A byte
    // that opens no complete character is one of its own, as the system shows it.
    size_t Width(std::string_view text, size_t nPos) const;
    // The length of the longest start of text that has at most nMaxBytes bytes and ends on a character
    // boundary.
    size_t FitLength(std::string_view text, size_t nMaxBytes) const;
    // The first occurrence of needle that starts on a character boundary, or npos.
    size_t Find(std::string_view text, std::string_view needle) const;

private:
    explicit CCharSteps(LeadBytePredicate isLeadByte) : m_pfnIsLeadByte(isLeadByte) {}
    size_t Utf8Width(std::string_view text, size_t nPos) const;

    LeadBytePredicate m_pfnIsLeadByte; // null: UTF-8
};
