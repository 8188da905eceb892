// Where the benchmarks find the programs they measure: beside the benchmark's own exe, as the build puts
// them.
#pragma once

#include <windows.h>

#include <string>

namespace bench {

inline std::string BesideMe(const char* name) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of("\\/") + 1) + name;
}

} // namespace bench
