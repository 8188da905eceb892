#include "app/CAtomicFile.h"

#include <vector>

namespace {

// The attributes a replaced file passes on; read-only files are refused before anything is written.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The folder part of a path, found by the system so that double-byte file names split correctly.
bool FolderOf(const std::string& strPath, std::string& strFolder) {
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
    strFolder.assign(full.data(), static_cast<size_t>(pFilePart - full.data()));
    return true;
}

} // namespace

CAtomicFile::~CAtomicFile() {
    Discard();
}

BOOL CAtomicFile::Create(const std::string& strPath) {
    Discard();
    std::string strFolder;
    if (!FolderOf(strPath, strFolder)) {
        return FALSE;
    }
    // Windows refuses to move a file over a read-only one, but not every platform does: refuse it here.
    const DWORD dwAttributes = ::GetFileAttributesA(strPath.c_str());
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return FALSE;
    }
    char szTemp[MAX_PATH] = {};
    if (::GetTempFileNameA(strFolder.c_str(), "qlt", 0, szTemp) == 0) {
        return FALSE;
    }
    m_strPath = strPath;
    m_strTempPath = szTemp;
    m_bFailed = false;
    m_hFile = ::CreateFileA(szTemp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE) {
        Discard();
        return FALSE;
    }
    return TRUE;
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
    const DWORD dwOld = ::GetFileAttributesA(m_strPath.c_str());
    if (dwOld != INVALID_FILE_ATTRIBUTES) {
        if ((dwOld & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return FALSE;
        }
        // The old file's attributes carry over to the new one. Not through ReplaceFile: under Wine it
        // reports a folder as replaced and leaves stray temporary files behind.
        ::SetFileAttributesA(m_strTempPath.c_str(), dwOld & kKeptAttributes);
    }
    return ::MoveFileExA(m_strTempPath.c_str(), m_strPath.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void CAtomicFile::Discard() {
    if (m_hFile != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
    if (!m_strTempPath.empty()) {
        ::DeleteFileA(m_strTempPath.c_str());
        m_strTempPath.clear();
    }
}
