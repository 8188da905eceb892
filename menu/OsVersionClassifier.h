// OsVersionClassifier: sorts the running Windows version into the codes the menus' drawing depends on.
// The platform's version answers come through two virtual queries, so any version numbers can be fed in.
#pragma once

#include <cstdint>

class OsVersionClassifier {
public:
    // The numeric values matter: a version-4 shell is any code from OsWin95 up.
    enum Code {
        OsWin32s = 0,
        OsNtOther = 1,
        OsWin95 = 2,
        OsWin98 = 3,
        OsWinMe = 4,
        OsNt4 = 5,
        OsWin2000 = 6,
        OsWinXp = 7,
    };

    virtual ~OsVersionClassifier() = default;

    int Classify();

protected:
    // The packed version word: bit 31 set for the Windows 95 family, major version in the low byte.
    virtual uint32_t QueryVersion() = 0;
    // Major and minor version from the extended version record; false when no record could be allocated.
    virtual bool QueryVersionNumbers(uint32_t* pMajor, uint32_t* pMinor) = 0;

private:
    int ClassifyNt();
    int ClassifyWin95Family();
};
