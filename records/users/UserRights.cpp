/*
 * Answers what the logged-in user of the open data file may do, and applies those answers to
 * actions and widgets. Plain rights read one flag of the login user's rights record, and the
 * dependent rights also need the edit-data right. Record checks combine these rights with the
 * record's state: new or stored, stored privacy, modifier, recycle-bin flag and task class. They
 * can also show a refusal that names the record, and the class-and-key overloads first read the
 * stored record and then run the same check. With no file, an inactive file or an unreadable user,
 * every right is false.
 */
#include "records/users/UserRights.h"

#include "datafile/users/User.h"
#include "datafile/users/UserRightsRecord.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/widgets/KwDxBarUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/domain/DomainClass.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "records/core/InfoObject.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QAction>
#include <QtWidgets/QWidget>

Q_LOGGING_CATEGORY(lcUserRights, "qab.records.rights")

namespace {

// The login user of the open sole file, or nullptr.
TUser *LoginUser()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    if (!file || !file->Active())
        return nullptr;
    // A std::exception while reading the user is logged and becomes no user, which denies the
    // rights instead of propagating.
    try {
        return file->LoginUser();
    } catch (const std::exception &AError) {
        qCWarning(lcUserRights) << "The logged-in user cannot be read:" << AError.what();
        return nullptr;
    }
}

// Unlike LoginUser, this does not need an active file; with no file it gives NullID, which MayEdit
// and MayUnDelete compare against the record's modifier.
int LoginUserID()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file ? file->UserID() : NullID;
}

bool HasRight(bool (TUserRightsRecord::*ARight)() const)
{
    const TUserRightsRecord *rights = TUserRights::LoginUserRights();
    return rights && (rights->*ARight)();
}

// Secondary rights count only when the user may edit data at all: a record that grants
// CanEditPublicData but not CanEditData yields false.
bool HasEditRight(bool (TUserRightsRecord::*ARight)() const)
{
    const TUserRightsRecord *rights = TUserRights::LoginUserRights();
    return rights && rights->CanEditData() && (rights->*ARight)();
}

// The record's display name, or an empty string without a record, is the format's only argument; a
// failure here is logged, so the caller still returns its result.
void ShowRefusal(const QString &AFormat, const TInfoObject *AInfoObject)
{
    try {
        TMsgBoxUtils::ShowInfo(Format(AFormat, {AInfoObject ? AInfoObject->GetDisplayName() : QString()}));
    } catch (const std::exception &AError) {
        qCWarning(lcUserRights) << "The refusal cannot be shown:" << AError.what();
    }
}

// The privacy the record is stored with: what it was loaded or saved with
// (the flag may have been edited since); a read-only record cannot be edited,
// so its flag is the stored one.
bool StoredPrivate(const TInfoObject &AInfoObject)
{
    return AInfoObject.ReadOnly() ? AInfoObject.IsPrivate() : AInfoObject.OldPrivate();
}

// The checks run in this order: no record or no edit right refuses; a new record is editable; a
// stored private record is editable only by its modifier or with the other-users right; a stored
// public record needs the public-data right.
bool MayEdit(const TInfoObject *AInfoObject)
{
    if (!AInfoObject || !TUserRights::CanEditData())
        return false;
    if (AInfoObject->IsNew())
        return true;
    if (StoredPrivate(*AInfoObject))
        return AInfoObject->Modifier() == LoginUserID() || TUserRights::CanEditOtherUsersData();
    return TUserRights::CanEditPublicData();
}

// A stored record whose deleted flag is already set also needs the recycle-bin right, on top of
// the edit rights.
bool MayDelete(const TInfoObject *AInfoObject)
{
    if (!MayEdit(AInfoObject))
        return false;
    if (!AInfoObject->IsNew() && AInfoObject->DeletedFlag())
        return TUserRights::CanDeleteRecycleBinData();
    return true;
}

// Undeleting a stored task also needs the user to be its modifier or to have the right to assign
// tasks to others; new records, other classes, or an unregistered TTask class need only the edit
// rights.
bool MayUnDelete(const TInfoObject *AInfoObject)
{
    if (!MayEdit(AInfoObject))
        return false;
    // Tasks belong to the calendar model above: their class is found by name.
    const TDomainClass *taskClass = TDomainClassRegistry::Find(QStringLiteral("TTask"));
    if (!AInfoObject->IsNew() && taskClass && AInfoObject->DomainClassType().InheritsFrom(*taskClass))
        return AInfoObject->Modifier() == LoginUserID() || TUserRights::CanAssignTaskToOtherUsers();
    return true;
}

// The stored record of that class and key, read offline; nullptr for a key
// without a record, a class that is no record class or a failed read. The
// null key gives a new record.
std::unique_ptr<TDomainObject> ReadRecord(const TDomainClass &AInfoClass, int AID)
{
    try {
        std::unique_ptr<TDomainObject> record = AInfoClass.Create(AID, false);
        // For a non-null key, an object that comes back new is how a missing row shows here.
        if (!dynamic_cast<TInfoObject *>(record.get()) || (AID != NullID && record->IsNew()))
            return nullptr;
        return record;
    } catch (const std::exception &AError) {
        qCWarning(lcUserRights) << "The record" << AID << "cannot be read for a rights check:" << AError.what();
        return nullptr;
    }
}

// Judges the record of that class and key with ACheck (which shows its own
// refusal); nothing is read while no file is open.
bool CheckStored(const TDomainClass &AInfoClass, int AID, bool AShowMessage,
                 bool (*ACheck)(const TInfoObject *, bool))
{
    // Checking for a login user first avoids reading a record when no file is open; no refusal is
    // shown in that case.
    if (!TUserRights::LoginUserRights())
        return false;
    const std::unique_ptr<TDomainObject> record = ReadRecord(AInfoClass, AID);
    // A null record reaches ACheck as nullptr, which refuses without a message, because the checks
    // show a refusal only for a record.
    return ACheck(dynamic_cast<TInfoObject *>(record.get()), AShowMessage);
}

} // namespace

const TUserRightsRecord *TUserRights::LoginUserRights()
{
    TUser *user = LoginUser();
    return user ? &user->UserRightsRecord() : nullptr;
}

// Each plain right is false when there is no login user's rights record.
bool TUserRights::CanEditData() { return HasRight(&TUserRightsRecord::CanEditData); }
bool TUserRights::CanEditEventLabel() { return HasRight(&TUserRightsRecord::CanEditEventLabel); }
bool TUserRights::CanEditTaskLabel() { return HasRight(&TUserRightsRecord::CanEditTaskLabel); }
bool TUserRights::CanExportData() { return HasRight(&TUserRightsRecord::CanExportData); }
bool TUserRights::CanPrintData() { return HasRight(&TUserRightsRecord::CanPrintData); }
// From here on, the rights also require CanEditData through HasEditRight.
bool TUserRights::CanEditPublicData() { return HasEditRight(&TUserRightsRecord::CanEditPublicData); }
bool TUserRights::CanEditOtherUsersData() { return HasEditRight(&TUserRightsRecord::CanEditOtherUsersData); }
bool TUserRights::CanAssignTaskToOtherUsers() { return HasEditRight(&TUserRightsRecord::CanAssignTaskToOtherUsers); }
bool TUserRights::CanEditGroup() { return HasEditRight(&TUserRightsRecord::CanEditGroup); }
bool TUserRights::CanEditCategory() { return HasEditRight(&TUserRightsRecord::CanEditCategory); }
bool TUserRights::CanImportData() { return HasEditRight(&TUserRightsRecord::CanImportData); }
bool TUserRights::CanDeleteRecycleBinData() { return HasEditRight(&TUserRightsRecord::CanDeleteRecycleBinData); }

// This right is no flag of the rights record: it is granted only to a user whose Super or SYSDBA
// is true.
bool TUserRights::CanAccessOtherUsersData()
{
    const TUser *user = LoginUser();
    return user && (user->Super() || user->SYSDBA());
}

bool TUserRights::CanEditInfoObject(const TInfoObject *AInfoObject, bool AShowMessage)
{
    const bool allowed = MayEdit(AInfoObject);
    if (!allowed && AShowMessage && AInfoObject)
        ShowRefusal(TVxRSStore::Sole()->EditDenyMsgFmt(), AInfoObject);
    return allowed;
}

bool TUserRights::CanEditInfoObject(const TDomainClass &AInfoClass, int AID, bool AShowMessage)
{
    // The cast selects the pointer overload of the same name as the check, not this overload.
    return CheckStored(AInfoClass, AID, AShowMessage,
                       static_cast<bool (*)(const TInfoObject *, bool)>(&TUserRights::CanEditInfoObject));
}

bool TUserRights::CanDeleteInfoObject(const TInfoObject *AInfoObject, bool AShowMessage)
{
    const bool allowed = MayDelete(AInfoObject);
    if (!allowed && AShowMessage && AInfoObject)
        ShowRefusal(TVxRSStore::Sole()->DeleteDenyMsgFmt(), AInfoObject);
    return allowed;
}

bool TUserRights::CanDeleteInfoObject(const TDomainClass &AInfoClass, int AID, bool AShowMessage)
{
    return CheckStored(AInfoClass, AID, AShowMessage,
                       static_cast<bool (*)(const TInfoObject *, bool)>(&TUserRights::CanDeleteInfoObject));
}

bool TUserRights::CanUnDeleteInfoObject(const TInfoObject *AInfoObject, bool AShowMessage)
{
    const bool allowed = MayUnDelete(AInfoObject);
    if (!allowed && AShowMessage && AInfoObject)
        ShowRefusal(TVxRSStore::Sole()->UnDeleteDenyMsgFmt(), AInfoObject);
    return allowed;
}

bool TUserRights::CanUnDeleteInfoObject(const TDomainClass &AInfoClass, int AID, bool AShowMessage)
{
    return CheckStored(AInfoClass, AID, AShowMessage,
                       static_cast<bool (*)(const TInfoObject *, bool)>(&TUserRights::CanUnDeleteInfoObject));
}

// With ACheckFirst, an action is enabled only if it already was, so this can only narrow an
// earlier state; null entries are skipped.
void TUserRights::SetActionsEnabled(const QList<QAction *> &AActions, bool AEnabled, bool ACheckFirst)
{
    for (QAction *action : AActions)
        if (action)
            action->setEnabled(AEnabled && (!ACheckFirst || action->isEnabled()));
}

// The same rule applies to visibility: with ACheckFirst, a hidden action stays hidden.
void TUserRights::SetActionsVisible(const QList<QAction *> &AActions, bool AVisible, bool ACheckFirst)
{
    for (QAction *action : AActions)
        if (action)
            action->setVisible(AVisible && (!ACheckFirst || action->isVisible()));
}

void TUserRights::SetControlsEnabled(const QList<QWidget *> &AControls, bool AEnabled, bool ACheckFirst)
{
    // The control's own flag, whatever its parent's state.
    for (QWidget *control : AControls)
        if (control)
            control->setEnabled(AEnabled && (!ACheckFirst || !control->testAttribute(Qt::WA_Disabled)));
}

void TUserRights::SetControlsVisible(const QList<QWidget *> &AControls, bool AVisible, bool ACheckFirst)
{
    // The control's own flag: a control of a hidden window counts as shown.
    for (QWidget *control : AControls)
        if (control)
            control->setVisible(AVisible && (!ACheckFirst || !control->isHidden()));
}

// Bar items are read and set through TkwDxBarUtils, with the same ACheckFirst rule as
// SetActionsVisible.
void TUserRights::SetDxBarItemsVisible(const QList<QAction *> &AItems, bool AVisible, bool ACheckFirst)
{
    for (QAction *item : AItems)
        if (item)
            TkwDxBarUtils::SetVisible(item, AVisible && (!ACheckFirst || TkwDxBarUtils::GetVisible(item)));
}
