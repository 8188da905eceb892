// The barrier at the framework's system frames: its window, dialog and hook procedures and the threads it
// starts are called by the system, which knows nothing of C++ exceptions, so none may unwind through them.
// Each such procedure runs its work through AfxCallSystemFrame, which stops any exception there and answers
// with the procedure's failure result instead.
#pragma once

#include <windows.h>

// An exception stopped at a system frame is a fault of the program: it is written to the debugger output.
void AfxReportStoppedException() noexcept;

// work() as it returns; failure() when work throws. failure must not throw.
template <class Work, class Failure>
auto AfxCallSystemFrame(Work&& work, Failure&& failure) noexcept -> decltype(work()) {
    try {
        return work();
    } catch (...) {
        AfxReportStoppedException();
        return failure();
    }
}

// What a window procedure answers for a message whose handling threw: creation fails, a paint request is
// taken as done (the system would otherwise ask again at once, for ever), and everything else gets 0.
LRESULT AfxFailedMessageResult(HWND hWnd, UINT message) noexcept;
