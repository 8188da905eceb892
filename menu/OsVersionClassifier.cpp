/*
 * Sorts in two steps: the packed version word picks the family, then the extended version numbers
 * pick the release within it. When those numbers cannot be had or match no listed release, the
 * family's general code is the answer: OsNtOther or OsWin95.
 */
#include "menu/OsVersionClassifier.h"

int OsVersionClassifier::Classify() {
    const uint32_t version = QueryVersion();
    if ((version & 0x80000000u) == 0) {
        return ClassifyNt();
    }
    // Windows 3.x with Win32s: no extended version record is asked for.
    if ((version & 0xFFu) < 4) {
        return OsWin32s;
    }
    return ClassifyWin95Family();
}

int OsVersionClassifier::ClassifyNt() {
    uint32_t major = 0;
    uint32_t minor = 0;
    if (!QueryVersionNumbers(&major, &minor)) {
        return OsNtOther;
    }
    if (major == 4) {
        return OsNt4;
    }
    if (major == 5 && minor == 0) {
        return OsWin2000;
    }
    if (major == 5 && minor == 1) {
        return OsWinXp;
    }
    return OsNtOther;
}

int OsVersionClassifier::ClassifyWin95Family() {
    uint32_t major = 0;
    uint32_t minor = 0;
    if (!QueryVersionNumbers(&major, &minor)) {
        return OsWin95;
    }
    // 4.10 is OsWin98 and 4.90 is OsWinMe, while 4.0 falls through to OsWin95.
    if (major == 4 && minor == 10) {
        return OsWin98;
    }
    if (major == 4 && minor == 90) {
        return OsWinMe;
    }
    return OsWin95;
}
