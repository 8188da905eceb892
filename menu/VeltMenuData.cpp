#include "menu/VeltMenuData.h"

#include <cwchar>
#include <vector>

#include "framework/CSystemText.h"

void VeltMenuData::SetText(const wchar_t* text) {
    if (text == nullptr) {
        m_text.reset();
        return;
    }
    // Copied before the old text goes, so that the item's own text can be handed back in.
    const size_t length = std::wcslen(text);
    auto copy = std::make_unique<wchar_t[]>(length + 1);
    std::wmemcpy(copy.get(), text, length + 1);
    m_text = std::move(copy);
}

void VeltMenuData::SetAnsiText(const char* text) {
    if (text == nullptr) {
        m_text.reset();
        return;
    }
    const int count = ::MultiByteToWideChar(CSystemText::CodePage(), 0, text, -1, nullptr, 0);
    std::vector<wchar_t> wide(count > 0 ? static_cast<size_t>(count) : 1, L'\0');
    if (count > 0) {
        ::MultiByteToWideChar(CSystemText::CodePage(), 0, text, -1, wide.data(), count);
    }
    SetText(wide.data());
}

std::string VeltMenuData::GetAnsiText() const {
    if (!m_text) {
        return {};
    }
    // Asked for its size first: a UTF-16 unit takes up to two bytes in a double-byte code page, three in
    // UTF-8.
    const int room =
        ::WideCharToMultiByte(CSystemText::CodePage(), 0, m_text.get(), -1, nullptr, 0, nullptr, nullptr);
    if (room <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(room), '\0');
    const int written = ::WideCharToMultiByte(CSystemText::CodePage(), 0, m_text.get(), -1, text.data(), room,
                                              nullptr, nullptr);
    text.resize(written > 0 ? static_cast<size_t>(written) - 1 : 0);
    return text;
}
