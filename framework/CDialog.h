// CDialog: a dialog box from a template resource. DoModal runs the dialog's own modal loop with its
// owner disabled; each message is offered to PreTranslateMessage from the target window up to the dialog
// (which then applies the dialog keys) before it is dispatched. EndDialog ends the loop with a code.
// Every dialog of the program is placed by one rule after its initialisation (InitPlacement); the dialogs
// the system makes for us (message boxes, common dialogs) follow it through CSystemDialogHook.
#pragma once

#include "framework/CDataExchange.h"
#include "framework/CWnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
    DECLARE_MESSAGE_MAP()
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog modally; the code given to EndDialog, or -1 when the dialog could not be created.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool OnCmdMsg(UINT nID, UINT nCode) override;

    // Taken just before a dialog's WM_INITDIALOG is handled. Apply, just after, centres a top-level dialog
    // that was neither shown nor moved during its initialisation and has no owner or a disabled one: the
    // templates say nothing of where a dialog goes, so it opens where its owner (or the user) looks.
    class InitPlacement {
    public:
        explicit InitPlacement(HWND hWnd);
        void Apply() const;

    private:
        HWND m_hWnd;
        RECT m_rcBefore{};
    };

protected:
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    BOOL CreateFromTemplate(HWND hWndOwner);
    void RunModalLoop();

    INT_PTR m_nModalResult = -1;
    bool m_bInModalLoop = false;
    bool m_bEndModal = false;
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
