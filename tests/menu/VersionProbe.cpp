// Reports the menus' version code of the system it runs on as its exit code.
#include "menu/VeltMenu.h"

int main() {
    return VeltMenu::s_osVersion;
}
