#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "menu/OsVersionClassifier.h"

namespace {

const char kProbe[] = "menu_version_probe.exe";
const char kAppDefaults[] = "Software\\Wine\\AppDefaults\\menu_version_probe.exe";

// Wine reports the Windows version named for a program in its per-program settings at the next start.
void SetReportedVersion(const char* name) {
    HKEY hKey = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExA(HKEY_CURRENT_USER, kAppDefaults, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
        ERROR_SUCCESS);
    ::RegSetValueExA(hKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                     static_cast<DWORD>(strlen(name) + 1));
    ::RegCloseKey(hKey);
}

// The version code the probe program computed at its start-up.
DWORD RunProbe() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string command(path);
    command = command.substr(0, command.find_last_of("\\/") + 1) + kProbe;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(command.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        return 0xFFFFFFFF;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0xFFFFFFFF;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code;
}

TEST(VersionCode, RealSystemsEndToEnd) {
    const struct {
        const char* name;
        int expected;
    } cases[] = {
        {"winxp", OsVersionClassifier::OsWinXp},  {"win2k", OsVersionClassifier::OsWin2000},
        {"nt40", OsVersionClassifier::OsNt4},     {"winxp64", OsVersionClassifier::OsNtOther},
        {"win7", OsVersionClassifier::OsNtOther}, {"win98", OsVersionClassifier::OsWin98},
        {"win95", OsVersionClassifier::OsWin95},
    };
    for (const auto& c : cases) {
        SetReportedVersion(c.name);
        EXPECT_EQ(RunProbe(), static_cast<DWORD>(c.expected)) << c.name;
    }
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kAppDefaults);
}

} // namespace
