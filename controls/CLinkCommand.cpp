#include "controls/CLinkCommand.h"

size_t CLinkCommand::FindOnCharacterBoundary(const std::string& strText, const std::string& strNeedle,
                                             LeadBytePredicate isLeadByte) {
    for (size_t i = 0; i < strText.size();) {
        if (strText.compare(i, strNeedle.size(), strNeedle) == 0) {
            return i;
        }
        // A trail byte may look like a character of the needle: step over whole characters.
        i += isLeadByte(static_cast<unsigned char>(strText[i])) && i + 1 < strText.size() ? 2 : 1;
    }
    return std::string::npos;
}

bool CLinkCommand::Build(const std::string& strCommand, const std::string& strTarget,
                         LeadBytePredicate isLeadByte, std::string* pLine) {
    size_t nCut = FindOnCharacterBoundary(strCommand, "\"%1\"", isLeadByte);
    if (nCut == std::string::npos) {
        nCut = FindOnCharacterBoundary(strCommand, "%1", isLeadByte);
    }
    const size_t nKept = nCut == std::string::npos ? strCommand.size() : nCut;
    // Kept part, blank, target and the terminating zero, each term far below SIZE_MAX.
    if (nKept + 1 + strTarget.size() + 1 > kCapacity) {
        return false;
    }
    *pLine = strCommand.substr(0, nKept) + " " + strTarget;
    return true;
}
