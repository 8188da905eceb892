#include "controls/CLinkCommand.h"

bool CLinkCommand::Build(const std::string& strCommand, const std::string& strTarget, const CCharSteps& steps,
                         std::string* pLine) {
    // A trail byte may look like a character of the placeholder: only whole characters are compared.
    size_t nCut = steps.Find(strCommand, "\"%1\"");
    if (nCut == std::string::npos) {
        nCut = steps.Find(strCommand, "%1");
    }
    const size_t nKept = nCut == std::string::npos ? strCommand.size() : nCut;
    // Kept part, blank, target and the terminating zero, each term far below SIZE_MAX.
    if (nKept + 1 + strTarget.size() + 1 > kCapacity) {
        return false;
    }
    *pLine = strCommand.substr(0, nKept) + " " + strTarget;
    return true;
}
