#include "framework/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{AfxEntryKind::Message, 0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(AfxEntryKind kind, UINT nMessage, UINT nCode, UINT nID) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->kind != kind || e->nMessage != nMessage) {
                continue;
            }
            if (kind == AfxEntryKind::Message) {
                return e;
            }
            if (e->nCode == nCode &&
                (kind == AfxEntryKind::Reflected || (nID >= e->nID && nID <= e->nLastID))) {
                return e;
            }
        }
    }
    return nullptr;
}

bool CCmdTarget::OnCmdMsg(UINT nID, UINT nCode) {
    const AFX_MSGMAP_ENTRY* e = FindEntry(AfxEntryKind::Command, WM_COMMAND, nCode, nID);
    if (e == nullptr) {
        return false;
    }
    LRESULT result = 0;
    return e->pfn(this, MAKEWPARAM(nID, nCode), 0, &result);
}
