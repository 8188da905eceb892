#include "framework/CCharSteps.h"

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// How many continuation bytes a UTF-8 lead byte announces; 0 for ASCII and for bytes that lead nothing
// (continuation bytes, 0xC0, 0xC1 and 0xF5 to 0xFF).
size_t ContinuationCount(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) {
        return 1;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        return 2;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        return 3;
    }
    return 0;
}

} // namespace

size_t CCharSteps::Utf8Width(std::string_view text, size_t nPos) const {
    const size_t nCount = ContinuationCount(static_cast<unsigned char>(text[nPos]));
    if (nCount > text.size() - nPos - 1) {
        return 1;
    }
    for (size_t i = 1; i <= nCount; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[nPos + i]))) {
            return 1;
        }
    }
    return nCount + 1;
}

size_t CCharSteps::Width(std::string_view text, size_t nPos) const {
    if (m_pfnIsLeadByte == nullptr) {
        return Utf8Width(text, nPos);
    }
    // A lead byte at the very end has no partner: it is a character of its own.
    return m_pfnIsLeadByte(static_cast<unsigned char>(text[nPos])) && nPos + 1 < text.size() ? 2 : 1;
}

size_t CCharSteps::FitLength(std::string_view text, size_t nMaxBytes) const {
    size_t nLength = 0; // never more than nMaxBytes
    while (nLength < text.size()) {
        const size_t nWidth = Width(text, nLength);
        if (nWidth > nMaxBytes - nLength) {
            break;
        }
        nLength += nWidth;
    }
    return nLength;
}

size_t CCharSteps::Find(std::string_view text, std::string_view needle) const {
    for (size_t i = 0; i < text.size(); i += Width(text, i)) {
        if (text.substr(i, needle.size()) == needle) {
            return i;
        }
    }
    return std::string_view::npos;
}
