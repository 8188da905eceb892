#include "menu/MenuTemplateReader.h"

#include <utility>

namespace {

// A cursor over the template's bytes that refuses to move past their end.
class WordCursor {
public:
    WordCursor(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Seek(size_t offset) {
        if (offset > m_size) {
            return false;
        }
        m_pos = offset;
        return true;
    }

    // Little-endian 16-bit word.
    bool ReadWord(uint16_t* pWord) {
        if (m_size - m_pos < 2) {
            return false;
        }
        *pWord = static_cast<uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }

    bool ReadText(std::u16string* pText) {
        pText->clear();
        for (;;) {
            uint16_t ch = 0;
            if (!ReadWord(&ch)) {
                return false;
            }
            if (ch == 0) {
                return true;
            }
            pText->push_back(static_cast<char16_t>(ch));
        }
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

bool ReadItem(WordCursor& cursor, MenuTemplateReader::Item* pItem) {
    if (!cursor.ReadWord(&pItem->flags)) {
        return false;
    }
    if ((pItem->flags & MenuTemplateReader::kPopup) == 0 && !cursor.ReadWord(&pItem->commandId)) {
        return false;
    }
    return cursor.ReadText(&pItem->text);
}

} // namespace

bool MenuTemplateReader::Read(const uint8_t* data, size_t size, std::vector<Item>* pItems) {
    pItems->clear();
    WordCursor cursor(data, size);
    uint16_t version = 0;
    uint16_t offset = 0;
    // The items start after the two-word header, at the offset it gives.
    if (!cursor.ReadWord(&version) || !cursor.ReadWord(&offset) || !cursor.Seek(4u + offset)) {
        return false;
    }
    // One "ended" flag per open level: an ended level takes no items after the subtree being read.
    std::vector<bool> levelEnded{false};
    while (!levelEnded.empty()) {
        Item item;
        if (!ReadItem(cursor, &item)) {
            pItems->clear();
            return false;
        }
        // A popup flagged as the end closes its parent once the popup's own items are done.
        if ((item.flags & kEnd) != 0) {
            levelEnded.back() = true;
        }
        if ((item.flags & kPopup) != 0) {
            levelEnded.push_back(false);
        } else {
            while (!levelEnded.empty() && levelEnded.back()) {
                levelEnded.pop_back();
                ++item.closedLevels;
            }
        }
        pItems->push_back(std::move(item));
    }
    return true;
}
