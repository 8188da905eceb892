// Stands in for a mail program in the end-to-end tests: "e2e_shell_recorder FILE ARGUMENT" writes the
// argument the shell handed it into FILE and ends.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 3) {
        return 2;
    }
    FILE* f = std::fopen(__argv[1], "wb");
    if (f == nullptr) {
        return 3;
    }
    std::fputs(__argv[2], f);
    std::fclose(f);
    return 0;
}
