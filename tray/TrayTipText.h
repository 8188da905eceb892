// TrayTipText: fits a tooltip, in the process's code page, into the notification-area record's 64-byte field.
// A cut never splits a character: neither a UTF-8 sequence nor a lead and trail byte of a double-byte code
// page (CCharSteps walks both).
#pragma once

#include <cstddef>
#include <string>

#include "framework/CCharSteps.h"

class TrayTipText {
public:
    // The field holds this many bytes of text and the terminating NUL.
    static constexpr size_t kMaxBytes = 63;

    // The longest start of text (up to its NUL) that has at most maxBytes bytes and ends on a character
    // boundary of steps' code page; null gives an empty text.
    static std::string Cut(const char* text, const CCharSteps& steps, size_t maxBytes = kMaxBytes);
};
