#include "TestSupport.h"

#include <tlhelp32.h>

namespace testsupport {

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

} // namespace testsupport
