#include "save/CAtomicFile.h"

#include <vector>

#include "save/CLongPath.h"
#include "save/CTempFileName.h"

namespace {

// The attributes a replaced file passes on; read-only files are refused before anything is written.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Temporary names tried before giving up: another one is taken only when a file of that name exists.
constexpr uint32_t kTempNameAttempts = 100;

// The full path and its folder part (ending in a backslash), found by the system so that double-byte file
// names split correctly.
bool FullPathOf(const std::string& strPath, std::string& strFull, std::string& strFolder) {
    char* pFilePart = nullptr;
    const DWORD nNeeded = ::GetFullPathNameA(strPath.c_str(), 0, nullptr, nullptr);
    if (nNeeded == 0) {
        return false;
    }
    std::vector<char> full(nNeeded);
    const DWORD nLength = ::GetFullPathNameA(strPath.c_str(), nNeeded, full.data(), &pFilePart);
    if (nLength == 0 || nLength >= nNeeded || pFilePart == nullptr || *pFilePart == '\0') {
        return false;
    }
    strFull.assign(full.data(), nLength);
    strFolder.assign(full.data(), static_cast<size_t>(pFilePart - full.data()));
    return true;
}

// The wide long form of a full ANSI path, converted as the ANSI file calls convert it; empty on failure.
std::wstring LongWidePath(const std::string& strFullPath) {
    const std::string strLong = CLongPath::Of(strFullPath);
    const int nChars = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, strLong.data(),
                                             static_cast<int>(strLong.size()), nullptr, 0);
    if (nChars <= 0) {
        return {};
    }
    std::wstring strWide(static_cast<size_t>(nChars), L'\0');
    if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, strLong.data(), static_cast<int>(strLong.size()),
                              strWide.data(), nChars) != nChars) {
        return {};
    }
    return strWide;
}

} // namespace

CAtomicFile::~CAtomicFile() {
    Discard();
}

BOOL CAtomicFile::Create(const std::string& strPath) {
    Discard();
    std::string strFull;
    std::string strFolder;
    if (!FullPathOf(strPath, strFull, strFolder)) {
        return FALSE;
    }
    m_strPath = LongWidePath(strFull);
    if (m_strPath.empty()) {
        return FALSE;
    }
    // Windows refuses to move a file over a read-only one, but not every platform does: refuse it here.
    const DWORD dwAttributes = ::GetFileAttributesW(m_strPath.c_str());
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return FALSE;
    }
    m_bFailed = false;
    // A new file under a name no file has: never one left by an earlier save, nor anyone else's.
    const uint32_t nFirst = ::GetTickCount() ^ (::GetCurrentProcessId() << 16);
    for (uint32_t n = 0; n < kTempNameAttempts; ++n) {
        const std::wstring strTemp = LongWidePath(CTempFileName::InFolder(strFolder, nFirst + n));
        if (strTemp.empty()) {
            return FALSE;
        }
        m_hFile = ::CreateFileW(strTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (m_hFile != INVALID_HANDLE_VALUE) {
            m_strTempPath = strTemp;
            return TRUE;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) {
            return FALSE;
        }
    }
    return FALSE;
}

BOOL CAtomicFile::Write(const void* pData, DWORD nBytes) {
    DWORD nWritten = 0;
    if (m_hFile == INVALID_HANDLE_VALUE || m_bFailed ||
        !::WriteFile(m_hFile, pData, nBytes, &nWritten, nullptr) || nWritten != nBytes) {
        m_bFailed = true;
        return FALSE;
    }
    return TRUE;
}

BOOL CAtomicFile::Commit() {
    if (m_hFile == INVALID_HANDLE_VALUE || m_bFailed) {
        Discard();
        return FALSE;
    }
    // The data must be on the disk before the name points at it: after a crash the file would be empty.
    const BOOL bFlushed = ::FlushFileBuffers(m_hFile);
    const BOOL bClosed = ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    if (!bFlushed || !bClosed || !MoveIntoPlace()) {
        Discard();
        return FALSE;
    }
    m_strTempPath.clear();
    return TRUE;
}

BOOL CAtomicFile::MoveIntoPlace() {
    const DWORD dwOld = ::GetFileAttributesW(m_strPath.c_str());
    if (dwOld != INVALID_FILE_ATTRIBUTES) {
        if ((dwOld & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return FALSE;
        }
        // The old file's attributes carry over to the new one. Not through ReplaceFile: under Wine it
        // reports a folder as replaced and leaves stray temporary files behind.
        ::SetFileAttributesW(m_strTempPath.c_str(), dwOld & kKeptAttributes);
    }
    return ::MoveFileExW(m_strTempPath.c_str(), m_strPath.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void CAtomicFile::Discard() {
    if (m_hFile != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
    if (!m_strTempPath.empty()) {
        ::DeleteFileW(m_strTempPath.c_str());
        m_strTempPath.clear();
    }
}
