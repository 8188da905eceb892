// CLinkCommand: the command line that opens a link through the program registered for web pages, made
// from that program's open command and the link target. Win32-free: it only cuts and joins text.
#pragma once

#include <cstddef>
#include <string>

class CLinkCommand {
public:
    // The command buffer of the fallback, terminating zero included.
    static constexpr size_t kCapacity = 520;

    // Tells the first byte of a two-byte character of the program's code page.
    using LeadBytePredicate = bool (*)(unsigned char);

    // The open command cut where its target placeholder starts (a quoted "%1" first, else a bare %1; kept
    // whole without one), then one blank and the target. False when the line would not fit kCapacity:
    // a shortened line would open something else.
    static bool Build(const std::string& strCommand, const std::string& strTarget,
                      LeadBytePredicate isLeadByte, std::string* pLine);

    // The first occurrence of strNeedle starting on a character boundary, or npos.
    static size_t FindOnCharacterBoundary(const std::string& strText, const std::string& strNeedle,
                                          LeadBytePredicate isLeadByte);
};
