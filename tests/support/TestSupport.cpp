#include "TestSupport.h"

#include <tlhelp32.h>

#include <cstring>
#include <iterator>

namespace testsupport {

TopDownDib::TopDownDib(int w, int h) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    m_hBitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    m_pBits = m_hBitmap != nullptr ? static_cast<uint32_t*>(pBits) : nullptr;
}

ReportedVersion::ReportedVersion(const char* pszExe)
    : m_strKey(std::string("Software\\Wine\\AppDefaults\\") + pszExe) {}

ReportedVersion::~ReportedVersion() {
    ::RegDeleteKeyA(HKEY_CURRENT_USER, m_strKey.c_str());
}

bool ReportedVersion::Set(const char* pszVersion) {
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, m_strKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &hKey,
                          nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const bool set = ::RegSetValueExA(hKey, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(pszVersion),
                                      static_cast<DWORD>(std::strlen(pszVersion) + 1)) == ERROR_SUCCESS;
    ::RegCloseKey(hKey);
    return set;
}

DWORD RunBeside(const char* pszExe) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string command(path);
    command = command.substr(0, command.find_last_of("\\/") + 1) + pszExe;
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

TopDownDib::~TopDownDib() {
    if (m_hBitmap != nullptr) {
        ::DeleteObject(m_hBitmap);
    }
}

int CountGdiObjects() {
    int n = 0;
    for (UINT_PTR h = 0x20; h <= 0xFFFF; ++h) {
        n += ::GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0 ? 1 : 0;
    }
    return n;
}

SIZE_T PrivateBytes() {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION info{};
    for (const char* p = nullptr; ::VirtualQuery(p, &info, sizeof info) == sizeof info;
         p = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) {
            total += info.RegionSize;
        }
    }
    return total;
}

std::set<DWORD> ThreadsOf(DWORD pid) {
    std::set<DWORD> ids;
    HANDLE hSnapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (hSnapshot == INVALID_HANDLE_VALUE) {
        return ids;
    }
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Thread32First(hSnapshot, &entry); more; more = ::Thread32Next(hSnapshot, &entry)) {
        if (entry.th32OwnerProcessID == pid) {
            ids.insert(entry.th32ThreadID);
        }
    }
    ::CloseHandle(hSnapshot);
    return ids;
}

bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    while (!pred()) {
        if (::GetTickCount() - start > timeoutMs) {
            return pred();
        }
        ::Sleep(20);
    }
    return true;
}

void MoveCursor(int x, int y) {
    ::SetCursorPos(x, y);
    // The X server can report the old position for a moment.
    WaitFor(
        [&] {
            POINT pt{};
            ::GetCursorPos(&pt);
            return pt.x == x && pt.y == y;
        },
        2000);
}

void MoveCursorAnew(int x, int y) {
    // Wine moves the X server's pointer only when the position asked for differs from the one it has on
    // record, and that record can be stale: after the pointer had left a window whose program stopped pumping
    // messages, or was moved by xdotool, a move back to the recorded place was skipped and the pointer stayed
    // where it was. A first move one pixel aside makes the second one differ from the record.
    MoveCursor(x + 1, y);
    MoveCursor(x, y);
}

void PressKey(WORD vk) {
    INPUT in[2] = {};
    in[0].type = INPUT_KEYBOARD;
    in[0].ki.wVk = vk;
    in[1] = in[0];
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, in, sizeof(INPUT));
}

void MouseButton(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    ::SendInput(1, &in, sizeof in);
}

std::wstring Wide(const std::string& utf8) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(n > 0 ? static_cast<size_t>(n) : 0, L'\0');
    if (n > 0) {
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    }
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                        nullptr, nullptr);
    std::string utf8(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) {
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr,
                              nullptr);
    }
    return utf8;
}

std::string WindowTextUtf8(HWND hWnd) {
    wchar_t buf[1024] = {};
    const int n = ::GetWindowTextW(hWnd, buf, static_cast<int>(std::size(buf)));
    return Utf8(std::wstring(buf, n > 0 ? static_cast<size_t>(n) : 0));
}

} // namespace testsupport
