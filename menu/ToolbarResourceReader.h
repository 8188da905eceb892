// ToolbarResourceReader: reads the entry list of a toolbar resource (version, image width and height, entry
// count, then one command id per button, 0 for a separator; all little-endian words) from a byte range,
// never past its end, and numbers the pictures of its buttons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ToolbarResourceReader {
public:
    static constexpr size_t kHeaderSize = 8; // version, width, height, count

    struct Toolbar {
        uint16_t version = 0;
        uint16_t imageWidth = 0;
        uint16_t imageHeight = 0;
        std::vector<uint16_t> commandIds; // in button order; 0 is a separator
    };

    // False, with *pToolbar unchanged, when the header or the entries it counts run past size bytes.
    // Bytes after the last entry are not looked at.
    static bool Read(const uint8_t* data, size_t size, Toolbar* pToolbar);

    // The picture number of entry `entry`: how many buttons (non-zero entries) come before it.
    static int ImageNumber(const std::vector<uint16_t>& commandIds, size_t entry);

    // The picture the menu takes for commandId: that of its first entry when the number is above 0, and
    // otherwise the entry's position with separators counted; -1 when the command is not listed.
    static int SourceIndex(const std::vector<uint16_t>& commandIds, uint16_t commandId);
};
