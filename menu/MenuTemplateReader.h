// MenuTemplateReader: reads the items of a menu template resource (the classic, non-extended layout) from
// a byte range, never past its end, and tells after each item how many menu levels it closes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MenuTemplateReader {
public:
    static constexpr uint16_t kPopup = 0x0010; // MF_POPUP: a popup follows, no command id word
    static constexpr uint16_t kEnd = 0x0080;   // MF_END: the last item of its level

    struct Item {
        uint16_t flags = 0;     // as stored, MF_END included
        uint16_t commandId = 0; // 0 for a popup
        std::u16string text;
        // Levels to close after this item, innermost first: a popup's items end, and with them every
        // enclosing level whose closing popup that was.
        int closedLevels = 0;
    };

    // Reads the whole template. False when it is malformed: the header or an item runs past size bytes,
    // or a level is still open at the end. Bytes after the last level closes are not looked at.
    static bool Read(const uint8_t* data, size_t size, std::vector<Item>* pItems);
};
