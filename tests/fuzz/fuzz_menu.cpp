// The menu template walker on any bytes: it must stay inside them, and what it accepts must be a well-formed
// tree: every level opened by a popup is closed exactly once, the walk ends when the top level closes, and
// each item's words and text are those stored at its place.
#include <cstdlib>
#include <vector>

#include "menu/MenuTemplateReader.h"

namespace {

void Check(bool bCondition) {
    if (!bCondition) {
        std::abort();
    }
}

uint16_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    // An exact-size copy, so that the sanitizer sees any read past the end.
    const std::vector<uint8_t> bytes(pData, pData + nSize);
    std::vector<MenuTemplateReader::Item> items(1);
    const bool ok = MenuTemplateReader::Read(bytes.data(), bytes.size(), &items);
    if (!ok) {
        Check(items.empty());
        return 0;
    }
    Check(!items.empty());
    // Walk the bytes again independently and compare item by item.
    size_t at = 4 + size_t{WordAt(bytes, 2)};
    int open = 1;
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuTemplateReader::Item& item = items[i];
        Check(open > 0);
        Check(item.flags == WordAt(bytes, at));
        at += 2;
        const bool popup = (item.flags & MenuTemplateReader::kPopup) != 0;
        if (popup) {
            Check(item.commandId == 0 && item.closedLevels == 0);
        } else {
            Check(item.commandId == WordAt(bytes, at));
            at += 2;
        }
        for (char16_t ch : item.text) {
            Check(ch != 0 && static_cast<uint16_t>(ch) == WordAt(bytes, at));
            at += 2;
        }
        Check(WordAt(bytes, at) == 0);
        at += 2;
        // A plain item ending its level closes at least that level.
        Check(popup || (item.flags & MenuTemplateReader::kEnd) == 0 || item.closedLevels >= 1);
        open += popup ? 1 : 0;
        open -= item.closedLevels;
        Check(open >= 0);
        Check((open == 0) == (i + 1 == items.size()));
    }
    Check(at <= nSize);
    return 0;
}
