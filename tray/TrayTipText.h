// TrayTipText: fits a tooltip into the notification-area record's 64-byte field. Texts are in code page 936,
// where a lead byte (0x81 to 0xFE) and the byte after it are one character: a cut never splits them.
#pragma once

#include <cstddef>
#include <string>

class TrayTipText {
public:
    // The field holds this many bytes of text and the terminating NUL.
    static constexpr size_t kMaxBytes = 63;

    // The longest start of text (up to its NUL) that has at most maxBytes bytes and ends on a character
    // boundary; null gives an empty text.
    static std::string Cut(const char* text, size_t maxBytes = kMaxBytes);
};
