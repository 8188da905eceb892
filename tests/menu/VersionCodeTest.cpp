/*
 * Runs the probe program once for each Windows version set for it and compares its exit code with
 * the expected version code, each time in a new process because the code is computed at start-up.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "TestSupport.h"
#include "menu/OsVersionClassifier.h"

namespace {

// The probe computes its version code at start-up; Wine reports it the version set for it.
const char kProbe[] = "menu_version_probe.exe";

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
    testsupport::ReportedVersion version(kProbe);
    for (const auto& c : cases) {
        // Without this stop the probe would answer for the previously set system.
        ASSERT_TRUE(version.Set(c.name));
        EXPECT_EQ(testsupport::RunBeside(kProbe), static_cast<DWORD>(c.expected)) << c.name;
    }
}

} // namespace
