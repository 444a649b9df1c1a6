/*
 * Holds the fixed table that maps each navigation group's name to the kind of navigator pane it
 * needs and the record types that pane shows, and looks up one row by name. The table is built on
 * the first call and then handed out by reference. A lookup scans the rows and compares names
 * exactly, with case counting. A name with no row gets a cnkNone row, which the caller reads as a
 * group with no pane of its own.
 */
#include "shell/workpage/NavBarPanelInfo.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/secrets/FavoriteURL.h"
#include "records/notes/Note.h"
#include "records/notes/StickyNote.h"
#include "shell/InfoClassOf.h"

const QList<TNavBarPanelInfo> &NavBarPanelInfos()
{
    // A function-local static, built once on first use; rows point at class objects and do not
    // copy them.
    static const QList<TNavBarPanelInfo> infos = {
        {QStringLiteral("pnlToday"), cnkToday, nullptr, QString()},
        {QStringLiteral("pnlCalendars"), cnkCalendars, nullptr, QString()},
        {QStringLiteral("pnlContact"), cnkSingleInfoType, InfoClassOf<TContact>(), QString()},
        {QStringLiteral("pnlEvent"), cnkSingleInfoType, InfoClassOf<TEvent>(), QString()},
        {QStringLiteral("pnlTask"), cnkSingleInfoType, InfoClassOf<TTask>(), QString()},
        {QStringLiteral("pnlDiary"), cnkDiary, InfoClassOf<TDiary>(), QString()},
        {QStringLiteral("pnlNote"), cnkSingleInfoType, InfoClassOf<TNote>(), QString()},
        {QStringLiteral("pnlStickyNote"), cnkSingleInfoType, InfoClassOf<TStickyNote>(), QString()},
        {QStringLiteral("pnlPassword"), cnkMultiInfoTypes, nullptr,
         QStringLiteral("TPassword,TSoftRegCode,TEmailAccount,TFTPAccount")},
        {QStringLiteral("pnlFavorite"), cnkSingleInfoType, InfoClassOf<TFavoriteURL>(), QString()},
        {QStringLiteral("pnlAdvancedFind"), cnkAdvancedFind, nullptr, QString()},
        {QStringLiteral("pnlRecycleBin"), cnkRecycleBin, nullptr, QString()},
    };
    return infos;
}

TNavBarPanelInfo GetNavBarPanelInfo(const QString &APanelName)
{
    // This is a linear scan of twelve rows, and the first row whose name matches wins.
    for (const TNavBarPanelInfo &info : NavBarPanelInfos()) {
        if (info.PanelName == APanelName)
            return info;
    }
    return {APanelName, cnkNone, nullptr, QString()};
}
