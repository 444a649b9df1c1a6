#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "ui/forms/KwBaseForm.h"

#include <QtCore/QString>

class QObject;
class TInfoObjectClass;
class TKwPanel;

// The base of every page the main window shows in its page area: a
// borderless form with a caption strip across its top (pnlCaption), placed
// into the main window with its owner as parent.
//
// Edit commands: Cut, Copy, Paste, Delete and Select All go to the text
// editor that has the keyboard focus, or, when no text editor has it, to the
// page's own record commands (DoCut ...). Their capability queries (CanEdit,
// CanCut ...) follow one rule; the main window enables its edit actions from
// them. Pages override the virtual operations below; the base answers as a
// page with nothing to edit, check, print or refresh.
class TWorkPageBaseForm : public TkwBaseForm, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    // With an owner the page is placed inside it (a child widget); without,
    // it is a borderless window of its own.
    explicit TWorkPageBaseForm(QWidget *AOwner = nullptr);
    ~TWorkPageBaseForm() override;

    // Translates the page, then sizes the caption strip and its font.
    void AfterConstruction() override;

    QString WorkPageCaption() const { return FWorkPageCaption; }

    // --- The page's virtual operations
    void AppLanguageChanged() override;
    virtual void SetWorkPageCaption(const QString &AValue);
    virtual void GetEditState(bool &ACut, bool &ACopy, bool &APaste, bool &ADelete, bool &ASelectAll);
    virtual void DoCut() {}
    virtual void DoCopy() {}
    virtual void DoPaste() {}
    virtual void DoDelete() {}
    virtual void DoSelectAll() {}
    // True when the page's pending edits may be saved; AErrMsg tells why not.
    virtual bool CheckData(QString &AErrMsg);
    virtual void SaveData() {}
    // Whether the page may be left or closed now (its pending edits saved or
    // given up); false keeps it.
    virtual bool CloseQuery() { return true; }
    virtual bool IsInfoWorkPage() const { return false; }
    virtual bool IsInfoWorkPage(const TInfoObjectClass *AInfoClass) const;
    virtual bool IsCalendarWorkPage() const { return false; }
    // The component to print or preview; nullptr: nothing to print.
    virtual QObject *GetComponentToPrint(bool APreview);
    // Whether the page has something to print, answered without asking the
    // user (the commands' enabled state reads it while the window idles).
    virtual bool HasComponentToPrint() { return GetComponentToPrint(false) != nullptr; }
    virtual void Find() {}
    virtual bool CanFind() const { return false; }
    virtual void DoBeforeRefreshView() {}
    virtual void RefreshView() {}
    // Calls RefreshView.
    virtual void RefreshViewWhenDateChanges();
    virtual bool NeedRefreshViewWhenDateChanges() const { return false; }
    virtual bool CanProcessDateChangedEventNow() const { return true; }
    // Focuses the page itself when it can take the focus.
    virtual void SetActiveControl();

    // --- Edit commands
    // The five capabilities at this moment: all false unless the main window
    // is the active window; with a text editor focused they follow its
    // selection, read-only state and the clipboard; else GetEditState.
    void CanEdit(bool &ACut, bool &ACopy, bool &APaste, bool &ADelete, bool &ASelectAll);
    bool CanCut();
    bool CanCopy();
    bool CanPaste();
    bool CanDelete();
    bool CanSelectAll();
    // Each runs only when its query allows it.
    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void SelectAll();

    // CheckData, then SaveData when the check passed; never raises.
    void SafeSaveData();
    // The width of the caption strip's text in its font.
    int GetCaptionTextWidth() const;

    TKwPanel *pnlCaption = nullptr;

private:
    void ApplyCaptionFont();

    QString FWorkPageCaption;
};
