/*
 * Builds binary menu templates in memory and checks the flat item list that
 * MenuTemplateReader::Read makes of them. TemplateBuilder appends header, items and popups in call
 * order, and ExpectItems reads the bytes and compares them field by field. Nesting shows only
 * through the popup flag and closedLevels, the number of levels that end after an item. The later
 * tests cut or damage templates and expect Read to fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/MenuTemplateReader.h"

namespace {

constexpr uint16_t kPopup = MenuTemplateReader::kPopup;
constexpr uint16_t kEnd = MenuTemplateReader::kEnd;
constexpr uint16_t kGrayed = 0x0001;

// Lays out a menu template the way the resource compiler does.
class TemplateBuilder {
public:
    // The header is two words, the second giving the number of bytes between header and first
    // item. Those are filled with 0xEE, so a reader that ignores the offset meets junk instead of
    // zeros.
    explicit TemplateBuilder(uint16_t headerOffset = 0) {
        Word(0);
        Word(headerOffset);
        m_bytes.resize(m_bytes.size() + headerOffset, 0xEE);
    }
    TemplateBuilder& Item(uint16_t flags, uint16_t id, const std::u16string& text) {
        Word(flags);
        Word(id);
        Text(text);
        return *this;
    }
    // A popup has no id word, unlike an item. What is added next lies inside it until an entry
    // flagged kEnd closes that level.
    TemplateBuilder& Popup(uint16_t flags, const std::u16string& text) {
        Word(flags | kPopup);
        Text(text);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    // Words are stored low byte first, whatever the host's byte order.
    void Word(uint16_t w) {
        m_bytes.push_back(static_cast<uint8_t>(w & 0xFF));
        m_bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    void Text(const std::u16string& text) {
        for (char16_t ch : text) {
            Word(static_cast<uint16_t>(ch));
        }
        // The terminator is a full zero word, so an empty text still takes two bytes.
        Word(0);
    }
    std::vector<uint8_t> m_bytes;
};

struct Expected {
    uint16_t flags;
    uint16_t commandId;
    std::u16string text;
    // Counts the top level too, so the last item of a flat menu has 1. A popup entry itself has 0
    // even when flagged kEnd, since its items are still to come.
    int closedLevels;
};

void ExpectItems(const std::vector<uint8_t>& bytes, const std::vector<Expected>& expected) {
    std::vector<MenuTemplateReader::Item> items;
    ASSERT_TRUE(MenuTemplateReader::Read(bytes.data(), bytes.size(), &items));
    // The loop indexes both lists by one counter, so a length mismatch has to stop here. ASSERT
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].flags, expected[i].flags) << "item " << i;
        EXPECT_EQ(items[i].commandId, expected[i].commandId) << "item " << i;
        EXPECT_TRUE(items[i].text == expected[i].text) << "item " << i;
        EXPECT_EQ(items[i].closedLevels, expected[i].closedLevels) << "item " << i;
    }
}

TEST(MenuTemplateReader, OnePopupOfItemsAndSeparators) {
    TemplateBuilder t;
    t.Popup(kEnd, u"POPMENU").Item(0, 32771, u"显示/隐藏窗体").Item(0, 0, u"").Item(0, 32774, u"抓图(&S)");
    t.Item(kEnd, 32773, u"退出(&X)");
    ExpectItems(t.Bytes(), {{kPopup | kEnd, 0, u"POPMENU", 0},
                            {0, 32771, u"显示/隐藏窗体", 0},
                            {0, 0, u"", 0},
                            {0, 32774, u"抓图(&S)", 0},
                            {kEnd, 32773, u"退出(&X)", 2}});
}

TEST(MenuTemplateReader, PopupFlaggedAsEndClosesItsParentAfterItsItems) {
    TemplateBuilder t;
    // "deep" ends inner, and as inner was the last entry of outer, outer ends with it: 2 levels.
    // "last" then ends the top level alone.
    t.Item(0, 1, u"one").Popup(0, u"outer").Popup(kEnd, u"inner").Item(kEnd, 2, u"deep");
    t.Item(kEnd, 3, u"last");
    ExpectItems(t.Bytes(), {{0, 1, u"one", 0},
                            {kPopup, 0, u"outer", 0},
                            {kPopup | kEnd, 0, u"inner", 0},
                            {kEnd, 2, u"deep", 2},
                            {kEnd, 3, u"last", 1}});
}

TEST(MenuTemplateReader, NothingAfterTheTopLevelEndIsRead) {
    TemplateBuilder t;
    t.Item(kEnd | kGrayed, 7, u"only").Item(0, 8, u"never");
    std::vector<uint8_t> bytes = t.Bytes();
    bytes.push_back(0x01); // odd trailing byte
    ExpectItems(bytes, {{kEnd | kGrayed, 7, u"only", 1}});
}

TEST(MenuTemplateReader, ItemsStartAtTheHeaderOffset) {
    // The six filler bytes take offsets 4 to 9, so the item starts at byte 10.
    TemplateBuilder t(6);
    t.Item(kEnd, 9, u"x");
    ExpectItems(t.Bytes(), {{kEnd, 9, u"x", 1}});
}

// Every proper prefix of a good template is refused; each copy is exactly as long as the prefix, so the
// sanitizers catch any read beyond it.
TEST(MenuTemplateReader, EveryTruncationFails) {
    TemplateBuilder t;
    // Both popups are flagged kEnd, so the whole menu closes only with the final item "c", and no
    // shorter prefix is complete.
    t.Popup(kEnd, u"P").Item(0, 5, u"ab").Popup(kEnd, u"Q").Item(kEnd, 6, u"c");
    const std::vector<uint8_t>& full = t.Bytes();
    for (size_t length = 0; length < full.size(); ++length) {
        std::vector<uint8_t> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        std::vector<MenuTemplateReader::Item> items;
        EXPECT_FALSE(MenuTemplateReader::Read(prefix.data(), prefix.size(), &items)) << length;
        // Items read before the cut must not be left in the list.
        EXPECT_TRUE(items.empty());
    }
    std::vector<MenuTemplateReader::Item> items;
    EXPECT_TRUE(MenuTemplateReader::Read(full.data(), full.size(), &items));
}

TEST(MenuTemplateReader, MalformedTemplatesFail) {
    TemplateBuilder noEnd;
    noEnd.Item(0, 1, u"a").Item(0, 2, u"b");
    TemplateBuilder popupNeverClosed;
    // The popup's own kEnd does not help here, because it takes effect only once the popup's items
    // have ended.
    popupNeverClosed.Popup(kEnd, u"P").Item(0, 1, u"a");
    // Bytes() refers into the temporary builder, so the vector must be a copy.
    std::vector<uint8_t> offsetPastEnd = TemplateBuilder().Item(kEnd, 1, u"a").Bytes();
    // Byte 2 is the low half of the header offset, which becomes 255 in a template of 12 bytes.
    offsetPastEnd[2] = 0xFF;
    const std::vector<uint8_t> cases[] = {noEnd.Bytes(), popupNeverClosed.Bytes(), offsetPastEnd};
    for (const std::vector<uint8_t>& bytes : cases) {
        std::vector<MenuTemplateReader::Item> items;
        EXPECT_FALSE(MenuTemplateReader::Read(bytes.data(), bytes.size(), &items));
    }
    std::vector<MenuTemplateReader::Item> items;
    EXPECT_FALSE(MenuTemplateReader::Read(nullptr, 0, &items));
}

} // namespace
