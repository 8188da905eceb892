#include "save/CLongPath.h"

std::string CLongPath::Of(const std::string& strFullPath) {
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
