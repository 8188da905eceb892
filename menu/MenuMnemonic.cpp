/*
 * Walks the text once from the left and stops at the first unpaired "&" or at a tab.
 */
#include "menu/MenuMnemonic.h"

wchar_t MenuMnemonic::Of(const wchar_t* text) {
    if (text == nullptr) {
        return 0;
    }
    for (const wchar_t* p = text; *p != L'\0' && *p != L'\t'; ++p) {
        if (*p != L'&') {
            continue;
        }
        ++p;
        if (*p == L'&') {
            continue; // a literal "&"
        }
        // A lone "&" at the very end yields the terminator, which is 0 as well.
        return (*p == L'\t') ? 0 : *p;
    }
    return 0;
}
