#pragma once

#include <QtCore/QList>

class QAction;
class QWidget;
class TDomainClass;
class TInfoObject;
class TUserRightsRecord;

// What the user logged in to the open data file may do. The record mapper,
// the editors, the lists and the commands ask before they allow an action.
// The user is the sole data file's login user while that file is open; with
// no open file every answer is false.
//
// Rights checks never raise; a refusal is the answer false, with an
// information box naming the record only when asked for.
class TUserRights
{
public:
    TUserRights() = delete;

    // The login user's rights; nullptr while no file is open.
    static const TUserRightsRecord *LoginUserRights();

    // The user's own bit.
    static bool CanEditData();
    static bool CanEditEventLabel();
    static bool CanEditTaskLabel();
    static bool CanExportData();
    static bool CanPrintData();
    // CanEditData and the user's bit.
    static bool CanEditPublicData();
    static bool CanEditOtherUsersData();
    static bool CanAssignTaskToOtherUsers();
    static bool CanEditGroup();
    static bool CanEditCategory();
    static bool CanImportData();
    static bool CanDeleteRecycleBinData();
    // The user is a super user or the administrator.
    static bool CanAccessOtherUsersData();

    // Whether the user may edit the record. A saved record is judged by its
    // stored privacy (OldPrivate), not by a flag edited since: another
    // user's private record needs CanEditOtherUsersData, a public one
    // CanEditPublicData; new records and the user's own private ones need
    // CanEditData only.
    static bool CanEditInfoObject(const TInfoObject *AInfoObject, bool AShowMessage);
    // The same for the stored record of that class and key (read first);
    // the null key stands for a new record, a key without a record is refused.
    static bool CanEditInfoObject(const TDomainClass &AInfoClass, int AID, bool AShowMessage);
    // CanEditInfoObject, and for a saved record in the recycle bin (removing
    // it for good) CanDeleteRecycleBinData.
    static bool CanDeleteInfoObject(const TInfoObject *AInfoObject, bool AShowMessage);
    static bool CanDeleteInfoObject(const TDomainClass &AInfoClass, int AID, bool AShowMessage);
    // CanEditInfoObject, and for a saved task last changed by another user
    // CanAssignTaskToOtherUsers.
    static bool CanUnDeleteInfoObject(const TInfoObject *AInfoObject, bool AShowMessage);
    static bool CanUnDeleteInfoObject(const TDomainClass &AInfoClass, int AID, bool AShowMessage);

    // Sets each element's enabled or visible state to AValue; with
    // ACheckFirst to AValue and the element's current state, so that a right
    // can only switch off what is on. Null elements are passed by.
    static void SetActionsEnabled(const QList<QAction *> &AActions, bool AEnabled, bool ACheckFirst);
    static void SetActionsVisible(const QList<QAction *> &AActions, bool AVisible, bool ACheckFirst);
    static void SetControlsEnabled(const QList<QWidget *> &AControls, bool AEnabled, bool ACheckFirst);
    static void SetControlsVisible(const QList<QWidget *> &AControls, bool AVisible, bool ACheckFirst);
    // Toolbar and menu items (read and set through TkwDxBarUtils).
    static void SetDxBarItemsVisible(const QList<QAction *> &AItems, bool AVisible, bool ACheckFirst);
};
