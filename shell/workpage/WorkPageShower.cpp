/*
 * Holds the pointer to the registered page shower and builds the entries of the main window's page
 * list. GetWorkPageKindInfos walks the fixed list of record classes and skips those TAppSplitUtils
 * does not support. It fills each entry from the class and the string store, then appends the
 * search and recycle-bin entries with shortcuts set at that point. The four Get...WorkPageKindInfo
 * functions build the fixed entries from the string and image stores.
 */
#include "shell/workpage/WorkPageShower.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "datafile/services/MainWindowServices.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/strings/VxRSStore.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"
#include "shell/InfoClassOf.h"

namespace {
// Only RegisterWorkPageShower writes this; it stays nullptr until then.
IWorkPageShower *g_shower = nullptr;
} // namespace

IWorkPageShower *GetWorkPageShower()
{
    return g_shower;
}

void RegisterWorkPageShower(IWorkPageShower *AShower)
{
    g_shower = AShower;
}

QList<const TInfoObjectClass *> GetWorkPageInfoClasses()
{
    return {InfoClassOf<TContact>(),     InfoClassOf<TEvent>(),       InfoClassOf<TTask>(),
            InfoClassOf<TDiary>(),       InfoClassOf<TNote>(),        InfoClassOf<TStickyNote>(),
            InfoClassOf<TPassword>(),    InfoClassOf<TSoftRegCode>(), InfoClassOf<TEmailAccount>(),
            InfoClassOf<TFTPAccount>(),  InfoClassOf<TFavoriteURL>()};
}

TWorkPageKindInfoDynArray GetWorkPageKindInfos()
{
    TWorkPageKindInfoDynArray result;
    for (const TInfoObjectClass *infoClass : GetWorkPageInfoClasses()) {
        // An unsupported type gets no entry, so the result can be shorter than the class list
        // while keeping its order.
        if (!TAppSplitUtils::SupportsInfoType(*infoClass))
            continue;
        TWorkPageKindInfo info;
        info.WorkPageKind = wpkInfo;
        info.InfoClass = infoClass;
        // The diary's caption is its module name, not its plural type name.
        info.WorkPageCaption = infoClass == InfoClassOf<TDiary>() ? TVxRSStore::Sole()->DiaryModuleName()
                                                                  : infoClass->InfoTypePluralName();
        info.ImageIndex = infoClass->ImageIndex();
        info.GotoShortCut = infoClass->GotoShortCut();
        result.append(info);
    }
    // The base entries have no shortcut; only the page list adds these two, so the standalone
    // getters still answer none.
    TWorkPageKindInfo search = GetAdvancedFindWorkPageKindInfo();
    search.GotoShortCut = QStringLiteral("Shift+Ctrl+F");
    result.append(search);
    TWorkPageKindInfo recycleBin = GetRecycleBinWorkPageKindInfo();
    recycleBin.GotoShortCut = QStringLiteral("Shift+Ctrl+R");
    result.append(recycleBin);
    return result;
}

TWorkPageKindInfo GetAdvancedFindWorkPageKindInfo()
{
    // The fields are in declaration order: kind, no record class, caption, image index and an
    // empty shortcut.
    return {wpkAdvancedFind, nullptr, TVxRSStore::Sole()->AdvancedFind(), TImagesStore::ImageIndexOfAdvancedFind(),
            QString()};
}

TWorkPageKindInfo GetRecycleBinWorkPageKindInfo()
{
    return {wpkRecycleBin, nullptr, TVxRSStore::Sole()->RecycleBin(), TImagesStore::ImageIndexOfRecycleBin(),
            QString()};
}

TWorkPageKindInfo GetTodayWorkPageKindInfo()
{
    return {wpkToday, nullptr, TVxRSStore::Sole()->VxToday(), TImagesStore::ImageIndexOfVxToday(),
            QStringLiteral("Ctrl+1")};
}

TWorkPageKindInfo GetCalendarWorkPageKindInfo()
{
    return {wpkCalendar, nullptr, TVxRSStore::Sole()->Calendar(), TImagesStore::ImageIndexOfCalendar(), QString()};
}
