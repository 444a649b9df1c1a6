#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "persistence/domain/DomainObject.h"
#include "ui/forms/KwBaseFrame.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TInfoObject;

// The strip at the bottom of an editor's general page: the record's groups
// (folders), the contacts it is linked to, and in network mode its private
// flag and modifier ("Assigned To" for tasks). The contacts half shows for
// record types that link contacts, unless the editor hides it (the contact
// editor does). Editors place it under the name "fraContactsCategories".
class TEditInfoAssociatedInfosFrame : public TkwBaseFrame, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    explicit TEditInfoAssociatedInfosFrame(QWidget *AOwner);
    ~TEditInfoAssociatedInfosFrame() override;

    TInfoObject *InfoObject() const { return FInfoObject; }
    // Shows a record (nullptr: none). Not owned; the frame forgets a record
    // that is freed.
    void SetInfoObject(TInfoObject *AInfoObject);
    // True disables the contacts and groups commands; false enables them
    // when the user may edit the record.
    bool ReadOnly() const;
    void SetReadOnly(bool AValue);
    bool AutoHideContactsInfo() const { return FAutoHideContactsInfo; }
    void SetAutoHideContactsInfo(bool AValue);
    // Refills the modifier list with the active users (when it shows).
    void Refresh();
    // What "&Groups..." runs: the editor's "&Owning Groups...".
    std::function<void()> OnEditFolders;

    void AppLanguageChanged() override;

    QPushButton *btnContacts = nullptr;
    QLineEdit *edtContacts = nullptr;
    QLineEdit *edtFolders = nullptr;
    QPushButton *btnFolders = nullptr;
    QCheckBox *cbPrivate = nullptr;
    QComboBox *cbModifier = nullptr;
    QMenu *pmContacts = nullptr;
    QAction *actContacts = nullptr;
    QLabel *AssignedToLabel() const { return FAssignedToLabel; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void Attach(bool AAttach);
    void RefreshRecord();
    void RefreshContacts();
    void RefreshFolders();
    void ContactsChanged(TInfoObject *AInfoObject);
    void FoldersChanged(TInfoObject *AInfoObject);
    void RecordScrolled(TDomainObject *AObject);
    void RecordFreed(TDomainObject *AObject);
    void LayoutFrame();
    void FillModifiers();
    void OpenContacts();
    bool ContactsPartVisible() const;

    TInfoObject *FInfoObject = nullptr;
    bool FAutoHideContactsInfo = false;
    bool FLoading = false;
    QLabel *FAssignedToLabel = nullptr;
    QAction *FContactsSeparator = nullptr;
};
