/*
 * Writes bitmaps to disk with the BMP writer and reads the bytes back. The parameterised test
 * checks headers and pixels over several sizes and depths, taking the expected sizes from
 * CBmpLayout. The failure tests check that a refused write returns false, leaves an existing file
 * as it was and adds nothing to the folder. The last test ties the depth chosen for saving to the
 * current display mode.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "save/CBmpFileWriter.h"
#include "save/CBmpLayout.h"

using namespace savetest;

namespace {

// One bit per pixel has room for two colours only, so those cases use this list.
const std::vector<COLORREF> kBlackWhite = {RGB(0, 0, 0), RGB(255, 255, 255)};
// Colours that the default palette and the 16-colour palette hold exactly.
const std::vector<COLORREF> kPure = {RGB(0, 0, 0),   RGB(255, 255, 255), RGB(255, 0, 0),
                                     RGB(0, 255, 0), RGB(0, 0, 255),     RGB(255, 255, 0)};

struct WriteCase {
    int nWidth;
    int nHeight;
    int nBitCount;
};

class BmpFileWriterDepths : public testing::TestWithParam<WriteCase> {
protected:
    ScratchFolder m_folder;
};

TEST_P(BmpFileWriterDepths, FileHoldsHeadersAndPixelsBottomRowFirst) {
    const WriteCase& c = GetParam();
    const auto& colours = c.nBitCount == 1 ? kBlackWhite : kPure;
    HBITMAP hBitmap = MakePatternBitmap(c.nWidth, c.nHeight, colours);
    ASSERT_NE(hBitmap, nullptr);
    const std::string path = m_folder.File("picture.bmp");

    ASSERT_TRUE(CBmpFileWriter::Write(hBitmap, path, c.nBitCount));
    ::DeleteObject(hBitmap);

    CBmpLayout layout;
    // File size and pixel offset are compared with this layout, so the writer and CBmpLayout must
    // agree. The pixel check below reads the file itself.
    ASSERT_TRUE(layout.Compute(c.nWidth, c.nHeight, c.nBitCount));
    const std::vector<uint8_t> file = ReadAll(path);
    ASSERT_EQ(file.size(), layout.m_nFileSize);
    // The letters "BM" read as a little-endian word.
    EXPECT_EQ(LE16(file, 0), 0x4D42);
    EXPECT_EQ(LE32(file, 2), file.size());
    EXPECT_EQ(LE16(file, 6), 0);
    EXPECT_EQ(LE16(file, 8), 0);
    EXPECT_EQ(LE32(file, 10), layout.m_nPixelOffset);
    EXPECT_EQ(LE32(file, 14), 40u);
    EXPECT_EQ(static_cast<int>(LE32(file, 18)), c.nWidth);
    // A positive height means that the bottom row comes first in the file.
    EXPECT_EQ(static_cast<int>(LE32(file, 22)), c.nHeight);
    EXPECT_EQ(LE16(file, 26), 1);
    EXPECT_EQ(LE16(file, 28), c.nBitCount);
    // Zero means uncompressed pixels.
    EXPECT_EQ(LE32(file, 30), 0u);
    for (int y = 0; y < c.nHeight; ++y) {
        for (int x = 0; x < c.nWidth; ++x) {
            ASSERT_EQ(BmpPixel(file, x, y), PatternColour(x, y, colours)) << "pixel " << x << "," << y;
        }
    }
    // The picture must be alone in the folder, with no temporary file left beside it.
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"picture.bmp"});
}

// BMP rows are padded to a multiple of 4 bytes, and the widths cover different amounts of padding.
// 33 pixels of 24 bits take 99 bytes and need 1 more, 45 pixels of 1 bit take 6 and need 2, and
// 100 pixels of 24 bits take exactly 300.
INSTANTIATE_TEST_SUITE_P(Cases, BmpFileWriterDepths,
                         testing::Values(WriteCase{100, 50, 24}, WriteCase{100, 50, 8}, WriteCase{33, 7, 8},
                                         WriteCase{37, 5, 4}, WriteCase{45, 6, 1}, WriteCase{1, 1, 24},
                                         WriteCase{33, 3, 24},
                                         // Several bands of rows, the last one short.
                                         WriteCase{2000, 300, 24}, WriteCase{2000, 600, 8}));

class BmpFileWriterFailures : public testing::Test {
protected:
    void SetUp() override { m_hBitmap = MakePatternBitmap(20, 10, kPure); }
    void TearDown() override { ::DeleteObject(m_hBitmap); }

    ScratchFolder m_folder;
    HBITMAP m_hBitmap = nullptr;
    // Longer than the 654 bytes the 24-bit picture takes, so writing over the old file without
    // cutting it off would leave a tail that the size check finds.
    const std::vector<uint8_t> m_old = std::vector<uint8_t>(5000, 0xA5);
};

TEST_F(BmpFileWriterFailures, ReplacesAnExistingFileWhole) {
    const std::string path = m_folder.File("old.bmp");
    ASSERT_TRUE(WriteAll(path, m_old));
    ASSERT_TRUE(CBmpFileWriter::Write(m_hBitmap, path, 24));
    const std::vector<uint8_t> file = ReadAll(path);
    // 54 bytes of headers (14 + 40), then 10 rows of 20 * 3 = 60 bytes, which need no padding.
    EXPECT_EQ(file.size(), 54u + 60 * 10);
    EXPECT_EQ(LE32(file, 2), file.size());
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"old.bmp"});
}

TEST_F(BmpFileWriterFailures, FolderThatDoesNotExist) {
    EXPECT_FALSE(CBmpFileWriter::Write(m_hBitmap, m_folder.File("missing\\new.bmp"), 24));
    EXPECT_TRUE(m_folder.Names().empty());
}

TEST_F(BmpFileWriterFailures, FileInUseKeepsItsContents) {
    const std::string path = m_folder.File("busy.bmp");
    ASSERT_TRUE(WriteAll(path, m_old));
    // A share mode of 0 keeps others from opening or replacing the file while this handle is open.
    // It is closed before the contents are read back, as that read would be refused too.
    HANDLE hBusy = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hBusy, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(CBmpFileWriter::Write(m_hBitmap, path, 24));
    ::CloseHandle(hBusy);
    EXPECT_EQ(ReadAll(path), m_old);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"busy.bmp"});
}

TEST_F(BmpFileWriterFailures, ReadOnlyFileKeepsItsContents) {
    const std::string path = m_folder.File("locked.bmp");
    ASSERT_TRUE(WriteAll(path, m_old));
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(CBmpFileWriter::Write(m_hBitmap, path, 24));
    EXPECT_EQ(ReadAll(path), m_old);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"locked.bmp"});
}

TEST_F(BmpFileWriterFailures, PathOfAFolder) {
    ASSERT_TRUE(::CreateDirectoryA(m_folder.File("sub").c_str(), nullptr));
    EXPECT_FALSE(CBmpFileWriter::Write(m_hBitmap, m_folder.File("sub"), 24));
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"sub"});
}

TEST_F(BmpFileWriterFailures, NotABitmap) {
    const std::string path = m_folder.File("none.bmp");
    EXPECT_FALSE(CBmpFileWriter::Write(nullptr, path, 24));
    // A valid GDI handle of the wrong kind, so a check for null alone is not enough.
    EXPECT_FALSE(CBmpFileWriter::Write(reinterpret_cast<HBITMAP>(::GetStockObject(BLACK_BRUSH)), path, 24));
    EXPECT_TRUE(m_folder.Names().empty());
}

// 0 is what DisplayBitCount gives when the display cannot be asked.
TEST_F(BmpFileWriterFailures, UnsupportedBitCount) {
    for (int nBitCount : {32, 0}) {
        EXPECT_FALSE(CBmpFileWriter::Write(m_hBitmap, m_folder.File("deep.bmp"), nBitCount)) << nBitCount;
        // Checked for both depths, because the refusal has to come without leaving a file behind.
        EXPECT_TRUE(m_folder.Names().empty()) << nBitCount;
    }
}

// The screen's depth as the display settings report it, and the file depth the save table gives for it.
TEST(BmpFileWriter, DisplayBitCountFollowsTheScreen) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    ASSERT_TRUE(::EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    struct Depth {
        DWORD nDisplay;
        int nFile;
    };
    // Depths up to 8 are kept and those from 15 on are saved as 24 bits, so a 32-bit screen gives
    // 24, in line with the writer refusing 32.
    const Depth table[] = {{1, 1}, {4, 4}, {8, 8}, {15, 24}, {16, 24}, {24, 24}, {32, 24}};
    int expected = 0;
    for (const Depth& d : table) {
        if (d.nDisplay == mode.dmBitsPerPel) {
            expected = d.nFile;
        }
    }
    // A display depth missing from the table stops the test here, with the depth in the message.
    ASSERT_NE(expected, 0) << "display of " << mode.dmBitsPerPel << " bits";
    EXPECT_EQ(CBmpFileWriter::DisplayBitCount(), expected);
}

} // namespace
