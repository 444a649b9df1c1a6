/*
 * Runs the frame's commands: edit or delete the selected record, and create a new event, task,
 * diary entry or note linked to the contact. Each command first runs UpdateActions and checks the
 * enabled state again, so a key press or menu use sees the current selection. In the simple list,
 * the selected item's hidden column gives the type ID and its user data gives the key. Per-type
 * lists go through a temporary TInfoViewController bound to the shown grid or tree.
 */
#include "calendarui/activities/ContactActionsFrame.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "datafile/services/VxOpPrompts.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "platform/core/Exception.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/core/InfoObjectLists.h"
#include "records/types/InfoTypeMgr.h"
#include "records/notes/Note.h"
#include "records/users/UserRights.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridTableViewExtender.h"
#include "shell/tasks/KwDBTreeList.h"

#include <QtGui/QAction>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

// The frame's commands: open and delete the selected records, and new
// records linked to the contact.

namespace {

// The simple list's hidden column holding the type ID as text.
constexpr int ItemTypeIDColumn = 2;

} // namespace

bool TContactActionsFrame::CommandsMayRun() const
{
    // On a tab page, only while that page is the one shown.
    QWidget *page = parentWidget();
    QWidget *stack = page ? page->parentWidget() : nullptr;
    auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr);
    if (!tabs || !qobject_cast<QStackedWidget *>(stack) || tabs->indexOf(page) < 0)
        return true;
    return tabs->currentWidget() == page;
}

bool TContactActionsFrame::HasSelection() const
{
    const int value = InfoTypeValue();
    // The simple list needs a current item that is also selected.
    if (value <= itvAll) {
        const QTreeWidgetItem *item = lvList->currentItem();
        return item && item->isSelected();
    }
    const TTypeList &list = FTypeLists[value];
    if (!list.InfoViewDataSet)
        return false;
    if (value == itvTask && TasksAsTree())
        return tlList->SelectionCount() > 0 || tlList->FocusedNode();
    return list.GridExtender && list.GridExtender->HasSelectedRecord();
}

void TContactActionsFrame::UpdateActions()
{
    const bool selected = HasSelection();
    actEdit->setEnabled(selected);
    actDelete->setEnabled(selected);
    // A record linked to a contact without a key could not be saved.
    const bool canNew = FContactID != NullID;
    // The New commands depend only on the contact key; visibility by edit rights is set in
    // ApplyRights.
    for (QAction *action : {actNewEvent, actNewTask, actNewDiary, actNewNote})
        action->setEnabled(canNew);
}

void TContactActionsFrame::actEditExecute()
{
    UpdateActions();
    if (!CommandsMayRun() || !actEdit->isEnabled())
        return;
    if (!ShowsSimpleList()) {
        EditOrDeleteInTypeList(false);
        return;
    }
    const QTreeWidgetItem *item = lvList->currentItem();
    TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
    // No type manager or an unknown type ID leaves the command doing nothing.
    const TInfoObjectClass *infoClass = types ? types->GetInfoClass(item->text(ItemTypeIDColumn).toInt()) : nullptr;
    if (infoClass)
        TEditInfoBaseForm::ExecuteForEdit(window(), *infoClass, item->data(0, Qt::UserRole).toInt(), NullID);
}

void TContactActionsFrame::actDeleteExecute()
{
    UpdateActions();
    // Edit rights are checked again, because a disabled action can still be reached by calling
    // this method directly.
    if (!CommandsMayRun() || !actDelete->isEnabled() || !TUserRights::CanEditData())
        return;
    if (!ShowsSimpleList()) {
        EditOrDeleteInTypeList(true);
        return;
    }
    const QTreeWidgetItem *item = lvList->currentItem();
    const int typeID = item->text(ItemTypeIDColumn).toInt();
    const int key = item->data(0, Qt::UserRole).toInt();
    TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
    const TInfoObjectClass *infoClass = types ? types->GetInfoClass(typeID) : nullptr;
    if (!infoClass)
        return;
    // A record read with this key that comes back new no longer exists.
    std::unique_ptr<TDomainObject> record = infoClass->Create(key, false);
    if (record->IsNew()) {
        // Gone meanwhile: its item goes too.
        RemoveItem(typeID, key);
        UpdateActions();
        return;
    }
    // The record's open editor asks about its unsaved changes first (Cancel
    // keeps the record); the record is read again with what it saved.
    if (!TEditInfoFormRegistry::Sole()->CloseInfosQuery(typeID, {key}))
        return;
    record = infoClass->Create(key, false);
    if (!record->IsNew() && TVxOpPrompts::ConfirmDeleteRecord(record->GetDisplayName(), window()))
        record->Delete();
}

void TContactActionsFrame::EditOrDeleteInTypeList(bool ADelete)
{
    const int value = InfoTypeValue();
    TTypeList &list = FTypeLists[value];
    if (!list.InfoViewDataSet)
        return;
    // Non-null here: reaching this method means the value is greater than 0.
    const TInfoObjectClass &infoClass = *InfoClassOfValue(value);
    // A controller is made for each command and freed on return, bound to whichever view shows the
    // list.
    std::unique_ptr<TInfoViewController> controller =
        TInfoViewController::CreateInfoViewController(infoClass, list.InfoViewDataSet.get());
    if (value == itvTask && TasksAsTree())
        controller->SetTreeList(tlList);
    else
        controller->SetGridView(ViewOfValue(value));
    try {
        if (ADelete)
            controller->DeleteInfo();
        else
            controller->EditInfo(NullID);
    } catch (const EAbort &) {
        // Records other users deleted: the controller has said so.
    }
    UpdateActions();
}

void TContactActionsFrame::NewLinkedInfo(const TInfoObjectClass &AInfoClass)
{
    UpdateActions();
    if (FContactID == NullID || !TUserRights::CanEditData())
        return;
    const int contactID = FContactID;
    // The contact's display name is read once, here, and goes with the link.
    const QString contactName = TContact::ClassType().GetDomainObjectDisplayName(contactID);
    TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
    // Without a type manager, NullID is passed as the folder.
    const int folderID = types ? types->GetDefaultFolderID(AInfoClass.InfoTypeID()) : NullID;
    TEditInfoBaseForm::ExecuteForNew(window(), AInfoClass, folderID,
                                     [contactID, contactName](TInfoObject *AInfoObject) {
                                         // The callback captures only values, so it does not
                                         // depend on the frame while the editor is open.
                                         AInfoObject->Contacts().Add(contactID, contactName);
                                     });
}

void TContactActionsFrame::actNewEventExecute()
{
    NewLinkedInfo(*InfoClassOf<TEvent>());
}

void TContactActionsFrame::actNewTaskExecute()
{
    NewLinkedInfo(*InfoClassOf<TTask>());
}

void TContactActionsFrame::actNewDiaryExecute()
{
    NewLinkedInfo(*InfoClassOf<TDiary>());
}

void TContactActionsFrame::actNewNoteExecute()
{
    NewLinkedInfo(*InfoClassOf<TNote>());
}
