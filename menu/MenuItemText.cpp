#include "menu/MenuItemText.h"

MenuItemText::MenuItemText(const std::string& text) {
    // No lead or trail byte of a double-byte code page is a tab, so the byte search is safe for them.
    const size_t first = text.find('\t');
    m_label = text.substr(0, first);
    if (first != std::string::npos) {
        m_bTab = true;
        m_accelerator = text.substr(text.rfind('\t') + 1);
    }
}
