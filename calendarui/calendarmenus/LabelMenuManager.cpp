/*
 * Builds and maintains label check items inside menus that other windows own, in one of two modes
 * chosen by the setup call. In set-label mode a selection callback is stored, and a click gives
 * the selected records the clicked label. In select-labels mode a click toggles whether the
 * calendar shows that label, through the general file options. Setup subscribes to options-change
 * news, records each menu, hooks its aboutToShow to refresh check states, and then builds the
 * items from the label table. Subclasses supply the label class, which options changes matter, and
 * the edit right. A click stores FSelectedLabelID first. It then either flips the filter option or
 * runs ApplySelectedLabel, directly or through the owner's wrapper.
 */
#include "calendarui/calendarmenus/LabelMenuManager.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendar/labels/EventTaskLabelBase.h"
#include "calendar/labels/EventTaskLabelGatewayBase.h"
#include "calendarui/labels/LabelManagerForm.h"
#include "calendarui/labels/SelectLabelsForm.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/domain/DomainDataSet.h"
#include "platform/graphics/Color.h"
#include "records/users/FileOptions.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>

#include <exception>
#include <memory>

namespace {

// Warnings about rebuilds and label reads that failed go to this category; the menus carry on
// without them.
Q_LOGGING_CATEGORY(lcLabelMenu, "qab.calendarui.labelmenu")

// The record of that class and key; nullptr for a key without a record.
std::unique_ptr<TInfoObject> ReadLabelledRecord(const TInfoObjectClass &AInfoClass, int AID)
{
    // A key without a record still yields an object here, but a new one; IsNew below turns that
    // into nullptr.
    std::unique_ptr<TDomainObject> object = AInfoClass.Create(AID, false);
    auto *record = dynamic_cast<TInfoObject *>(object.get());
    if (!record || record->IsNew())
        return nullptr;
    // Ownership moves from the domain-object pointer to the returned one only after the cast
    // succeeded. Releasing first keeps two owners from deleting the same object; on the early
    // return the object is freed by the unique_ptr.
    object.release();
    return std::unique_ptr<TInfoObject>(record);
}

// What carries the label: the changed copy of the occurrence at ATime when
// the event has one, else the record; nullptr for a record without labels.
// AEdit makes the copy editable (it is the event's own object either way).
IWritableEventInfo *LabelTarget(TInfoObject *ARecord, const TDateTime *ATime)
{
    // A changed copy is looked for only with a time and only for an event; a task or a null time
    // falls through to the record itself.
    if (auto *event = ATime ? dynamic_cast<TEvent *>(ARecord) : nullptr)
        if (event->ContainsSpecialItem(*ATime))
            return event->EditSpecialItem(*ATime);
    // A record class that is not writable event info gives nullptr.
    return dynamic_cast<IWritableEventInfo *>(ARecord);
}

TGeneralFileOptions *CalendarFileOptions()
{
    TFileOptions *options = TFileOptions::Sole(false);
    // An options object without its row counts as no options: callers then skip the filter or
    // treat every label as shown.
    return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
}

} // namespace

TLabelMenuManager::TLabelMenuManager() = default;

TLabelMenuManager::~TLabelMenuManager()
{
    // Unsubscribes only if TakeOverMenus subscribed; Sole(false) only looks the notification
    // manager up.
    if (FListening)
        if (TOptionsNotificationMgr *mgr = TOptionsNotificationMgr::Sole(false))
            mgr->RemoveOnOptionsModifiedEvent(TOptionsModifiedEvent(this, &TLabelMenuManager::OptionsModified));
    for (TMenuItems &menu : FParentItems) {
        if (!menu.Menu)
            continue;
        // The aboutToShow lambdas capture this, so they are cut off before the manager goes while
        // the menus live on.
        disconnect(menu.Menu, nullptr, this, nullptr);
        // Clearing removes the label items and the shared mode action from menus that belong to
        // other windows.
        menu.Menu->clear();
    }
}

void TLabelMenuManager::SetUpForSetLabel(const QList<QMenu *> &AParentItems,
                                         TGetSelectedEventScheduledTimesFunc AGetSelectedEventScheduledTimes,
                                         TLabelExecuteCaller AExecuteCaller, bool AImmediatelySave,
                                         TGetSelectedInfoObjectsFunc AGetSelectedInfoObjects)
{
    FGetSelectedEventScheduledTimesFunc = std::move(AGetSelectedEventScheduledTimes);
    FExecuteCaller = std::move(AExecuteCaller);
    FImmediatelySave = AImmediatelySave;
    FGetSelectedInfoObjectsFunc = std::move(AGetSelectedInfoObjects);
    // The callbacks are stored before the menus are built because BuildMenus reads the mode from
    // FGetSelectedInfoObjectsFunc; an empty selection callback would give select-labels menus.
    TakeOverMenus(AParentItems);
}

void TLabelMenuManager::SetUpForSelectLabels(const QList<QMenu *> &AParentItems)
{
    // No selection callback is stored, so IsSetLabelMode stays false.
    TakeOverMenus(AParentItems);
}

void TLabelMenuManager::TakeOverMenus(const QList<QMenu *> &AParentItems)
{
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
        TOptionsModifiedEvent(this, &TLabelMenuManager::OptionsModified));
    // Marks the subscription so the destructor removes it exactly when it was made.
    FListening = true;
    for (QMenu *menu : AParentItems) {
        // A null entry in the list is skipped and never gets items.
        if (!menu)
            continue;
        TMenuItems items;
        items.Menu = menu;
        FParentItems.append(items);
        // Check states are set on every popup, so they match the selection at the moment the menu
        // opens, not when it was built.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdatePressedState(menu); });
    }
    BuildMenus();
}

QWidget *TLabelMenuManager::OwnerWidget() const
{
    // Dialogs open over the window of the first surviving menu that has a parent; with none,
    // nullptr.
    for (const TMenuItems &menu : FParentItems)
        if (menu.Menu && menu.Menu->parentWidget())
            return menu.Menu->parentWidget()->window();
    return nullptr;
}

QImage TLabelMenuManager::LabelGlyph(int AColor)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const TColor fill = AColor == TColors::clNone || AColor == TColors::clDefault ? TColors::clWindow : AColor;
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // With no pen, a 15 x 15 rect at (1,1) fills pixels 1 to 15 and the 13 x 13 rect at (2,2)
    // covers 2 to 14, leaving a one-pixel black frame.
    painter.drawRect(1, 1, 15, 15);
    painter.setBrush(TColorText::ToQColor(fill));
    painter.drawRect(2, 2, 13, 13);
    return image;
}

QList<QAction *> TLabelMenuManager::LabelItems(const QMenu *AMenu) const
{
    QList<QAction *> items;
    for (const TMenuItems &menu : FParentItems)
        if (menu.Menu == AMenu)
            for (const QPointer<QAction> &item : menu.Items)
                if (item)
                    items.append(item.data());
    return items;
}

void TLabelMenuManager::BuildMenus()
{
    struct TLabelRow
    {
        int ID;
        QString Name;
        int Color;
    };
    // Rows are copied out inside a block so the dataset is gone before any menu is touched. A read
    // that throws does so before any menu is cleared, which is what lets RebuildMenus keep the old
    // items.
    QList<TLabelRow> labels;
    {
        // Deleted labels are left out, and the order is by C_Order, which becomes the item order.
        TDomainDataSet rows(TEventTaskLabelGatewayBase::FindAllExcludeDeleted(LabelClass().GetTableName(), dstReader,
                                                                              QStringLiteral("*"),
                                                                              QStringLiteral("C_Order")),
                            LabelClass(), true);
        rows.First();
        while (!rows.Eof()) {
            auto *label = static_cast<TEventTaskLabelBase *>(rows.DomainObject());
            labels.append({label->GetKey(), label->GetName(), label->GetColor()});
            rows.Next();
        }
    }
    // One mode action serves every menu; it is added after the separator in each.
    CreateModeAction();
    QAction *modeAction = IsSetLabelMode() ? FEditLabelsAction : FSelectLabelsAction;
    for (TMenuItems &menu : FParentItems) {
        // The item list is emptied even for a menu that no longer exists, so no stale pointers
        // remain.
        menu.Items.clear();
        if (!menu.Menu)
            continue;
        menu.Menu->clear();
        for (const TLabelRow &label : labels) {
            QAction *item = menu.Menu->addAction(label.Name);
            item->setCheckable(true);
            // The label key rides in the action's data; UpdatePressedState compares against it.
            item->setData(label.ID);
            if (IsSetLabelMode())
                item->setIcon(QIcon(QPixmap::fromImage(LabelGlyph(label.Color))));
            const int id = label.ID;
            // The key is captured by value, so the click handler does not depend on the action.
            connect(item, &QAction::triggered, this, [this, id] { LabelClicked(id); });
            menu.Items.append(item);
        }
        menu.Menu->addSeparator();
        menu.Menu->addAction(modeAction);
    }
}

void TLabelMenuManager::CreateModeAction()
{
    // Only the current mode's action is ever made; the other pointer stays nullptr.
    if (IsSetLabelMode()) {
        if (FEditLabelsAction)
            return;
        FEditLabelsAction = new QAction(TVxRSStore::Sole()->EditLabels(), this);
        FEditLabelsAction->setObjectName(QStringLiteral("actEditLabels"));
        // Visibility comes from the user's right when the action is made and is not checked again
        // on rebuilds.
        FEditLabelsAction->setVisible(UserCanEditLabels());
        connect(FEditLabelsAction, &QAction::triggered, this, [this] { EditLabelsExecute(); });
        return;
    }
    if (FSelectLabelsAction)
        return;
    FSelectLabelsAction = new QAction(TVxRSStore::Sole()->SelectLabels(), this);
    FSelectLabelsAction->setObjectName(QStringLiteral("actSelectLabels"));
    connect(FSelectLabelsAction, &QAction::triggered, this, [this] { SelectLabelsExecute(); });
}

void TLabelMenuManager::AppLanguageChanged()
{
    if (FEditLabelsAction)
        FEditLabelsAction->setText(TVxRSStore::Sole()->EditLabels());
    if (FSelectLabelsAction)
        FSelectLabelsAction->setText(TVxRSStore::Sole()->SelectLabels());
    // A built-in label without a name of its own shows its type's text in
    // the current language: the items are made again.
    RebuildMenus();
}

void TLabelMenuManager::OptionsModified(TOptionsKinds AKinds)
{
    // The subclass decides which change kinds matter (the task manager only okTaskLabel), so other
    // changes leave the menus alone.
    if (ConcernsOptionsChange(AKinds))
        RebuildMenus();
}

void TLabelMenuManager::RebuildMenus()
{
    try {
        BuildMenus();
    } catch (const std::exception &AError) {
        // The news may come while no file can answer (another user's change
        // arriving as the file closes): the menus stay as they were and are
        // built again with the next change.
        qCWarning(lcLabelMenu).noquote() << "The label menus were not built again:" << AError.what();
    }
}

int TLabelMenuManager::CurrentLabelID()
{
    TLabelMenuSelection selection;
    // No deleted-record check here: this only reads for the popup.
    FGetSelectedInfoObjectsFunc(false, selection);
    if (selection.Count() == 0 || !selection.InfoClass)
        return NullID;
    std::unique_ptr<TInfoObject> loaded;
    TInfoObject *record = nullptr;
    // Only the first selected record decides which item is pressed.
    if (selection.AreObjects) {
        record = selection.Objects.first();
    } else {
        loaded = ReadLabelledRecord(*selection.InfoClass, selection.IDs.first());
        record = loaded.get();
    }
    if (!record)
        return NullID;
    // For an event, the changed copy at the first scheduled time wins over the series' label; with
    // no copy there the record's own label is used.
    if (auto *event = dynamic_cast<TEvent *>(record); event && FGetSelectedEventScheduledTimesFunc) {
        const QList<TDateTime> times = FGetSelectedEventScheduledTimesFunc(false);
        if (!times.isEmpty())
            if (TEventItem *copy = event->GetSpecialItem(times.first()))
                return copy->GetLabelID();
    }
    auto *info = dynamic_cast<IEventInfo *>(record);
    return info ? info->GetLabelID() : NullID;
}

void TLabelMenuManager::UpdatePressedState(QMenu *AMenu)
{
    if (!IsSetLabelMode()) {
        const TGeneralFileOptions *options = CalendarFileOptions();
        // Each item is pressed when its label is shown in the calendar; without options, all
        // appear pressed.
        for (QAction *item : LabelItems(AMenu))
            item->setChecked(options ? options->GetEventLabelShowInCalendar(item->data().toInt()) : true);
        return;
    }
    int current = NullID;
    try {
        current = CurrentLabelID();
    } catch (const std::exception &AError) {
        // The menu opens all the same, nothing pressed.
        qCWarning(lcLabelMenu).noquote() << "The label of the selected record was not read:" << AError.what();
    }
    for (QAction *item : LabelItems(AMenu))
        item->setChecked(current != NullID && item->data().toInt() == current);
}

void TLabelMenuManager::LabelClicked(int ALabelID)
{
    // Stored before anything else so that ApplySelectedLabel, possibly run later inside the
    // owner's wrapper, knows the label.
    FSelectedLabelID = ALabelID;
    if (!IsSetLabelMode()) {
        TGeneralFileOptions *options = CalendarFileOptions();
        if (!options)
            return;
        // Flips the shown state of this label alone and then announces okCalendar so the calendar
        // pages take the new filter.
        options->SetEventLabelShowInCalendar(ALabelID, !options->GetEventLabelShowInCalendar(ALabelID));
        TOptionsNotificationMgr::Sole()->OptionsModified({okCalendar});
        return;
    }
    // The wrapper lets the owner run the apply step inside its own guard or batch; without one it
    // runs at once.
    if (FExecuteCaller)
        FExecuteCaller([this] { ApplySelectedLabel(); });
    else
        ApplySelectedLabel();
}

void TLabelMenuManager::ApplySelectedLabel()
{
    if (!IsSetLabelMode())
        return;
    TLabelMenuSelection selection;
    // With true, the callee first checks for records deleted by others and may raise EAbort, which
    // stops the whole apply.
    FGetSelectedInfoObjectsFunc(true, selection);
    if (selection.Count() == 0 || !selection.InfoClass)
        return;
    const TInfoObjectClass &infoClass = *selection.InfoClass;
    QList<TDateTime> times;
    // Times are asked for only with an event class; for tasks, times stays empty and every record
    // itself is labelled.
    if (FGetSelectedEventScheduledTimesFunc && infoClass.InheritsFrom(TEvent::ClassType()))
        times = FGetSelectedEventScheduledTimesFunc(true);
    for (int index = 0; index < selection.Count(); ++index) {
        std::unique_ptr<TInfoObject> loaded;
        TInfoObject *record = nullptr;
        if (selection.AreObjects) {
            record = selection.Objects.at(index);
        } else {
            loaded = ReadLabelledRecord(infoClass, selection.IDs.at(index));
            record = loaded.get();
        }
        // Vanished records and those the user may not edit are skipped; the rest still change.
        if (!record || !TUserRights::CanEditInfoObject(record, true))
            continue;
        // Times pair with records by index; a record past the end of the list gets no time and so
        // changes the series, not a copy.
        const TDateTime *time = index < times.size() ? &times.at(index) : nullptr;
        auto *event = time ? dynamic_cast<TEvent *>(record) : nullptr;
        const bool toCopy = event && event->ContainsSpecialItem(*time);
        const IEventInfo *current = toCopy ? static_cast<IEventInfo *>(event->GetSpecialItem(*time))
                                           : dynamic_cast<IEventInfo *>(record);
        // A record that already carries the label is skipped, so it is not saved for nothing.
        if (!current || current->GetLabelID() == FSelectedLabelID)
            continue;
        // In the factory's case (keys, FImmediatelySave true), a loaded record that owns its data
        // holder is changed and saved here. Otherwise a fresh copy is changed and saved below. For
        // an editor's objects with FImmediatelySave false, the change stays unsaved.
        if ((!FImmediatelySave && selection.AreObjects) || record->OwnsDataHolder()) {
            // The editor's own record (saved later by its editor), or a
            // record object of its own: changed in place.
            record->EnsureEditMode();
            LabelTarget(record, time)->SetLabelID(FSelectedLabelID);
            if (FImmediatelySave || !selection.AreObjects)
                record->Save();
            continue;
        }
        // A row object of a list: a fresh copy of the record is changed and
        // saved; the list hears of the change.
        std::unique_ptr<TInfoObject> copy = ReadLabelledRecord(infoClass, record->GetKey());
        if (!copy)
            continue;
        copy->EnsureEditMode();
        LabelTarget(copy.get(), time)->SetLabelID(FSelectedLabelID);
        copy->Save();
    }
}

void TLabelMenuManager::SelectLabelsExecute()
{
    TGeneralFileOptions *options = CalendarFileOptions();
    if (!options)
        return;
    // The picker works on this copy of the shown keys; they are written back and announced only
    // when it returns true.
    QList<int> ids = options->ShowInCalendarEventLabelIDs();
    if (!TSelectLabelsForm::Execute(LabelClass(), ids, OwnerWidget()))
        return;
    options->SetShowInCalendarEventLabelIDs(ids);
    TOptionsNotificationMgr::Sole()->OptionsModified({okCalendar});
}

void TLabelMenuManager::EditLabelsExecute()
{
    // The dialog tells the other windows (okEventLabel or okTaskLabel
    // through the server's event); this manager follows at once as well, for
    // a connection without server events.
    if (TLabelManagerForm::Execute(LabelClass(), OwnerWidget()))
        BuildMenus();
}
