#include "menu/VeltMenu.h"

#include <new>

#include "menu/ClassicThemeName.h"
#include "menu/MenuColorBlend.h"
#include "menu/OsVersionClassifier.h"

namespace {

// The running system's answers to the version classification.
class PlatformVersion : public OsVersionClassifier {
protected:
    uint32_t QueryVersion() override { return ::GetVersion(); }

    bool QueryVersionNumbers(uint32_t* pMajor, uint32_t* pMinor) override {
        std::unique_ptr<OSVERSIONINFOA> info(new (std::nothrow) OSVERSIONINFOA{});
        if (!info) {
            return false;
        }
        info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        // A failed call leaves the record zeroed, which classifies as the family's fallback code.
        ::GetVersionExA(info.get());
        *pMajor = info->dwMajorVersion;
        *pMinor = info->dwMinorVersion;
        return true;
    }
};

const char kThemeKey[] = "Software\\Microsoft\\Plus!\\Themes\\Current";

} // namespace

int VeltMenu::s_osVersion = VeltMenu::ClassifyOsVersion();
int VeltMenu::s_drawModeThemed = VeltMenu::DrawModeXp;
int VeltMenu::s_drawModeUnthemed = VeltMenu::DrawModeClassic;
int VeltMenu::s_themeKnown = 0;
int VeltMenu::s_themeClassic = 0;

int VeltMenu::ClassifyOsVersion() {
    PlatformVersion version;
    return version.Classify();
}

BOOL VeltMenu::IsVersion4Shell() {
    return s_osVersion >= OsVersionClassifier::OsWin95;
}

BOOL VeltMenu::IsClassicThemeSelected() {
    if (s_themeKnown) {
        return s_themeClassic;
    }
    // Marked before the registry is touched, so that a failure is not retried either.
    s_themeKnown = 1;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kThemeKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) {
        return s_themeClassic;
    }
    char path[MAX_PATH] = {};
    DWORD type = REG_SZ;
    DWORD size = sizeof path;
    if (::RegQueryValueExA(hKey, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path), &size) ==
            ERROR_SUCCESS &&
        ClassicThemeName::Matches(path, size)) {
        s_themeClassic = 1;
    }
    ::RegCloseKey(hKey);
    return s_themeClassic;
}

BOOL VeltMenu::IsXpThemed() {
    return s_osVersion == OsVersionClassifier::OsWinXp && !IsClassicThemeSelected();
}

BOOL VeltMenu::IsXpDrawStyle() {
    return (IsXpThemed() ? s_drawModeThemed : s_drawModeUnthemed) == DrawModeXp;
}

BOOL VeltMenu::IsXpDrawStyleForDevice(int nRasterCaps) {
    // Palette displays of 256 colours or fewer cannot show the flat style's tints.
    if ((nRasterCaps & RC_PALETTE) != 0) {
        return FALSE;
    }
    return IsXpDrawStyle();
}

COLORREF VeltMenu::LightenColor(COLORREF cr, double factor) {
    return MenuColorBlend::Lighten(cr, factor);
}

COLORREF VeltMenu::DarkenColor(COLORREF cr, double factor) {
    return MenuColorBlend::Darken(cr, factor);
}
