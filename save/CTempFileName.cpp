#include "save/CTempFileName.h"

#include <cstdio>

std::string CTempFileName::InFolder(const std::string& strFolder, uint32_t nUnique) {
    char szName[32];
    std::snprintf(szName, sizeof szName, "~Quillet-%08X.tmp", static_cast<unsigned>(nUnique));
    return strFolder + szName;
}

std::string CTempFileName::LongPathForm(const std::string& strFullPath) {
    const std::string strLocal = "\\\\?\\";
    const std::string strDevice = "\\\\.\\";
    const std::string strShare = "\\\\";
    if (strFullPath.compare(0, strLocal.size(), strLocal) == 0 ||
        strFullPath.compare(0, strDevice.size(), strDevice) == 0) {
        return strFullPath;
    }
    if (strFullPath.compare(0, strShare.size(), strShare) == 0) {
        return strLocal + "UNC\\" + strFullPath.substr(strShare.size());
    }
    return strLocal + strFullPath;
}
