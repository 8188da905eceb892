// The names a save works with: the temporary file beside the target, the long form the file calls are given,
// and the kind of image file a name and the chosen file type ask for.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "save/CImageFileType.h"
#include "save/CLongPath.h"
#include "save/CTempFileName.h"

namespace {

struct TempCase {
    const char* pszFolder;
    uint32_t nUnique;
    const char* pszExpected;
};

class TempFileNames : public testing::TestWithParam<TempCase> {};

TEST_P(TempFileNames, FolderThenAPlainlyTemporaryNameOfOurs) {
    const TempCase& c = GetParam();
    EXPECT_EQ(CTempFileName::InFolder(c.pszFolder, c.nUnique), c.pszExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TempFileNames,
    testing::Values(TempCase{"C:\\pictures\\", 42, "C:\\pictures\\~Quillet-0000002A.tmp"},
                    TempCase{"C:\\", 0, "C:\\~Quillet-00000000.tmp"},
                    TempCase{"\\\\server\\share\\", 0xFFFFFFFF, "\\\\server\\share\\~Quillet-FFFFFFFF.tmp"},
                    // "截图\" in code page 936: the folder is taken byte for byte.
                    TempCase{"D:\\\xBD\xD8\xCD\xBC\\", 0x1234ABCD,
                             "D:\\\xBD\xD8\xCD\xBC\\~Quillet-1234ABCD.tmp"}));

// GetTempFileName refuses folders longer than MAX_PATH - 14 (246) characters, and the save dialog takes
// names of up to 259. The name made here does not depend on the folder's length, and its long form is one
// that the wide file calls take past MAX_PATH.
TEST(TempFileName, DeepestFolderOfASaveDialogName) {
    for (size_t nFolder : {size_t{246}, size_t{247}, size_t{254}, size_t{258}}) {
        const std::string folder = "C:\\" + std::string(nFolder - 4, 'd') + "\\";
        ASSERT_EQ(folder.size(), nFolder);
        const std::string temp = CTempFileName::InFolder(folder, 7);
        EXPECT_EQ(temp, folder + "~Quillet-00000007.tmp");
        EXPECT_GT(temp.size(), 259u);
        EXPECT_EQ(CLongPath::Of(temp), "\\\\?\\" + temp);
    }
}

// A save killed half-way leaves this name behind: it must never pass for a picture of the user's.
TEST(TempFileName, NeverLooksLikeAPicture) {
    const std::regex temporary("~Quillet-[0-9A-F]{8}\\.tmp");
    for (uint32_t n : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        const std::string name = CTempFileName::InFolder("", n);
        EXPECT_TRUE(std::regex_match(name, temporary)) << name;
    }
}

struct LongCase {
    const char* pszPath;
    const char* pszExpected;
};

class LongPathForms : public testing::TestWithParam<LongCase> {};

TEST_P(LongPathForms, PrefixedOnce) {
    EXPECT_EQ(CLongPath::Of(GetParam().pszPath), GetParam().pszExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongPathForms,
    testing::Values(LongCase{"C:\\a\\b.bmp", "\\\\?\\C:\\a\\b.bmp"},
                    LongCase{"\\\\server\\share\\b.bmp", "\\\\?\\UNC\\server\\share\\b.bmp"},
                    LongCase{"\\\\?\\C:\\a\\b.bmp", "\\\\?\\C:\\a\\b.bmp"},
                    LongCase{"\\\\?\\UNC\\server\\share\\b.bmp", "\\\\?\\UNC\\server\\share\\b.bmp"},
                    LongCase{"\\\\.\\C:\\a\\b.bmp", "\\\\.\\C:\\a\\b.bmp"}));

struct TypeCase {
    const char* pszPath;
    unsigned long nFilterIndex;
    CImageFileType::Type type;
};

class ImageFileTypes : public testing::TestWithParam<TypeCase> {};

TEST_P(ImageFileTypes, ExtensionFirstThenTheChosenType) {
    const TypeCase& c = GetParam();
    EXPECT_EQ(CImageFileType::Of(c.pszPath, c.nFilterIndex), c.type) << c.pszPath << " " << c.nFilterIndex;
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageFileTypes,
                         testing::Values(TypeCase{"C:\\a\\shot.png", 1, CImageFileType::Png},
                                         TypeCase{"C:\\a\\shot.PNG", 1, CImageFileType::Png},
                                         TypeCase{"C:\\a\\shot.Png", 0, CImageFileType::Png},
                                         TypeCase{"C:\\a\\shot.bmp", 2, CImageFileType::Bmp},
                                         TypeCase{"C:\\a\\shot.BMP", 2, CImageFileType::Bmp},
                                         TypeCase{"C:\\a\\shot.png.bmp", 2, CImageFileType::Bmp},
                                         TypeCase{"C:\\a\\shot.bmp.png", 1, CImageFileType::Png},
                                         TypeCase{"C:\\a\\shot", 1, CImageFileType::Bmp},
                                         TypeCase{"C:\\a\\shot", 2, CImageFileType::Png},
                                         TypeCase{"C:\\a\\shot.jpg", 2, CImageFileType::Png},
                                         TypeCase{"C:\\a\\shot.jpg", 1, CImageFileType::Bmp},
                                         TypeCase{"C:\\a\\shot", 0, CImageFileType::Bmp},
                                         TypeCase{"C:\\a\\shot", 3, CImageFileType::Bmp},
                                         TypeCase{"C:\\a\\png", 1, CImageFileType::Bmp},
                                         TypeCase{"C:\\a.png\\shot", 1, CImageFileType::Bmp},
                                         TypeCase{"", 2, CImageFileType::Png},
                                         // "截图" in code page 936.
                                         TypeCase{"C:\\\xBD\xD8\xCD\xBC.png", 1, CImageFileType::Png},
                                         TypeCase{"C:\\\xBD\xD8\xCD\xBC.bmp", 2, CImageFileType::Bmp}));

} // namespace
