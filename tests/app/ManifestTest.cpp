// Quillet's manifest declares the Windows versions it was made for, so that the system reports its true
// version to it, not the one it tells programs made before it. A probe carrying the same manifest is started
// under the versions Wine can pretend to be (a per-program setting, read at the next start).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace {

const char kAppDefaults[] = "Software\\Wine\\AppDefaults\\manifest_probe.exe";

void SetReportedVersion(const char* pszName) {
    HKEY hKey = nullptr;
    ASSERT_EQ(
        ::RegCreateKeyExA(HKEY_CURRENT_USER, kAppDefaults, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
        ERROR_SUCCESS);
    ::RegSetValueExA(hKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(pszName),
                     static_cast<DWORD>(std::strlen(pszName) + 1));
    ::RegCloseKey(hKey);
}

DWORD RunProbe() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string command(path);
    command = command.substr(0, command.find_last_of("\\/") + 1) + "manifest_probe.exe";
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

TEST(QuilletManifest, TheSystemReportsItsTrueVersion) {
    // A program without the Windows 8.1 and 10 entries is told 6.2 on Windows 10 (measured here with Wine's
    // "win10", as Windows does).
    const struct {
        const char* pszName;
        DWORD dwExpected;
    } cases[] = {{"win10", 1000}, {"win81", 603}, {"win8", 602}, {"win7", 601}, {"winxp", 501}};
    for (const auto& c : cases) {
        SetReportedVersion(c.pszName);
        EXPECT_EQ(RunProbe(), c.dwExpected) << c.pszName;
    }
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kAppDefaults);
}

} // namespace
