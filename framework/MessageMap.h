// Message-map macros. A class declares DECLARE_MESSAGE_MAP() and defines its table with
// BEGIN_MESSAGE_MAP(Class, Base) ... END_MESSAGE_MAP(); each entry names its handler, whose
// signature is given beside its macro below. Lookups follow the base class's table after the own one.
// Order of dispatch (CWnd::OnWndMsg): WM_COMMAND goes to the sending control's reflected entry, then to
// ON_COMMAND/ON_CONTROL entries; WM_NOTIFY to the sending control's ON_NOTIFY_REFLECT; owner-draw and
// WM_CTLCOLOR* requests to the control they concern. Only what those leave reaches an ON_MESSAGE entry for
// the message; a WM_CTLCOLOR* that nothing takes ends in OnCtlColor.
#pragma once

#define DECLARE_MESSAGE_MAP()                                                                                \
public:                                                                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                      \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    { AfxEntryKind::Message, 0, 0, 0, 0, nullptr }                                                           \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries};                               \
    return &map;                                                                                             \
    }

#define AFX_THUNK(body)                                                                                      \
    [](CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, LRESULT* pResult) -> bool {                        \
        ThisClass* self = static_cast<ThisClass*>(pTarget);                                                  \
        (void)self;                                                                                          \
        (void)wParam;                                                                                        \
        (void)lParam;                                                                                        \
        (void)pResult;                                                                                       \
        body;                                                                                                \
        return true;                                                                                         \
    }

#define AFX_MSG_ENTRY(msg, body) {AfxEntryKind::Message, (msg), 0, 0, 0, AFX_THUNK(body)},

// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(msg, fn) AFX_MSG_ENTRY(msg, *pResult = self->fn(wParam, lParam))
// LRESULT fn(WPARAM, LPARAM), for a message number known only at run time (RegisterWindowMessage)
#define ON_REGISTERED_MESSAGE(var, fn) AFX_MSG_ENTRY(var, *pResult = self->fn(wParam, lParam))
// void fn()
#define ON_COMMAND(id, fn) {AfxEntryKind::Command, WM_COMMAND, 0, (id), (id), AFX_THUNK(self->fn())},
// void fn()
#define ON_CONTROL(code, id, fn)                                                                             \
    {AfxEntryKind::Command, WM_COMMAND, (code), (id), (id), AFX_THUNK(self->fn())},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
// void fn(): a control's own notification, handed back to it by its parent
#define ON_CONTROL_REFLECT(code, fn)                                                                         \
    {AfxEntryKind::Reflected, WM_REFLECT_BASE + WM_COMMAND, (code), 0, 0, AFX_THUNK(self->fn())},
// void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT(code, fn)                                                                          \
    {AfxEntryKind::Reflected,                                                                                \
     WM_REFLECT_BASE + WM_NOTIFY,                                                                            \
     (UINT)(code),                                                                                           \
     0,                                                                                                      \
     0,                                                                                                      \
     AFX_THUNK(self->fn(reinterpret_cast<NMHDR*>(lParam), pResult))},
// HBRUSH CtlColor(CDC*, UINT nCtlColor): the control chooses its own colours; null leaves them to the parent
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    AFX_MSG_ENTRY(AFX_WM_REFLECTED_CTLCOLOR,                                                                 \
                  *pResult = (LRESULT)self->CtlColor(CDC::FromHandle((HDC)wParam), (UINT)lParam);            \
                  if (*pResult == 0) return false)

// void OnPaint()
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, self->OnPaint())
// BOOL OnEraseBkgnd(CDC*)
#define ON_WM_ERASEBKGND()                                                                                   \
    AFX_MSG_ENTRY(WM_ERASEBKGND, *pResult = self->OnEraseBkgnd(CDC::FromHandle((HDC)wParam)))
// void OnTimer(UINT_PTR nIDEvent)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, self->OnTimer((UINT_PTR)wParam))
// void OnSysCommand(UINT nID, LPARAM)
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, self->OnSysCommand((UINT)wParam, lParam))
// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON() AFX_MSG_ENTRY(WM_QUERYDRAGICON, *pResult = (LRESULT)self->OnQueryDragIcon())
// int OnCreate(LPCREATESTRUCT)
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, *pResult = self->OnCreate((LPCREATESTRUCT)lParam))
// void OnDestroy()
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, self->OnDestroy())
// void OnClose()
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, self->OnClose())
// void OnSize(UINT nType, int cx, int cy)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, self->OnSize((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
// BOOL OnSetCursor(CWnd*, UINT nHitTest, UINT message)
#define ON_WM_SETCURSOR()                                                                                    \
    AFX_MSG_ENTRY(WM_SETCURSOR, *pResult = self->OnSetCursor(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), \
                                                             HIWORD(lParam)))
// void OnSetFocus(CWnd* pOldWnd), void OnKillFocus(CWnd* pNewWnd)
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle((HWND)wParam)))
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle((HWND)wParam)))

#define AFX_MOUSE_ENTRY(msg, fn)                                                                             \
    AFX_MSG_ENTRY(msg, self->fn((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))))
// void fn(UINT nFlags, CPoint point), point in client coordinates
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
