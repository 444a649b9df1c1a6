// Leaving the record editor's record, closing the window into the pool and
// deleting the record.
#include "editors/EditInfoBaseForm.h"

#include "datafile/services/VxOpPrompts.h"
#include "editors/EditInfoFormRegistry.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

namespace {
// The log category used when SaveUnattended reports what happened to changes at program end.
Q_LOGGING_CATEGORY(lcEditInfoBaseForm, "qab.editors.editor")
} // namespace

// --- leaving, closing, deleting -------------------------------------------------

bool TEditInfoBaseForm::CanLeaveInfo()
{
    // Returns true when there is nothing to lose: no record, no right to edit it, or no unsaved
    // changes.
    if (!FInfoObject || !TUserRights::CanEditInfoObject(FInfoObject.get(), false))
        return true;
    if (!IsModified())
        return true;
    // The window is raised first so the user can see which record the question is about.
    TUIUtils::BringToFront(this);
    const QString question = Format(TVxRSStore::Sole()->QuerySaveDataChangesFmt(), {GetInfoDisplayName()});
    TMsgBoxResult answer;
    // While the session manager is saving the session, only Yes and No are offered; Cancel is not.
    if (qApp && qApp->isSavingSession())
        answer = TMsgBoxUtils::ShowYesNo(question, mbrYes, this) ? mbrYes : mbrNo;
    else
        answer = TMsgBoxUtils::ShowYesNoCancel(question, mbrYes, this);
    switch (answer) {
    case mbrYes:
        // Yes saves the record. If the save fails, the editor stays open. EAbort (a failed check,
        // or a record another user deleted, which is told separately) is silent; any other error
        // is shown as a warning.
        try {
            SaveInfo();
            return true;
        } catch (const Exception &AError) {
            if (!dynamic_cast<const EAbort *>(&AError))
                TMsgBoxUtils::ShowWarning(AError.Message(), this);
            return false;
        }
    // No leaves the record and drops the changes. Cancel, or any other answer, keeps the editor on
    // the record.
    case mbrNo:
        return true;
    default:
        return false;
    }
}

// Saves without the yes/no question and logs the outcome. Returns true when nothing needed saving
// or when the save cleared the modified state.
bool TEditInfoBaseForm::SaveUnattended()
{
    if (!FInfoObject || !TUserRights::CanEditInfoObject(FInfoObject.get(), false) || !IsModified())
        return true;
    const QString name = GetInfoDisplayName();
    const QString kind = GetInfoClass().ClassName();
    QString reason;
    try {
        SaveInfo();
        // A save that stopped short without raising (the record was deleted
        // by another user) leaves the changes where they were.
        if (!IsModified()) {
            qCInfo(lcEditInfoBaseForm).noquote() << "The program ends: the changes of" << kind << name << "were saved";
            return true;
        }
    } catch (const EAbort &) {
        reason = QStringLiteral("they did not pass the record check");
    } catch (const Exception &AError) {
        reason = AError.Message();
    }
    // Reached after EAbort, after any other error, or after a save that left the record modified.
    // An empty reason is logged as "not saved".
    qCWarning(lcEditInfoBaseForm).noquote() << "The program ends: the changes of" << kind << name
                                            << "were dropped:" << (reason.isEmpty() ? QStringLiteral("not saved") : reason);
    return false;
}

// FToBeClosed latches: once the user has agreed, or navigation has set it, the question is not
// asked again.
bool TEditInfoBaseForm::FormCloseQuery()
{
    if (FToBeClosed)
        return true;
    FToBeClosed = CanLeaveInfo();
    return FToBeClosed;
}

void TEditInfoBaseForm::keyPressEvent(QKeyEvent *AEvent)
{
    // Esc reaches the window when no control took it: it closes the editor
    // as the Close command does, asking about unsaved changes.
    if (AEvent->matches(QKeySequence::Cancel)) {
        Act("actFileClose")->trigger();
        return;
    }
    TkwBaseMainForm::keyPressEvent(AEvent);
}

// The event is always ignored, so Qt never closes the window itself. FormClose either hides it or
// deletes it. FClosing blocks any re-entry once deletion is under way, and FCloseQueryDetached
// skips the query.
void TEditInfoBaseForm::closeEvent(QCloseEvent *AEvent)
{
    AEvent->ignore();
    if (FClosing)
        return;
    if (!FCloseQueryDetached && !FormCloseQuery())
        return;
    FormClose();
}

// The window is kept hidden for reuse while the pool holds fewer forms of this exact class than
// the maximum; otherwise it is unregistered and deleted. For example, with a maximum of 2 and 2
// already pooled, this window is deleted.
void TEditInfoBaseForm::FormClose()
{
    TEditInfoFormRegistry *registry = TEditInfoFormRegistry::Sole();
    if (registry->GetFormCountInPool(typeid(*this)) < GetMaxFormCountInPool()) {
        TOptions::Sole()->SaveFormBoundsToOptions(this);
        CloseRichViewDialogs();
        // Reset so the next time this pooled window is closed, it asks about changes again.
        FToBeClosed = false;
        hide();
        ReleaseInfoObject();
    } else {
        ReleaseInfoObject();
        FClosing = true;
        registry->UnRegister(this);
        hide();
        deleteLater();
    }
}

// The record is released first, so CanLeaveInfo finds no record and close() asks nothing.
void TEditInfoBaseForm::CloseAfterRelease()
{
    ReleaseInfoObject();
    close();
}

void TEditInfoBaseForm::DeleteInfo()
{
    FInfoObject->Delete();
}

void TEditInfoBaseForm::DeleteRecord()
{
    if (!FInfoObject)
        return;
    // A new, unmodified record has nothing to confirm or delete, so the editor just closes.
    if (!IsNewInfo() || IsModified()) {
        // Another editor of the record that goes asks about its own changes
        // first; its Cancel calls the deletion off.
        if (!IsNewInfo() && DeleteTakesTheRecord() && !TEditInfoFormRegistry::Sole()->OtherEditorsCloseQuery(this))
            return;
        if (!TVxOpPrompts::ConfirmDeleteRecordInEditForm(GetInfoDisplayName(), this))
            return;
        // A new record was never stored, so after confirmation it is only discarded by closing.
        if (!IsNewInfo())
            DeleteInfo();
    }
    CloseAfterRelease();
}
