/*
 * Decodes a toolbar resource into a local record, handed over once it is complete, and finds a
 * command's picture from the id list. A separator takes an entry but no picture, so an entry's
 * number comes from counting the non-zero ids before it.
 */
#include "menu/ToolbarResourceReader.h"

#include <utility>

namespace {

// Does no range check: offset + 1 must lie within the data, which Read's two size checks ensure.
uint16_t WordAt(const uint8_t* data, size_t offset) {
    return static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8));
}

} // namespace

bool ToolbarResourceReader::Read(const uint8_t* data, size_t size, Toolbar* pToolbar) {
    if (data == nullptr || size < kHeaderSize) {
        return false;
    }
    const size_t count = WordAt(data, 6);
    // The count is untrusted: the entries it announces must lie within the resource.
    if (count > (size - kHeaderSize) / 2) {
        return false;
    }
    Toolbar toolbar;
    toolbar.version = WordAt(data, 0);
    toolbar.imageWidth = WordAt(data, 2);
    toolbar.imageHeight = WordAt(data, 4);
    toolbar.commandIds.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        toolbar.commandIds.push_back(WordAt(data, kHeaderSize + 2 * i));
    }
    *pToolbar = std::move(toolbar);
    return true;
}

int ToolbarResourceReader::ImageNumber(const std::vector<uint16_t>& commandIds, size_t entry) {
    int number = 0;
    // In {100, 0, 101} entry 2 gets number 1; an entry past the end counts every button.
    for (size_t i = 0; i < entry && i < commandIds.size(); ++i) {
        if (commandIds[i] != 0) {
            ++number;
        }
    }
    return number;
}

int ToolbarResourceReader::SourceIndex(const std::vector<uint16_t>& commandIds, uint16_t commandId) {
    for (size_t entry = 0; entry < commandIds.size(); ++entry) {
        if (commandIds[entry] == commandId) {
            const int number = ImageNumber(commandIds, entry);
            return number > 0 ? number : static_cast<int>(entry);
        }
    }
    return -1;
}
