#include "app/CImageFileType.h"

#include <cctype>

namespace {

// Whether strPath ends in strExtension (lower case), in any case. Safe for double-byte names: neither '.'
// nor any byte below 0x80 is a lead byte, so an ASCII ending is never the tail of a double-byte character.
bool EndsWith(const std::string& strPath, const std::string& strExtension) {
    if (strPath.size() < strExtension.size()) {
        return false;
    }
    const size_t nStart = strPath.size() - strExtension.size();
    for (size_t i = 0; i < strExtension.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(strPath[nStart + i])) != strExtension[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

CImageFileType::Type CImageFileType::Of(const std::string& strPath, unsigned long nFilterIndex) {
    if (EndsWith(strPath, ".png")) {
        return Png;
    }
    if (EndsWith(strPath, ".bmp")) {
        return Bmp;
    }
    return nFilterIndex == 2 ? Png : Bmp;
}
