// Reports the Windows version the system tells a program with Quillet's manifest, as its exit code: the
// major version times 100 plus the minor version.
#include <windows.h>

int main() {
    OSVERSIONINFOA vi{};
    vi.dwOSVersionInfoSize = sizeof vi;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL bKnown = ::GetVersionExA(&vi);
#pragma GCC diagnostic pop
    return bKnown ? static_cast<int>(vi.dwMajorVersion * 100 + vi.dwMinorVersion) : -1;
}
