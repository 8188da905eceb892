#include "menu/ClassicThemeName.h"

#include <cstring>

namespace {

const char kClassicTheme[] = "Windows Classic.theme";

char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool ClassicThemeName::Matches(const char* data, size_t size) {
    if (data == nullptr) {
        return false;
    }
    // A registry value need not end in a NUL inside the buffer.
    const size_t length = strnlen(data, size);
    const size_t tailLength = sizeof kClassicTheme - 1;
    if (length < tailLength) {
        return false;
    }
    const char* tail = data + (length - tailLength);
    for (size_t i = 0; i < tailLength; ++i) {
        if (ToLowerAscii(tail[i]) != ToLowerAscii(kClassicTheme[i])) {
            return false;
        }
    }
    return true;
}
