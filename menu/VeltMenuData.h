// VeltMenuData: the record behind one owner-drawn VeltMenu item: its UTF-16 text, flags, command id and
// picture. The record's address is the item data the system hands back with every measure and draw request.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

class VeltMenuData {
public:
    VeltMenuData() = default;
    VeltMenuData(const VeltMenuData&) = delete;
    VeltMenuData& operator=(const VeltMenuData&) = delete;

    // A copy of text; null leaves the item without text.
    void SetText(const wchar_t* text);
    // text in the process's code page (CSystemText::CodePage); null leaves the item without text.
    void SetAnsiText(const char* text);
    // The text in the process's code page (its default character for what it cannot hold); empty without
    // text.
    std::string GetAnsiText() const;
    // NUL-terminated, or null for no text.
    const wchar_t* GetText() const { return m_text.get(); }

    std::unique_ptr<wchar_t[]> m_text;
    int m_imageIndex = -1; // in VeltMenu::s_imageList; under the XP style the first of a variant group
    UINT m_flags = 0;      // the menu flags last handed to the system
    UINT m_commandId = 0;  // for a popup its menu handle, 0 for a separator
};
