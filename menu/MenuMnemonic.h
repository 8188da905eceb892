// MenuMnemonic: the key letter of a menu item text, the character after a lone "&" ("&&" shows one "&").
// Only the part before a tab counts: what follows is the accelerator text.
#pragma once

class MenuMnemonic {
public:
    // The mnemonic character of text, or 0 when it has none (or text is null).
    static wchar_t Of(const wchar_t* text);
};
