// CLinkCommand: the command line that opens a link through the program registered for web pages, made
// from that program's open command and the link target. Win32-free: it only cuts and joins text.
#pragma once

#include <cstddef>
#include <string>

#include "framework/CCharSteps.h"

class CLinkCommand {
public:
    // The command buffer of the fallback, terminating zero included.
    static constexpr size_t kCapacity = 520;

    // The open command (in the process's code page, which steps walks) cut where its target placeholder
    // starts (a quoted "%1" first, else a bare %1, each on a character boundary; kept whole without one),
    // then one blank and the target. False when the line would not fit kCapacity: a shortened line would open
    // something else.
    static bool Build(const std::string& strCommand, const std::string& strTarget, const CCharSteps& steps,
                      std::string* pLine);
};
