// CLongPath: the form of a full path that the system's wide file calls accept at any length, beyond MAX_PATH
// characters. Pure string work, free of Win32, so that it is tested natively.
#pragma once

#include <string>

class CLongPath {
public:
    // strFullPath ("C:\..." or "\\server\share\...") as "\\?\C:\..." or "\\?\UNC\server\share\..."; a path
    // in that form already, or a device path ("\\.\..."), is kept as it is.
    static std::string Of(const std::string& strFullPath);
};
