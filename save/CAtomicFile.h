// CAtomicFile: writes a file that appears whole or not at all. The bytes go to a temporary file beside
// the target, which is moved over the target only once every byte has been written; on every failure the
// temporary file is removed, so an existing file keeps its old contents and no partial file is left. Paths
// of any length the system allows are taken: the temporary name may be longer than the target's.
#pragma once

#include <windows.h>

#include <string>

class CAtomicFile {
public:
    CAtomicFile() = default;
    // Removes the temporary file unless Commit put it in place.
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Opens a new temporary file in the target's folder (see CTempFileName); FALSE when that cannot be done
    // (no such folder, no rights) or when the target is a read-only file.
    BOOL Create(const std::string& strPath);
    // FALSE unless all nBytes were written; after a failure every later call fails too.
    BOOL Write(const void* pData, DWORD nBytes);
    // Flushes the temporary file to the disk, closes it and moves it over the target, whose attributes it
    // takes; FALSE (and the target untouched) when any step, an earlier write included, failed.
    BOOL Commit();

private:
    BOOL MoveIntoPlace();
    void Discard();

    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    // Both in the long form of the wide file calls.
    std::wstring m_strPath;
    std::wstring m_strTempPath;
    bool m_bFailed = false;
};
