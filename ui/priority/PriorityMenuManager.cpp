/*
 * Fills each given menu with checkable priority items, presses the current priority when a menu
 * opens, and writes a clicked priority to the selected records. The selection callback supplies
 * either record objects or keys. For event classes, the scheduled-times callback ties entries to
 * occurrences, so an occurrence with a changed copy is read and set through that copy instead of
 * the series. A click stores the priority in FSelectedPriority and then runs
 * ApplySelectedPriority, either directly or through the execute caller. The items and their
 * PriorityMenuGroup action group are removed and made anew on construction and after each language
 * change.
 */
#include "ui/priority/PriorityMenuManager.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "foundation/i18n/KwMultiLang.h"
#include "platform/graphics/ImageList.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "ui/theme/ImagesForm.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>

#include <exception>
#include <memory>

namespace {

// Logs a priority that could not be read while a menu opens.
Q_LOGGING_CATEGORY(lcPriorityMenu, "qab.ui.priority")

const TVxPriority CPriorityMenuOrder[] = {vxpLowest, vxpLow, vxpNormal, vxpHigh, vxpHighest};

// The record of that class and key; nullptr for a key without a record.
std::unique_ptr<TInfoObject> ReadPriorityRecord(const TInfoObjectClass &AInfoClass, int AID)
{
    // The second argument is passed as false, and a result with IsNew set counts as no record, so
    // a key without a stored record gives nullptr.
    std::unique_ptr<TDomainObject> object = AInfoClass.Create(AID, false);
    auto *record = dynamic_cast<TInfoObject *>(object.get());
    if (!record || record->IsNew())
        return nullptr;
    // Ownership passes from the domain object pointer to the returned record pointer; without the
    // release, both would delete the same object.
    object.release();
    return std::unique_ptr<TInfoObject>(record);
}

// The changed copy of the occurrence at ATime of an event record; nullptr
// without a time, for another record and when the occurrence has none.
TEventItem *ChangedOccurrenceOf(TInfoObject *ARecord, const TDateTime *ATime)
{
    // No time, or a record that is not a TEvent, means the series itself is the target.
    auto *event = ATime ? dynamic_cast<TEvent *>(ARecord) : nullptr;
    if (!event || !event->ContainsSpecialItem(*ATime))
        return nullptr;
    return event->EditSpecialItem(*ATime);
}

// The changed occurrence's priority when there is one, otherwise the record's own.
TVxPriority PriorityOfTarget(TInfoObject *ARecord, const TDateTime *ATime)
{
    if (TEventItem *occurrence = ChangedOccurrenceOf(ARecord, ATime))
        return occurrence->GetPriority();
    return ARecord->Priority();
}

// Both paths change only the object in memory; saving is left to the caller.
void SetPriorityOfTarget(TInfoObject *ARecord, const TDateTime *ATime, TVxPriority APriority)
{
    if (TEventItem *occurrence = ChangedOccurrenceOf(ARecord, ATime)) {
        occurrence->SetPriority(APriority);
        return;
    }
    // The record is put into edit mode before its priority is set; a changed occurrence is set
    // without this call.
    ARecord->EnsureEditMode();
    ARecord->SetPriority(APriority);
}

} // namespace

TPriorityMenuManager::TPriorityMenuManager(const QList<QMenu *> &AParentMenus, TPrioritySelectionFunc ASelection,
                                           bool AImmediatelySave, TPriorityExecuteCaller AExecuteCaller,
                                           TPriorityScheduledTimesFunc AScheduledTimes, QObject *AParent)
    : QObject(AParent),
      FSelection(std::move(ASelection)),
      FScheduledTimes(std::move(AScheduledTimes)),
      FExecuteCaller(std::move(AExecuteCaller)),
      FImmediatelySave(AImmediatelySave)
{
    // Listens only when the language service exists; FListening records this so the destructor
    // unregisters only what was registered.
    if (TkwMultiLang *languages = TkwMultiLang::Sole(false)) {
        languages->RegisterAppLanguageChangedListener(this);
        FListening = true;
    }
    for (QMenu *menu : AParentMenus) {
        // Null menus are skipped and get no entry in FMenus.
        if (!menu)
            continue;
        TMenuItems items;
        items.Menu = menu;
        FMenus.append(items);
        // The menu pointer is captured so each menu's items are pressed separately when that menu
        // opens.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdatePressedState(menu); });
    }
    BuildItems();
}

TPriorityMenuManager::~TPriorityMenuManager()
{
    // Both the registration and the service are checked again, because the service may be gone by
    // now.
    if (FListening)
        if (TkwMultiLang *languages = TkwMultiLang::Sole(false))
            languages->UnRegisterAppLanguageChangedListener(this);
    // Stops aboutToShow from reaching this manager while it is torn down.
    for (const TMenuItems &menu : FMenus)
        if (menu.Menu)
            disconnect(menu.Menu, nullptr, this, nullptr);
    // Removes the items and groups from menus that still exist.
    ClearItems();
}

QList<QAction *> TPriorityMenuManager::Items(const QMenu *AMenu) const
{
    QList<QAction *> items;
    // QPointer entries of actions deleted elsewhere are null and left out.
    for (const TMenuItems &menu : FMenus)
        if (menu.Menu == AMenu)
            for (const QPointer<QAction> &item : menu.Items)
                if (item)
                    items.append(item.data());
    return items;
}

void TPriorityMenuManager::ClearItems()
{
    for (TMenuItems &menu : FMenus) {
        for (const QPointer<QAction> &item : menu.Items)
            delete item.data();
        menu.Items.clear();
        // The groups are found by object name among the menu's direct children, because the
        // manager keeps no pointer to them.
        if (menu.Menu)
            qDeleteAll(menu.Menu->findChildren<QActionGroup *>(QStringLiteral("PriorityMenuGroup"),
                                                              Qt::FindDirectChildrenOnly));
    }
}

void TPriorityMenuManager::BuildItems()
{
    // Clears first, so a rebuild after a language change does not add a second set of items.
    ClearItems();
    // Without an image form, the items get no icons.
    TImageList *images = TImagesForm::Current() ? TImagesForm::Current()->ilSmallMain : nullptr;
    for (TMenuItems &menu : FMenus) {
        if (!menu.Menu)
            continue;
        // One pressed item at a time; pressing the pressed one keeps it.
        auto *group = new QActionGroup(menu.Menu);
        group->setObjectName(QStringLiteral("PriorityMenuGroup"));
        for (TVxPriority priority : CPriorityMenuOrder) {
            QAction *item = menu.Menu->addAction(TPriorityUtils::GetPriorityName(priority));
            item->setCheckable(true);
            // The priority is stored as an int; UpdatePressedState compares against this value.
            item->setData(int(priority));
            const int imageIndex = TPriorityUtils::GetPriorityImageIndex(priority);
            // An icon is set only for an index of 0 or more that the image list actually has.
            if (images && imageIndex >= 0 && images->HasImage(imageIndex))
                item->setIcon(images->Icon(imageIndex));
            group->addAction(item);
            // Each item applies its own captured priority, not whichever item is checked.
            connect(item, &QAction::triggered, this, [this, priority] { PriorityClicked(priority); });
            menu.Items.append(item);
        }
    }
}

void TPriorityMenuManager::AppLanguageChanged()
{
    BuildItems();
}

bool TPriorityMenuManager::IsEventClass(const TInfoObjectClass &AInfoClass) const
{
    return AInfoClass.InheritsFrom(TEvent::ClassType());
}

void TPriorityMenuManager::UpdatePressedState(QMenu *AMenu)
{
    // Without a selection callback, the items stay as they are.
    if (!FSelection)
        return;
    TPrioritySelection selection;
    // The default value is never shown: every path that leaves current unchanged returns before
    // the items are updated.
    TVxPriority current = vxpNormal;
    try {
        // False tells the callback this is only a read, not an apply.
        FSelection(selection, false);
        if (selection.Count() == 0 || !selection.InfoClass)
            return;
        std::unique_ptr<TInfoObject> loaded;
        TInfoObject *record = nullptr;
        if (selection.AreObjects) {
            // Only the first entry decides which item is pressed.
            record = selection.Objects.first();
        } else {
            loaded = ReadPriorityRecord(*selection.InfoClass, selection.IDs.first());
            record = loaded.get();
        }
        if (!record)
            return;
        QList<TDateTime> times;
        // Only event classes ask for times, and only for the first occurrence (false).
        if (FScheduledTimes && IsEventClass(*selection.InfoClass))
            times = FScheduledTimes(false);
        current = PriorityOfTarget(record, times.isEmpty() ? nullptr : &times.first());
    } catch (const std::exception &AError) {
        // The menu opens all the same; its items stay as they were.
        qCWarning(lcPriorityMenu).noquote() << "The priority of the selected record was not read:" << AError.what();
        return;
    }
    for (QAction *item : Items(AMenu))
        item->setChecked(item->data().toInt() == int(current));
}

void TPriorityMenuManager::PriorityClicked(TVxPriority APriority)
{
    // The priority is stored before the apply step runs, because a deferred apply reads
    // FSelectedPriority and not the argument.
    FSelectedPriority = APriority;
    if (FExecuteCaller)
        FExecuteCaller([this] { ApplySelectedPriority(); });
    else
        ApplySelectedPriority();
}

void TPriorityMenuManager::ApplySelectedPriority()
{
    if (!FSelection)
        return;
    TPrioritySelection selection;
    // True lets the callback check the records or raise to stop; nothing here catches that.
    FSelection(selection, true);
    if (selection.Count() == 0 || !selection.InfoClass)
        return;
    const TInfoObjectClass &infoClass = *selection.InfoClass;
    QList<TDateTime> times;
    if (FScheduledTimes && IsEventClass(infoClass))
        times = FScheduledTimes(true);
    for (int index = 0; index < selection.Count(); ++index) {
        std::unique_ptr<TInfoObject> loaded;
        TInfoObject *record = nullptr;
        if (selection.AreObjects) {
            record = selection.Objects.at(index);
        } else {
            loaded = ReadPriorityRecord(infoClass, selection.IDs.at(index));
            record = loaded.get();
        }
        if (!record || !TUserRights::CanEditInfoObject(record, false))
            continue;
        // An entry without a matching time is handled as the series.
        const TDateTime *time = index < times.size() ? &times.at(index) : nullptr;
        // An unchanged priority is passed by, so no save happens.
        if (PriorityOfTarget(record, time) == FSelectedPriority)
            continue;
        if (!FImmediatelySave && selection.AreObjects) {
            // The editor's own record: it saves later.
            SetPriorityOfTarget(record, time, FSelectedPriority);
            continue;
        }
        // A record with its own data holder is changed and saved in place.
        if (record->OwnsDataHolder()) {
            SetPriorityOfTarget(record, time, FSelectedPriority);
            record->Save();
            continue;
        }
        // A row object of a list: a fresh copy of the record is changed and
        // saved; the list hears of the change.
        std::unique_ptr<TInfoObject> copy = ReadPriorityRecord(infoClass, record->GetKey());
        // The record may have disappeared since the list was read; it is then passed by.
        if (!copy)
            continue;
        SetPriorityOfTarget(copy.get(), time, FSelectedPriority);
        copy->Save();
    }
}
