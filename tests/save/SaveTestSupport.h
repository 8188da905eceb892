// Helpers of the save tests: a scratch folder, whole-file reads, bitmaps of known pixels, and reading
// back a BMP file into plain colours.
#pragma once

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace savetest {

// A fresh empty folder under the temporary folder, removed with everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_strPath; }
    std::string File(const std::string& strName) const { return m_strPath + "\\" + strName; }
    // The names of the files in the folder.
    std::set<std::string> Names() const;

private:
    std::string m_strPath;
};

std::vector<uint8_t> ReadAll(const std::string& strPath);
bool WriteAll(const std::string& strPath, const std::vector<uint8_t>& bytes);
bool Exists(const std::string& strPath);

// A bitmap compatible with the screen whose pixel (x, y) is colours[pick(x, y) % colours.size()].
HBITMAP MakePatternBitmap(int nWidth, int nHeight, const std::vector<COLORREF>& colours);
COLORREF PatternColour(int x, int y, const std::vector<COLORREF>& colours);

uint32_t LE32(const std::vector<uint8_t>& b, size_t at);
uint16_t LE16(const std::vector<uint8_t>& b, size_t at);

// The colour of pixel (x, y), top row 0, of a BMP file at 1, 4, 8 or 24 bits per pixel, as COLORREF.
COLORREF BmpPixel(const std::vector<uint8_t>& file, int x, int y);

} // namespace savetest
