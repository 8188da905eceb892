#include "save/CTempFileName.h"

#include <cstdio>

std::string CTempFileName::InFolder(const std::string& strFolder, uint32_t nUnique) {
    char szName[32];
    std::snprintf(szName, sizeof szName, "~Quillet-%08X.tmp", static_cast<unsigned>(nUnique));
    return strFolder + szName;
}
