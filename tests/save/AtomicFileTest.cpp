// The file that appears whole or not at all: an old file kept through every failure, nothing but one plainly
// temporary file beside it while writing, its attributes kept, and names as long as the save dialog takes.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "save/CAtomicFile.h"

using namespace savetest;

namespace {

class AtomicFile : public testing::Test {
protected:
    ScratchFolder m_folder;
    const std::vector<uint8_t> m_old = std::vector<uint8_t>(3000, 0x5A);
    const std::vector<uint8_t> m_new = std::vector<uint8_t>(7000, 0x3C);
};

TEST_F(AtomicFile, IncompleteWriteKeepsTheOldFile) {
    const std::string path = m_folder.File("target.bin");
    ASSERT_TRUE(WriteAll(path, m_old));
    // Memory the system cannot read makes the write fail part-way, as a full disk would.
    void* pUnreadable = ::VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(pUnreadable, nullptr);
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Create(path));
        EXPECT_TRUE(file.Write(m_new.data(), static_cast<DWORD>(m_new.size())));
        EXPECT_FALSE(file.Write(pUnreadable, 4096));
        EXPECT_FALSE(file.Write(m_new.data(), static_cast<DWORD>(m_new.size())));
        EXPECT_FALSE(file.Commit());
    }
    ::VirtualFree(pUnreadable, 0, MEM_RELEASE);
    EXPECT_EQ(ReadAll(path), m_old);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"target.bin"});
}

TEST_F(AtomicFile, NothingAppearsBeforeCommit) {
    const std::string path = m_folder.File("target.bin");
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Create(path));
        ASSERT_TRUE(file.Write(m_new.data(), static_cast<DWORD>(m_new.size())));
        EXPECT_FALSE(Exists(path));
    }
    EXPECT_TRUE(m_folder.Names().empty());
}

TEST_F(AtomicFile, CommitReplacesTheOldFile) {
    const std::string path = m_folder.File("target.bin");
    ASSERT_TRUE(WriteAll(path, m_old));
    CAtomicFile file;
    ASSERT_TRUE(file.Create(path));
    ASSERT_TRUE(file.Write(m_new.data(), static_cast<DWORD>(m_new.size())));
    EXPECT_EQ(ReadAll(path), m_old);
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadAll(path), m_new);
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"target.bin"});
}

// The new file takes the place of the old one with its attributes.
TEST_F(AtomicFile, CommitKeepsTheOldFilesAttributes) {
    const std::string path = m_folder.File("target.bin");
    ASSERT_TRUE(WriteAll(path, m_old));
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_EQ(::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, DWORD{FILE_ATTRIBUTE_HIDDEN});
    CAtomicFile file;
    ASSERT_TRUE(file.Create(path));
    ASSERT_TRUE(file.Write(m_new.data(), static_cast<DWORD>(m_new.size())));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadAll(path), m_new);
    EXPECT_EQ(::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, DWORD{FILE_ATTRIBUTE_HIDDEN});
    EXPECT_EQ(m_folder.Names(), std::set<std::string>{"target.bin"});
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The names of the files in folder, and whether name is the temporary file of a save: "~Quillet-" followed
// by eight hexadecimal digits and ".tmp".
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAA fd{};
    HANDLE h = ::FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (std::string(fd.cFileName) != "." && std::string(fd.cFileName) != "..") {
                names.insert(fd.cFileName);
            }
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    return names;
}
bool IsSaveTemporary(const std::string& name) {
    return std::regex_match(name, std::regex("~Quillet-[0-9A-F]{8}\\.tmp"));
}

// What a save killed half-way leaves: the old file as it was and one temporary file that is plainly ours.
TEST_F(AtomicFile, WhileWritingOnlyOnePlainlyTemporaryFileIsAdded) {
    const std::string path = m_folder.File("截图.bmp");
    ASSERT_TRUE(WriteAll(path, m_old));
    CAtomicFile file;
    ASSERT_TRUE(file.Create(path));
    ASSERT_TRUE(file.Write(m_new.data(), static_cast<DWORD>(m_new.size())));
    const std::set<std::string> names = m_folder.Names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names.count("截图.bmp"), 1u);
    for (const std::string& name : names) {
        EXPECT_TRUE(name == "截图.bmp" || IsSaveTemporary(name)) << name;
    }
    EXPECT_EQ(ReadAll(path), m_old);
}

// The save dialog takes names of up to 259 characters. Here the folder is as deep as a folder can be made
// (247 characters) and the whole name 259: the temporary file's path is longer than MAX_PATH, and the
// folder longer than the MAX_PATH - 14 characters that GetTempFileName takes.
TEST_F(AtomicFile, SavesTheLongestNameTheSaveDialogTakes) {
    std::string folder = m_folder.Path();
    ASSERT_LT(folder.size(), 200u);
    while (folder.size() < 247) {
        // Parts of 40 characters, and one last part of at least 9 to end exactly at 247.
        const size_t nPart = 247 - folder.size() > 50 ? 40 : 247 - folder.size() - 1;
        folder += "\\" + std::string(nPart, 'd');
        ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr)) << folder.size();
    }
    ASSERT_EQ(folder.size(), 247u);
    const std::string name = std::string(259 - folder.size() - 1 - 4, 'n') + ".bmp";
    const std::string path = folder + "\\" + name;
    ASSERT_EQ(path.size(), 259u);
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Create(path));
        ASSERT_TRUE(file.Write(m_new.data(), static_cast<DWORD>(m_new.size())));
        const std::set<std::string> names = NamesIn(folder);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(IsSaveTemporary(*names.begin())) << *names.begin();
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadAll(path), m_new);
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{name});
}

TEST(AtomicFileState, CommitWithoutCreateFails) {
    CAtomicFile file;
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_FALSE(file.Commit());
}

} // namespace
