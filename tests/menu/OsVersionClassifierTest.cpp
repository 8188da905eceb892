/*
 * Checks how OsVersionClassifier turns version numbers into its codes, without asking the running
 * system. FakeVersion overrides the two queries that Classify relies on: the packed version word,
 * and the separate record of major and minor, which can be made to fail. One test walks a table of
 * both inputs, and the other counts record queries to show when the word alone settles the answer.
 */
#include <gtest/gtest.h>

#include "menu/OsVersionClassifier.h"

namespace {

// Answers fed in place of the platform's.
class FakeVersion : public OsVersionClassifier {
public:
    FakeVersion(uint32_t version, uint32_t major, uint32_t minor, bool recordAllocated)
        : m_version(version), m_major(major), m_minor(minor), m_recordAllocated(recordAllocated) {}

    int m_numberQueries = 0;

protected:
    uint32_t QueryVersion() override { return m_version; }
    bool QueryVersionNumbers(uint32_t* pMajor, uint32_t* pMinor) override {
        // Counted before the failure check, so a refused query counts as well.
        ++m_numberQueries;
        if (!m_recordAllocated) {
            // The outputs stay unwritten, so the classifier has to go by the return value.
            return false;
        }
        *pMajor = m_major;
        *pMinor = m_minor;
        return true;
    }

private:
    uint32_t m_version, m_major, m_minor;
    bool m_recordAllocated;
};

// Word and record are given separately so that a row can make them disagree or drop the record.
struct VersionCase {
    const char* what;
    uint32_t version; // as GetVersion packs it
    uint32_t major;
    uint32_t minor;
    bool recordAllocated;
    int expected;
};

// Major is in the low byte and minor in the next, with the top bit clear for NT: 5.1 gives 0x0105.
constexpr uint32_t Nt(uint32_t major, uint32_t minor) {
    return major | (minor << 8);
}
// The set top bit marks a system outside the NT line: 4.10 gives 0x80000A04.
constexpr uint32_t Win9x(uint32_t major, uint32_t minor) {
    return 0x80000000u | major | (minor << 8);
}

TEST(OsVersionClassifier, EveryCodeFromTheNumbersThatGiveIt) {
    // Without a record the word picks only the family: NT 5.1 becomes OsNtOther and 9x 4.10
    // becomes OsWin95. With one, numbers that have no code of their own end in the same two, as
    // 6.0 and 9x 4.3 do.
    const VersionCase cases[] = {
        {"Win32s on 3.1", Win9x(3, 10), 3, 10, true, OsVersionClassifier::OsWin32s},
        {"Win32s, record missing", Win9x(3, 0), 0, 0, false, OsVersionClassifier::OsWin32s},
        {"NT 3.51", Nt(3, 51), 3, 51, true, OsVersionClassifier::OsNtOther},
        {"NT 5.2", Nt(5, 2), 5, 2, true, OsVersionClassifier::OsNtOther},
        {"NT 6.0", Nt(6, 0), 6, 0, true, OsVersionClassifier::OsNtOther},
        {"NT 6.1", Nt(6, 1), 6, 1, true, OsVersionClassifier::OsNtOther},
        {"NT 10.0", Nt(10, 0), 10, 0, true, OsVersionClassifier::OsNtOther},
        {"NT, record missing", Nt(5, 1), 5, 1, false, OsVersionClassifier::OsNtOther},
        {"Windows 95", Win9x(4, 0), 4, 0, true, OsVersionClassifier::OsWin95},
        {"9x 4.3", Win9x(4, 3), 4, 3, true, OsVersionClassifier::OsWin95},
        {"9x 5.0", Win9x(5, 0), 5, 0, true, OsVersionClassifier::OsWin95},
        {"9x, record missing", Win9x(4, 10), 4, 10, false, OsVersionClassifier::OsWin95},
        {"Windows 98", Win9x(4, 10), 4, 10, true, OsVersionClassifier::OsWin98},
        {"Windows ME", Win9x(4, 90), 4, 90, true, OsVersionClassifier::OsWinMe},
        {"NT 4.0", Nt(4, 0), 4, 0, true, OsVersionClassifier::OsNt4},
        {"NT 4.x", Nt(4, 7), 4, 7, true, OsVersionClassifier::OsNt4},
        {"Windows 2000", Nt(5, 0), 5, 0, true, OsVersionClassifier::OsWin2000},
        {"Windows XP", Nt(5, 1), 5, 1, true, OsVersionClassifier::OsWinXp},
        // The record decides, not the packed word.
        {"NT word 6.1, record 5.1", Nt(6, 1), 5, 1, true, OsVersionClassifier::OsWinXp},
    };
    for (const VersionCase& c : cases) {
        FakeVersion version(c.version, c.major, c.minor, c.recordAllocated);
        EXPECT_EQ(version.Classify(), c.expected) << c.what;
    }
}

TEST(OsVersionClassifier, Win32sAsksForNoVersionRecord) {
    // The record says 4.10, which would mean Windows 98 if it were consulted, but major 3 in the
    // word decides first.
    FakeVersion win32s(Win9x(3, 95), 4, 10, true);
    EXPECT_EQ(win32s.Classify(), OsVersionClassifier::OsWin32s);
    EXPECT_EQ(win32s.m_numberQueries, 0);

    FakeVersion win98(Win9x(4, 10), 4, 10, true);
    EXPECT_EQ(win98.Classify(), OsVersionClassifier::OsWin98);
    EXPECT_EQ(win98.m_numberQueries, 1);
}

} // namespace
