#pragma once

#include "ui/forms/KwBaseFrame.h"

#include <memory>

class QAction;
class QMenu;
class QPoint;
class QToolBar;
class TDataSource;
class TFieldDataLink;
class TkwDBAttachmentsEdit;

// The "Attachments" page of the event and task editors: a toolbar and a
// pop-up menu over the attachment list of the edited record, which does the
// real work (adding files and file links, opening, deleting, reordering).
// Every command is enabled exactly when the list can carry it out; the states
// follow the selection, the record and the read-only mode.
//
// The toolbar shows its access keys; an editor strips them while the page is
// hidden (StripHotKey) so that they do not act on its other pages, and gives
// them back when the page is shown again (UnStripHotKey).
class TEventTaskAttachmentFrame : public TkwBaseFrame
{
    Q_OBJECT

public:
    explicit TEventTaskAttachmentFrame(QWidget *AOwner = nullptr);
    ~TEventTaskAttachmentFrame() override;

    // Binds the list to the data source of the editor's record (not owned;
    // nullptr unbinds) and refreshes the command states.
    void Initialize(TDataSource *ADataSource);
    TDataSource *DataSource() const;

    // The list's read-only state: adding, deleting and moving are off while it
    // is set; opening stays as the list allows it.
    bool ReadOnly() const;
    void SetReadOnly(bool AValue);

    void StripHotKey();
    void UnStripHotKey();
    bool HotKeysStripped() const { return FHotKeysStripped; }

    // Brings every command's enabled state up to date with the list.
    void UpdateActionStates();

    void EndLocalize() override;

    TkwDBAttachmentsEdit *aeAttachment = nullptr;
    QToolBar *tbAttachment = nullptr;
    QMenu *pmAttachment = nullptr;
    QAction *actAdd = nullptr;
    QAction *actAddLink = nullptr;
    QAction *actDelete = nullptr;
    QAction *actOpen = nullptr;
    QAction *actMoveUp = nullptr;
    QAction *actMoveDown = nullptr;

private:
    void ShowPopupMenu(const QPoint &APos);
    // Toolbar buttons lose a caption set by hand whenever their action
    // changes; this puts the wanted form back.
    void ApplyHotKeys();

    std::unique_ptr<TFieldDataLink> FDataLink;
    bool FHotKeysStripped = false;
    bool FApplyingHotKeys = false;
};
