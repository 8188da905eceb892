// MenuItemText: an item text as the menus draw it: the label before the first tab and, when there is a
// tab, the accelerator after the last one (the parts between two tabs are not shown).
#pragma once

#include <string>

class MenuItemText {
public:
    explicit MenuItemText(const std::string& text);

    const std::string& Label() const { return m_label; }
    const std::string& Accelerator() const { return m_accelerator; }
    // A tab makes room for the accelerator at the right, even when the part after it is empty.
    bool HasAccelerator() const { return m_bTab; }

private:
    std::string m_label;
    std::string m_accelerator;
    bool m_bTab = false;
};
