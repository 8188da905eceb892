// CBmpFileWriter: writes a device-dependent bitmap to a BMP file, its pixels converted with the default
// palette to the bit depth asked for (the display's, for the Save command). The file replaces an existing
// one only once it has been written whole.
#pragma once

#include <windows.h>

#include <string>

class CBmpFileWriter {
public:
    // Bits per pixel that follow the display's colour depth: 1, 4, 8 or 24; 0 when the display cannot be
    // asked (Write then fails).
    static int DisplayBitCount();
    // TRUE when the whole file was written. FALSE, with any existing file left as it was and no new file,
    // when the bitmap cannot be read or converted, its file would be too large for the format's 32-bit
    // sizes, or the file cannot be created or written in full.
    static BOOL Write(HBITMAP hBitmap, const std::string& strPath, int nBitCount);
};
