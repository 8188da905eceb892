#include <gtest/gtest.h>

#include <cstring>

#include "menu/OsVersionClassifier.h"
#include "menu/VeltMenu.h"

namespace {

const char kThemeKey[] = "Software\\Microsoft\\Plus!\\Themes\\Current";

void SetThemePath(const char* path) {
    HKEY hKey = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExA(HKEY_CURRENT_USER, kThemeKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
        ERROR_SUCCESS);
    ::RegSetValueExA(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                     static_cast<DWORD>(strlen(path) + 1));
    ::RegCloseKey(hKey);
}

// This program's only test: the theme is read on the first call of the process and never again.
TEST(ThemeCache, RegistryIsReadOnce) {
    SetThemePath("C:\\WINDOWS\\Resources\\Themes\\windows CLASSIC.theme");
    EXPECT_TRUE(VeltMenu::IsClassicThemeSelected());
    SetThemePath("C:\\WINDOWS\\Resources\\Themes\\Luna.theme");
    EXPECT_TRUE(VeltMenu::IsClassicThemeSelected());

    const int saved = VeltMenu::s_osVersion;
    VeltMenu::s_osVersion = OsVersionClassifier::OsWinXp;
    EXPECT_FALSE(VeltMenu::IsXpThemed());
    VeltMenu::s_osVersion = saved;

    ::RegDeleteKeyA(HKEY_CURRENT_USER, kThemeKey);
}

} // namespace
