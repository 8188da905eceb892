#include "tray/TrayTipText.h"

namespace {

bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

} // namespace

std::string TrayTipText::Cut(const char* text, size_t maxBytes) {
    if (text == nullptr) {
        return {};
    }
    size_t length = 0;
    while (text[length] != '\0') {
        // A lead byte at the very end has no partner: it is a character of its own.
        const size_t width =
            IsLeadByte(static_cast<unsigned char>(text[length])) && text[length + 1] != '\0' ? 2 : 1;
        if (length + width > maxBytes) {
            break;
        }
        length += width;
    }
    return std::string(text, length);
}
