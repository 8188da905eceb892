// CCmdTarget: owner of a message map. A map is a static table per class that chains to its base
// class's table; handlers are reached through small thunks that unpack the message parameters.
#pragma once

#include <windows.h>

#include "framework/CObject.h"

class CCmdTarget;

// A thunk unpacks wParam/lParam, calls the handler and stores its result; it returns false when the
// handler declined the message. Only the reflected colour handler declines (ON_WM_CTLCOLOR_REFLECT, by
// returning no brush): the parent then answers the request itself.
using AfxThunk = bool (*)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

// Reflected messages: a parent hands a child's notification back to the child's object as this + message.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// Every WM_CTLCOLOR... is reflected as this one message; lParam then carries the CTLCOLOR_ kind.
constexpr UINT AFX_WM_REFLECTED_CTLCOLOR = WM_REFLECT_BASE + 0x0019;

enum class AfxEntryKind : unsigned char {
    Message,   // any window message, matched on nMessage
    Command,   // WM_COMMAND (or WM_NOTIFY) from ids nID..nLastID with notification code nCode
    Reflected, // WM_REFLECT_BASE + WM_COMMAND/WM_NOTIFY with notification code nCode
};

struct AFX_MSGMAP_ENTRY {
    AfxEntryKind kind;
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AfxThunk pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Routes a command (menu item, accelerator, button click) through the message map; true when handled.
    virtual bool OnCmdMsg(UINT nID, UINT nCode);

    // The first entry of this object's map chain that matches, or nullptr.
    const AFX_MSGMAP_ENTRY* FindEntry(AfxEntryKind kind, UINT nMessage, UINT nCode, UINT nID) const;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#include "framework/MessageMap.h"
