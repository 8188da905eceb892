#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <vector>

#include "menu/ToolbarResourceReader.h"

namespace {

std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(static_cast<uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    return bytes;
}

TEST(ToolbarResourceReader, ReadsTheTrayToolbar) {
    const std::vector<uint8_t> bytes = Words({1, 16, 15, 9, 32771, 0, 32774, 0, 32775, 0, 32779, 0, 32773});
    ToolbarResourceReader::Toolbar toolbar;
    ASSERT_TRUE(ToolbarResourceReader::Read(bytes.data(), bytes.size(), &toolbar));
    EXPECT_EQ(toolbar.version, 1);
    EXPECT_EQ(toolbar.imageWidth, 16);
    EXPECT_EQ(toolbar.imageHeight, 15);
    EXPECT_EQ(toolbar.commandIds, (std::vector<uint16_t>{32771, 0, 32774, 0, 32775, 0, 32779, 0, 32773}));
    const struct {
        uint16_t id;
        int picture;
    } pictures[] = {{32771, 0}, {32774, 1}, {32775, 2}, {32779, 3}, {32773, 4}, {1234, -1}};
    for (const auto& p : pictures) {
        EXPECT_EQ(ToolbarResourceReader::SourceIndex(toolbar.commandIds, p.id), p.picture) << p.id;
    }
}

TEST(ToolbarResourceReader, ByteOrderIsLittleEndian) {
    const std::vector<uint8_t> bytes = {0x01, 0x00, 0x10, 0x00, 0x0F, 0x00, 0x01, 0x00, 0x03, 0x80};
    ToolbarResourceReader::Toolbar toolbar;
    ASSERT_TRUE(ToolbarResourceReader::Read(bytes.data(), bytes.size(), &toolbar));
    EXPECT_EQ(toolbar.commandIds, std::vector<uint16_t>{0x8003});
}

// Entry list, then the picture the menu takes for each listed command.
TEST(ToolbarResourceReader, PictureNumbers) {
    const struct {
        std::vector<uint16_t> ids;
        std::vector<int> sourceIndexes; // per entry, for the command at that entry
    } cases[] = {
        // A leading separator: the first button takes its position, 1, not picture 0.
        {{0, 7, 8}, {-1, 1, 1}},
        {{0, 0, 7, 0, 8, 9}, {-1, -1, 2, -1, 1, 2}},
        {{7, 8, 0, 9}, {0, 1, -1, 2}},
        // A command listed twice keeps the picture of its first entry.
        {{7, 8, 7}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        for (size_t entry = 0; entry < c.ids.size(); ++entry) {
            if (c.ids[entry] == 0) {
                continue;
            }
            EXPECT_EQ(ToolbarResourceReader::SourceIndex(c.ids, c.ids[entry]), c.sourceIndexes[entry])
                << "entry " << entry;
        }
    }
    EXPECT_EQ(ToolbarResourceReader::ImageNumber({0, 7, 0, 8, 9}, 4), 2);
    EXPECT_EQ(ToolbarResourceReader::ImageNumber({7, 8}, 5), 2);
}

TEST(ToolbarResourceReader, CountMustStayWithinTheResource) {
    ToolbarResourceReader::Toolbar toolbar;
    toolbar.commandIds = {42};
    const struct {
        std::vector<uint8_t> bytes;
        bool ok;
        size_t count;
    } cases[] = {
        {Words({1, 16, 15, 0}), true, 0},
        {Words({1, 16, 15, 2, 5, 6}), true, 2},
        {Words({1, 16, 15, 2, 5, 6, 0xEEEE}), true, 2}, // trailing bytes are not looked at
        {Words({1, 16, 15, 3, 5, 6}), false, 0},
        {Words({1, 16, 15, 0xFFFF, 5}), false, 0},
        {Words({1, 16, 15}), false, 0},
        {{0x01, 0x00, 0x10, 0x00, 0x0F, 0x00, 0x01, 0x00, 0x05}, false, 0}, // half an entry
        {{}, false, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ToolbarResourceReader::Toolbar result = toolbar;
        const auto& c = cases[i];
        EXPECT_EQ(ToolbarResourceReader::Read(c.bytes.data(), c.bytes.size(), &result), c.ok) << i;
        if (c.ok) {
            EXPECT_EQ(result.commandIds.size(), c.count) << i;
        } else {
            EXPECT_EQ(result.commandIds, toolbar.commandIds) << "case " << i << " changed the output";
        }
    }
}

} // namespace
