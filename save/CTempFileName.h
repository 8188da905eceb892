// CTempFileName: the name of the temporary file a save writes beside its target before it takes the target's
// place. Pure string work, free of Win32, so that it is tested natively.
#pragma once

#include <cstdint>
#include <string>

class CTempFileName {
public:
    // The temporary file for a target in strFolder (a full folder path that ends in a backslash):
    // "~Quillet-0000002A.tmp" for nUnique 42. Plainly Quillet's and plainly temporary, so that one left by a
    // save killed half-way is never taken for a picture of the user's. Built here rather than by
    // GetTempFileName, which refuses folders longer than MAX_PATH - 14 characters.
    static std::string InFolder(const std::string& strFolder, uint32_t nUnique);
};
