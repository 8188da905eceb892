// Quillet's manifest declares the Windows versions it was made for, so that the system reports its true
// version to it, not the one it tells programs made before it. A probe carrying the same manifest is started
// under the versions Wine can pretend to be (a per-program setting, read at the next start).
#include <gtest/gtest.h>

#include <windows.h>

#include "TestSupport.h"

namespace {

TEST(QuilletManifest, TheSystemReportsItsTrueVersion) {
    // A program without the Windows 8.1 and 10 entries is told 6.2 on Windows 10 (measured here with Wine's
    // "win10", as Windows does).
    const struct {
        const char* pszName;
        DWORD dwExpected;
    } cases[] = {{"win10", 1000}, {"win81", 603}, {"win8", 602}, {"win7", 601}, {"winxp", 501}};
    testsupport::ReportedVersion version("manifest_probe.exe");
    for (const auto& c : cases) {
        ASSERT_TRUE(version.Set(c.pszName));
        EXPECT_EQ(testsupport::RunBeside("manifest_probe.exe"), c.dwExpected) << c.pszName;
    }
}

} // namespace
