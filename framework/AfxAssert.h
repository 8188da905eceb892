// AFX_ASSERT(expr): a programmer's error checked where the framework is entered (a null or dead window, a
// missing menu). Checked in the builds the tests run (QUILLET_ASSERTS, set by the build for every
// configuration but Release); in Release the expression is not evaluated. A failed check goes to the
// assert handler: by default it reports the check and ends the program at once.
#pragma once

// Called with the failed expression and where it is; it may throw, which the tests use to observe a check.
using AfxAssertHandler = void (*)(const char* lpszExpr, const char* lpszFile, int nLine);

// Installs pfnHandler (null: the default) and returns the one before. Not for use while other threads run.
AfxAssertHandler AfxSetAssertHandler(AfxAssertHandler pfnHandler);
void AfxAssertFailed(const char* lpszExpr, const char* lpszFile, int nLine);

#ifdef QUILLET_ASSERTS
#define AFX_ASSERT(expr) ((expr) ? (void)0 : AfxAssertFailed(#expr, __FILE__, __LINE__))
#else
#define AFX_ASSERT(expr) ((void)sizeof(!(expr)))
#endif
