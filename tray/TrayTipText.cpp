#include "tray/TrayTipText.h"

#include <string_view>

std::string TrayTipText::Cut(const char* text, const CCharSteps& steps, size_t maxBytes) {
    if (text == nullptr) {
        return {};
    }
    const std::string_view whole(text);
    return std::string(whole.substr(0, steps.FitLength(whole, maxBytes)));
}
