/*
 * The reminders window listens to the reminder manager and keeps one sorted row per due reminder.
 * It shows the details of a single selected row and offers dismiss, snooze, complete, delete and
 * open on the selection. Manager calls come either one by one or between BeginProcessReminding and
 * EndProcessReminding. Inside such a batch, sorting, selecting, showing, hiding and sounds wait
 * for the end, and rows the batch did not fill are removed. The commands never edit rows
 * themselves: they change the stored reminders, events and tasks.
 */
#include "calendarui/reminders/ReminderForm.h"

#include "calendar/ReminderManager.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "calendar/reminders/Reminder.h"
#include "calendar/tasks/Task.h"
#include "calendarui/eventeditors/QueryDeleteEventKindForm.h"
#include "calendarui/reminders/ReminderDueTimeText.h"
#include "calendarui/reminders/RemindingItemInfo.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/VxOpPrompts.h"
#include "editors/EditInfoFormRegistry.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/KwUtils.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/Format.h"
#include "platform/core/TextCollation.h"
#include "platform/core/NullValues.h"
#include "platform/core/StringList.h"
#include "platform/editors/CxImageComboBox.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ImageList.h"
#include "records/contacts/Contact.h"
#include "records/users/UserRights.h"
#include "shell/app/ProgramForms.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "ui/theme/ImagesForm.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>
#include <utility>

namespace {

// A row of the due list: owns what the window keeps of its reminder and
// sorts by due time, then subject (ignoring case), then record.
class TReminderTreeItem : public QTreeWidgetItem
{
public:
    // The UserType tag marks custom rows; ItemInfo casts every top-level row back to this class,
    // so each row put into lvDueList must be one.
    TReminderTreeItem() : QTreeWidgetItem(QTreeWidgetItem::UserType) {}

    // Used by sortItems for any column. Example: two reminders due at the same moment with
    // subjects "beta" and "Alpha" order as Alpha, then beta. Equal subjects fall back to record
    // ID, then reminder ID, so no two rows tie.
    bool operator<(const QTreeWidgetItem &AOther) const override
    {
        const auto &other = static_cast<const TReminderTreeItem &>(AOther);
        if (Info->DueTime != other.Info->DueTime)
            return Info->DueTime < other.Info->DueTime;
        const int bySubject = TTextCollation::Compare(Info->Content, other.Info->Content);
        if (bySubject != 0)
            return bySubject < 0;
        if (Info->InfoID != other.Info->InfoID)
            return Info->InfoID < other.Info->InfoID;
        return Info->ReminderID < other.Info->ReminderID;
    }

    // Never null: FillItem replaces it, and ItemInfo and the comparison read it without a check.
    std::unique_ptr<TRemindingItemInfo> Info = std::make_unique<TRemindingItemInfo>();
};

// Gives an empty icon when no images form or small image list is present; the task type picks the
// task image, every other type the event image.
QIcon EventTaskIcon(TEventOrTaskType AType)
{
    TImagesForm *images = TImagesForm::Current();
    if (!images || !images->ilSmallMain)
        return {};
    return images->ilSmallMain->Icon(AType == eottTask ? TImagesStore::ImageIndexOfTask()
                                                       : TImagesStore::ImageIndexOfEvent());
}

// Empty for an empty name or when the resolved path is not an existing regular file.
QString ExistingActualSoundFile(const QString &AFile)
{
    if (AFile.isEmpty())
        return {};
    const QString actual = TEventTaskUtils::GetActualRemindSoundFile(AFile);
    return QFileInfo(actual).isFile() ? actual : QString();
}

} // namespace

TReminderForm::TReminderForm(QWidget *AOwner)
    : TkwAppWindowBaseForm(AOwner)
{
    setObjectName(QStringLiteral("ReminderForm"));
    setWindowTitle(QStringLiteral("Reminders"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Actions come before the buttons, which copy their caption and state in MakeButton; each is
    // also added to the window so its shortcut works while the window has focus.
    actOpen = MakeAction("actOpen", QStringLiteral("&Open Item"), &TReminderForm::actOpenExecute);
    actClearReminding = MakeAction("actClearReminding", QStringLiteral("&Dismiss"),
                                   &TReminderForm::actClearRemindingExecute);
    actClearAllReminding = MakeAction("actClearAllReminding", QStringLiteral("Dismiss &All"),
                                      &TReminderForm::actClearAllRemindingExecute);
    actPause = MakeAction("actPause", QStringLiteral("&Snooze"), &TReminderForm::actPauseExecute);
    actMarkAsCompleted = MakeAction("actMarkAsCompleted", QStringLiteral("&Mark Complete"),
                                    &TReminderForm::actMarkAsCompletedExecute);
    actClose = MakeAction("actClose", QStringLiteral("&Close"), &TReminderForm::actCloseExecute);
    actDelete = MakeAction("actDelete", QStringLiteral("D&elete"), &TReminderForm::actDeleteExecute);
    actStopSound = MakeAction("actStopSound", QStringLiteral("Sto&p Sound"), &TReminderForm::actStopSoundExecute);

    // The details of the one selected reminder, or the selection summary.
    imgEventTaskType = new QLabel(this);
    imgEventTaskType->setObjectName(QStringLiteral("imgEventTaskType"));
    imgEventTaskType->setFixedSize(16, 16);
    lblContent = new QLabel(this);
    lblContent->setObjectName(QStringLiteral("lblContent"));
    QFont bold = lblContent->font();
    bold.setBold(true);
    lblContent->setFont(bold);
    // Plain text, so a subject or place containing markup characters shows literally.
    lblContent->setTextFormat(Qt::PlainText);
    lblEndTime = new QLabel(this);
    lblEndTime->setObjectName(QStringLiteral("lblEndTime"));
    lblEndTime->setTextFormat(Qt::PlainText);
    lblPlace = new QLabel(this);
    lblPlace->setObjectName(QStringLiteral("lblPlace"));
    lblPlace->setTextFormat(Qt::PlainText);
    lblSelectionInfo = new QLabel(this);
    lblSelectionInfo->setObjectName(QStringLiteral("lblSelectionInfo"));
    // Shares the details area's grid cell with the three detail lines; UpdateSelectionDetails
    // shows either it or them.
    lblSelectionInfo->setFont(bold);

    lvDueList = new QTreeWidget(this);
    lvDueList->setObjectName(QStringLiteral("lvDueList"));
    lvDueList->setColumnCount(2);
    lvDueList->setHeaderHidden(true);
    lvDueList->setRootIsDecorated(false);
    lvDueList->setUniformRowHeights(true);
    // Extended selection lets every command act on several reminders at once.
    lvDueList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDueList->setContextMenuPolicy(Qt::CustomContextMenu);
    lvDueList->setMinimumHeight(110);
    // The subject takes the room the due-time texts leave.
    lvDueList->header()->setStretchLastSection(false);
    lvDueList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvDueList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    pmDueList = new QMenu(this);
    pmDueList->setObjectName(QStringLiteral("pmDueList"));
    pmDueList->addAction(actOpen);
    pmDueList->addAction(actClearReminding);
    pmDueList->addAction(actMarkAsCompleted);
    pmDueList->addSeparator();
    pmDueList->addAction(actClearAllReminding);
    // The context menu mirrors the list's commands; snooze stays on its button only.
    pmDueList->addAction(actDelete);

    btnOpen = MakeButton("btnOpen", actOpen);
    btnClear = MakeButton("btnClear", actClearReminding);
    btnClearAll = MakeButton("btnClearAll", actClearAllReminding);
    btnPause = MakeButton("btnPause", actPause);
    btnClose = MakeButton("btnClose", actClose);
    btnStopSound = MakeButton("btnStopSound", actStopSound);

    lblPausePrompt = new QLabel(QStringLiteral("C&lick 'Snooze' to be reminded again in:"), this);
    lblPausePrompt->setObjectName(QStringLiteral("lblPausePrompt"));
    cbPauseTimeAmount = new QComboBox(this);
    cbPauseTimeAmount->setObjectName(QStringLiteral("cbPauseTimeAmount"));
    // Editable without insert: a typed amount is parsed in actPauseExecute but never added to the
    // list.
    cbPauseTimeAmount->setEditable(true);
    cbPauseTimeAmount->setInsertPolicy(QComboBox::NoInsert);
    cbPauseTimeAmount->setMinimumContentsLength(5);
    // The buddy makes the label's mnemonic focus the amount box.
    lblPausePrompt->setBuddy(cbPauseTimeAmount);
    cbPauseTimeUnit = new TcxImageComboBox(this);
    cbPauseTimeUnit->setObjectName(QStringLiteral("cbPauseTimeUnit"));
    cbPauseTimeUnit->setMinimumContentsLength(8);
    cbAlwaysOnTop = new QCheckBox(QStringLiteral("Always on &top"), this);
    cbAlwaysOnTop->setObjectName(QStringLiteral("cbAlwaysOnTop"));

    // Layout: details above the list; the list's commands under it, the
    // snooze row and the window's own buttons at the bottom.
    auto *detailsText = new QVBoxLayout;
    detailsText->setSpacing(2);
    detailsText->addWidget(lblContent);
    detailsText->addWidget(lblEndTime);
    detailsText->addWidget(lblPlace);
    auto *details = new QHBoxLayout;
    details->addWidget(imgEventTaskType, 0, Qt::AlignTop);
    details->addLayout(detailsText, 1);
    auto *detailsArea = new QWidget(this);
    detailsArea->setObjectName(QStringLiteral("pnlDetails"));
    auto *detailsStack = new QGridLayout(detailsArea);
    detailsStack->setContentsMargins(0, 0, 0, 0);
    detailsStack->addLayout(details, 0, 0);
    // Placed in the same cell as the detail lines, so both occupy one spot and only visibility
    // decides which shows.
    detailsStack->addWidget(lblSelectionInfo, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Room for three bold lines plus 8 pixels keeps the list from moving when the area switches
    // between the summary and the details.
    detailsArea->setMinimumHeight(QFontMetrics(bold).height() * 3 + 8);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(cbAlwaysOnTop);
    listButtons->addStretch();
    listButtons->addWidget(btnClearAll);
    listButtons->addWidget(btnOpen);
    listButtons->addWidget(btnClear);
    auto *snooze = new QGridLayout;
    snooze->addWidget(lblPausePrompt, 0, 0, 1, 3);
    snooze->addWidget(cbPauseTimeAmount, 1, 0);
    snooze->addWidget(cbPauseTimeUnit, 1, 1);
    snooze->setColumnStretch(2, 1);
    snooze->addWidget(btnPause, 1, 3);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnStopSound);
    bottom->addStretch();
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(detailsArea);
    layout->addWidget(lvDueList, 1);
    layout->addLayout(listButtons);
    layout->addSpacing(6);
    layout->addLayout(snooze);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    resize(440, 360);

    // Tab order follows reading order: the list, its buttons, the check box, the snooze row, then
    // the bottom buttons.
    setTabOrder(lvDueList, btnClearAll);
    setTabOrder(btnClearAll, btnOpen);
    setTabOrder(btnOpen, btnClear);
    setTabOrder(btnClear, cbAlwaysOnTop);
    setTabOrder(cbAlwaysOnTop, cbPauseTimeAmount);
    setTabOrder(cbPauseTimeAmount, cbPauseTimeUnit);
    setTabOrder(cbPauseTimeUnit, btnPause);
    setTabOrder(btnPause, btnStopSound);
    setTabOrder(btnStopSound, btnClose);
    lvDueList->setFocus();

    connect(lvDueList, &QTreeWidget::itemSelectionChanged, this, [this] {
        UpdateSelectionDetails();
        UpdateActions();
    });
    // Double-click or Enter on a row runs Open, and only while Open is enabled.
    connect(lvDueList, &QTreeWidget::itemActivated, this, [this] {
        if (actOpen->isEnabled())
            actOpen->trigger();
    });
    // The menu pops up at the click point, mapped from viewport to screen coordinates.
    connect(lvDueList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APos) { pmDueList->popup(lvDueList->viewport()->mapToGlobal(APos)); });
    connect(cbPauseTimeUnit, &TcxImageComboBox::EditValueChanged, this, &TReminderForm::PauseTimeUnitChanged);
    connect(cbAlwaysOnTop, &QCheckBox::clicked, this, &TReminderForm::AlwaysOnTopClicked);

    TOptions *options = TOptions::Sole();
    // Saved bounds are restored before contents are set; the destructor saves them back.
    options->LoadFormBoundsByOptions(this);
    LoadListFont();
    FillUnitList();
    // Day is the initial snooze unit. PauseTimeUnitChanged is called directly so the amount list
    // and default amount exist for it even if setting the value emits nothing.
    cbPauseTimeUnit->SetValue(static_cast<int>(tuDay));
    PauseTimeUnitChanged();
    cbAlwaysOnTop->setChecked(options->GetRemindersWindowAlwaysOnTop());
    // The option's value is applied once here; later clicks go through AlwaysOnTopClicked.
    ApplyAlwaysOnTop(cbAlwaysOnTop->isChecked());
    // With an empty list this shows the no-selection text and disables the selection commands.
    UpdateSelectionDetails();
    UpdateActions();

    // Listeners are registered last, once every widget exists; the destructor unregisters each of
    // them.
    TReminderManager::RegisterListener(this);
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
        TOptionsModifiedEvent(this, &TReminderForm::OptionsModified));
    if (TkwMultiLang *lang = TkwMultiLang::Sole(false))
        lang->RegisterAppLanguageChangedListener(this);
}

TReminderForm::~TReminderForm()
{
    // Each service is touched only when Sole(false) gives a non-null pointer.
    if (TOptions *options = TOptions::Sole(false))
        options->SaveFormBoundsToOptions(this);
    TReminderManager::UnregisterListener(this);
    if (TOptionsNotificationMgr *notifications = TOptionsNotificationMgr::Sole(false))
        notifications->RemoveOnOptionsModifiedEvent(TOptionsModifiedEvent(this, &TReminderForm::OptionsModified));
    if (TkwMultiLang *lang = TkwMultiLang::Sole(false))
        lang->UnRegisterAppLanguageChangedListener(this);
    // The items own their reminders' data; the list frees the items.
    lvDueList->clear();
}

void TReminderForm::Register()
{
    // Gives the program's form registry a factory that builds this window with CreateForm.
    TProgramForms::RegisterReminderForm([]() -> QWidget * { return CreateForm<TReminderForm>(); });
}

QAction *TReminderForm::MakeAction(const char *AName, const QString &ACaption, void (TReminderForm::*AHandler)())
{
    auto *action = new QAction(ACaption, this);
    action->setObjectName(QString::fromLatin1(AName));
    connect(action, &QAction::triggered, this, AHandler);
    // Added to the window so the action's shortcut is live even without a button or menu showing
    // it.
    addAction(action);
    return action;
}

QPushButton *TReminderForm::MakeButton(const char *AName, QAction *AAction)
{
    auto *button = new QPushButton(AAction->text(), this);
    button->setObjectName(QString::fromLatin1(AName));
    // Enter on the list opens the selected item, never a button.
    button->setAutoDefault(false);
    const auto follow = [button, AAction] {
        button->setText(AAction->text());
        button->setEnabled(AAction->isEnabled());
        button->setVisible(AAction->isVisible());
    };
    // Whenever the action changes text, enabled or visible state, the button copies it; the call
    // to follow() below sets the initial state.
    connect(AAction, &QAction::changed, button, follow);
    // A click only triggers the action, so the action's handler is the single place a command
    // runs.
    connect(button, &QPushButton::clicked, AAction, &QAction::trigger);
    follow();
    return button;
}

// --- list items ----------------------------------------------------------------

TRemindingItemInfo *TReminderForm::ItemInfo(QTreeWidgetItem *AItem)
{
    // Null gives null; any other row is cast without a check to TReminderTreeItem.
    return AItem ? static_cast<TReminderTreeItem *>(AItem)->Info.get() : nullptr;
}

QTreeWidgetItem *TReminderForm::FindItem(int AReminderID) const
{
    // Linear search over all rows by reminder ID; null when no row has it.
    for (int i = 0; i < lvDueList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvDueList->topLevelItem(i);
        if (ItemInfo(item)->ReminderID == AReminderID)
            return item;
    }
    return nullptr;
}

// Builds a fresh info snapshot from the reminder, creates the row when AItem is null, and sets
// both columns. A new row or a changed due time needs resorting; inside a batch this only sets
// FNeedReSort. Example: a snooze moving a due time from 9:00 to 9:15 resorts, but a changed
// subject alone does not.
QTreeWidgetItem *TReminderForm::FillItem(QTreeWidgetItem *AItem, TReminder *AReminder)
{
    auto info = std::make_unique<TRemindingItemInfo>(*AReminder);
    TReminderTreeItem *item = static_cast<TReminderTreeItem *>(AItem);
    // The due-time comparison below reads the row's old info, which is replaced only after the
    // texts are set.
    bool resort = false;
    if (!item) {
        item = new TReminderTreeItem;
        lvDueList->addTopLevelItem(item);
        resort = true;
    } else if (item->Info->DueTime != info->DueTime) {
        resort = true;
    }
    // Marks the row as seen in this batch, so EndProcessReminding keeps it.
    if (FInProcessingReminding > 0)
        FProcessedListItems.insert(item);
    item->setText(0, info->Content);
    // The due-time text is measured from the manager's Now at this moment.
    item->setText(1, TReminderDueTimeText::Get(info->DueTime, info->WholeDayFlag, TReminderManager::Now()));
    item->setIcon(0, EventTaskIcon(info->EventTaskType));
    item->Info = std::move(info);
    if (resort) {
        if (FInProcessingReminding > 0)
            FNeedReSort = true;
        else
            SortList();
    }
    return item;
}

void TReminderForm::RemoveItem(QTreeWidgetItem *AItem)
{
    // Dropped from the batch set and the pending selection before deletion, so EndProcessReminding
    // never touches a deleted row.
    FProcessedListItems.remove(AItem);
    if (FToBeSelectedItem == AItem)
        FToBeSelectedItem = nullptr;
    delete AItem;
}

void TReminderForm::SortList()
{
    // The column argument does not matter to the row comparison, which always orders by due time
    // first.
    lvDueList->sortItems(0, Qt::AscendingOrder);
}

void TReminderForm::AutoSizeColumns()
{
    // The subject column stretches; the due-time column fits its texts.
    lvDueList->resizeColumnToContents(1);
}

void TReminderForm::SelectItem(QTreeWidgetItem *AItem)
{
    // Current item first, then explicit selection, so the row is both focused and selected, then
    // scrolled into view.
    lvDueList->setCurrentItem(AItem);
    AItem->setSelected(true);
    lvDueList->scrollToItem(AItem);
}

bool TReminderForm::ItemSortsBefore(QTreeWidgetItem *AItem, QTreeWidgetItem *AOther) const
{
    // A null other means no candidate yet, so any row wins; AddReminding uses this to keep the
    // earliest new row of a batch.
    return !AOther || *AItem < *AOther;
}

QList<QTreeWidgetItem *> TReminderForm::SelectedItems() const
{
    // Rows come in list order, which is the sorted order, not the order they were selected in.
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < lvDueList->topLevelItemCount(); ++i)
        if (lvDueList->topLevelItem(i)->isSelected())
            items.append(lvDueList->topLevelItem(i));
    return items;
}

// --- IReminderManagerListener ------------------------------------------------------

void TReminderForm::BeginProcessReminding()
{
    // Batches nest through this counter; only the outermost Begin clears the set of seen rows, and
    // repaints stay off until the outermost End.
    ++FInProcessingReminding;
    FToBeSelectedItem = nullptr;
    FToBePlayedSounds.clear();
    FDetermineIfShow = false;
    FDetermineIfHide = false;
    FNeedReSort = false;
    lvDueList->setUpdatesEnabled(false);
    if (FInProcessingReminding == 1)
        FProcessedListItems.clear();
}

void TReminderForm::EndProcessReminding()
{
    // An End without a matching Begin does nothing; inner Ends only count down.
    if (FInProcessingReminding == 0)
        return;
    if (--FInProcessingReminding > 0)
        return;
    // Any row the batch did not fill counts as a reminder no longer due and is removed; walking
    // backwards keeps the unvisited indices valid while rows are deleted.
    for (int i = lvDueList->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = lvDueList->topLevelItem(i);
        if (!FProcessedListItems.contains(item)) {
            RemoveItem(item);
            FDetermineIfHide = true;
        }
    }
    FProcessedListItems.clear();
    if (FNeedReSort)
        SortList();
    FNeedReSort = false;
    lvDueList->setUpdatesEnabled(true);
    AutoSizeColumns();
    // The earliest new row is selected only when nothing is selected, so the user's selection
    // survives a batch.
    if (lvDueList->selectedItems().isEmpty() && FToBeSelectedItem)
        SelectItem(FToBeSelectedItem);
    FToBeSelectedItem = nullptr;
    UpdateSelectionDetails();
    UpdateActions();
    // Show runs before hide; ShowWindow does nothing for an empty list, and HideWhenEmpty hides
    // only an empty one.
    if (FDetermineIfShow)
        ShowWindow();
    if (FDetermineIfHide)
        HideWhenEmpty();
    FDetermineIfShow = false;
    FDetermineIfHide = false;
    if (isVisible())
        lvDueList->viewport()->update();
    // The list is taken out before playing, so the member is empty again for any batch started
    // while sounds play; duplicates were already skipped in AddReminding.
    const QStringList sounds = std::exchange(FToBePlayedSounds, {});
    for (int i = 0; i < sounds.size(); ++i)
        TkwUtils::PlaySound(sounds[i], i == sounds.size() - 1);
}

void TReminderForm::AddReminding(TReminder *AReminder)
{
    if (!AReminder)
        return;
    // Checked before FillItem, which creates the row for an unknown reminder.
    const bool known = FindItem(AReminder->GetKey()) != nullptr;
    QTreeWidgetItem *item = FillItem(FindItem(AReminder->GetKey()), AReminder);
    const QString sound = ResolveSoundFile(ItemInfo(item)->RemindSoundFile);
    if (FInProcessingReminding > 0) {
        // Only new rows become selection candidates, and an earlier new row keeps its place. Each
        // resolved sound file is queued once per batch.
        if (!known && ItemSortsBefore(item, FToBeSelectedItem))
            FToBeSelectedItem = item;
        FDetermineIfShow = true;
        if (!sound.isEmpty() && !FToBePlayedSounds.contains(sound))
            FToBePlayedSounds.append(sound);
        return;
    }
    // Outside a batch each step happens at once: resize, select if nothing is selected, refresh,
    // show, play.
    AutoSizeColumns();
    if (lvDueList->selectedItems().isEmpty())
        SelectItem(item);
    UpdateSelectionDetails();
    UpdateActions();
    ShowWindow();
    if (!sound.isEmpty())
        TkwUtils::PlaySound(sound, true);
}

void TReminderForm::UpdateReminding(TReminder *AReminder)
{
    if (!AReminder)
        return;
    QTreeWidgetItem *item = FindItem(AReminder->GetKey());
    // Updates touch existing rows only: no new row, no showing, no sound.
    if (!item)
        return;
    FillItem(item, AReminder);
    if (FInProcessingReminding == 0)
        UpdateSelectionDetails();
}

void TReminderForm::RemoveReminding(TReminder *AReminder)
{
    if (!AReminder)
        return;
    QTreeWidgetItem *item = FindItem(AReminder->GetKey());
    if (!item)
        return;
    RemoveItem(item);
    // Inside a batch only the hide check is recorded; details and actions are refreshed at its
    // end.
    if (FInProcessingReminding > 0) {
        FDetermineIfHide = true;
        return;
    }
    UpdateSelectionDetails();
    UpdateActions();
    HideWhenEmpty();
}

void TReminderForm::ClearAllReminding()
{
    // The seen set and pending selection are emptied before clear deletes the rows they point to.
    FProcessedListItems.clear();
    FToBeSelectedItem = nullptr;
    lvDueList->clear();
    if (FInProcessingReminding > 0) {
        FDetermineIfHide = true;
        return;
    }
    UpdateSelectionDetails();
    UpdateActions();
    HideWhenEmpty();
}

// --- the window's state -----------------------------------------------------------

void TReminderForm::UpdateSelectionDetails()
{
    // With one selected row, shows its icon, subject, due time and place. Otherwise shows the
    // summary line with either the no-selection text or the count of selected rows.
    const TVxRSStore &store = *TVxRSStore::Sole();
    const QList<QTreeWidgetItem *> selected = SelectedItems();
    const bool one = selected.size() == 1;
    imgEventTaskType->setVisible(one);
    lblContent->setVisible(one);
    lblEndTime->setVisible(one);
    lblSelectionInfo->setVisible(!one);
    if (!one) {
        lblPlace->setVisible(false);
        lblSelectionInfo->setText(selected.isEmpty() ? store.Reminder_NoSelectReminding()
                                                     : Format(store.Reminder_SelectMultiRemindingFmt(),
                                                              {static_cast<int>(selected.size())}));
        return;
    }
    const TRemindingItemInfo *info = ItemInfo(selected.first());
    imgEventTaskType->setPixmap(EventTaskIcon(info->EventTaskType).pixmap(16, 16));
    // The subject is taken from the row's first column, as FillItem set it.
    lblContent->setText(selected.first()->text(0));
    QString due = TDateUtils::FormatLongDateIncludeDayName(info->DueTime);
    // Whole-day reminders show only the date with its day name; others add the short time.
    if (!info->WholeDayFlag)
        due += QLatin1Char(' ') + TDateUtils::FormatShortTime(info->DueTime);
    lblEndTime->setText(Format(store.Reminder_EndTimeFmt(), {due}));
    lblPlace->setText(Format(store.Reminder_PlaceFmt(), {info->Place}));
    lblPlace->setVisible(!info->Place.isEmpty());
}

void TReminderForm::UpdateActions()
{
    const QList<QTreeWidgetItem *> selected = SelectedItems();
    const bool any = !selected.isEmpty();
    // Mark Complete shows only for a single selected task and, like Delete, only with the right to
    // edit data; Dismiss All needs just a non-empty list.
    const bool canEdit = TUserRights::CanEditData();
    actOpen->setEnabled(any);
    actClearReminding->setEnabled(any);
    actPause->setEnabled(any);
    actClearAllReminding->setEnabled(lvDueList->topLevelItemCount() > 0);
    actMarkAsCompleted->setVisible(selected.size() == 1 && ItemInfo(selected.first())->EventTaskType == eottTask
                                   && canEdit);
    actDelete->setVisible(canEdit);
    actDelete->setEnabled(any);
}

void TReminderForm::ShowWindow()
{
    // Nothing is shown for an empty list; a minimized window is restored, then brought to front
    // and given focus.
    if (lvDueList->topLevelItemCount() == 0)
        return;
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void TReminderForm::HideWhenEmpty()
{
    if (lvDueList->topLevelItemCount() == 0)
        hide();
}

QString TReminderForm::ResolveSoundFile(const QString &AFile)
{
    // An empty name means no sound, with no fallback.
    if (AFile.isEmpty())
        return {};
    // Tried in order: the name as given, its bare file name, the default sound option, then
    // Alarm.wav; the first that resolves to an existing file wins. Example: a missing
    // sounds/ding.wav is retried as ding.wav before the defaults.
    for (const QString &candidate : {AFile, QFileInfo(AFile).fileName(), TOptions::Sole()->GetDefaultRemindSoundFile(),
                                     QStringLiteral("Alarm.wav")}) {
        const QString actual = ExistingActualSoundFile(candidate);
        if (!actual.isEmpty())
            return actual;
    }
    return {};
}

// --- snooze controls, options, language ------------------------------------------

void TReminderForm::FillUnitList()
{
    // The chosen unit is kept across the refill, and signals stay blocked so clearing and
    // refilling do not rebuild the amount list.
    const QVariant current = cbPauseTimeUnit->Value();
    TEventTaskUtils::FillSelectionTimeUnitList(FUnitItems);
    const QSignalBlocker blocker(cbPauseTimeUnit);
    cbPauseTimeUnit->ClearItems();
    for (const TImageComboBoxItem &item : FUnitItems.Items())
        cbPauseTimeUnit->AddItem(item.Description, item.Value.toInt(), item.ImageIndex);
    if (current.isValid())
        cbPauseTimeUnit->SetValue(current);
}

void TReminderForm::PauseTimeUnitChanged()
{
    const QVariant value = cbPauseTimeUnit->Value();
    if (!value.isValid())
        return;
    const auto unit = static_cast<TTimeUnit>(value.toInt());
    TStringList amounts;
    TEventTaskUtils::FillSelectionTimeAmountList(amounts, unit, false);
    cbPauseTimeAmount->clear();
    for (int i = 0; i < amounts.Count(); ++i)
        cbPauseTimeAmount->addItem(amounts.Get(i));
    // The default amount for minutes is the remembered snooze length that actPauseExecute stores;
    // other units use their fixed default.
    const int amount = unit == tuMinute ? TOptions::Sole()->GetReminderSnoozeMinutes()
                                        : TEventTaskUtils::GetDefaultRemindPauseTimeAmount(unit);
    cbPauseTimeAmount->setEditText(QString::number(amount));
}

void TReminderForm::AlwaysOnTopClicked()
{
    TOptions::Sole()->SetRemindersWindowAlwaysOnTop(cbAlwaysOnTop->isChecked());
    ApplyAlwaysOnTop(cbAlwaysOnTop->isChecked());
}

void TReminderForm::ApplyAlwaysOnTop(bool AOnTop)
{
    // Nothing to do when the flag already matches, so the window is not hidden and shown for
    // nothing.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == AOnTop)
        return;
    // Changing the flags of a shown window hides it: show it again.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, AOnTop);
    if (shown)
        show();
}

void TReminderForm::OptionsModified(TOptionsKinds AKinds)
{
    // Only font changes matter here; other option kinds are ignored.
    if (AKinds.Contains(okFont))
        LoadListFont();
}

void TReminderForm::LoadListFont()
{
    TFont font;
    TOptions::Sole()->GetReminderListFont(font);
    lvDueList->setFont(font.ToQFont());
}

void TReminderForm::AppLanguageChanged()
{
    // Texts from the string store and the unit names are rebuilt; the amount list is left as it
    // is.
    UpdateSelectionDetails();
    const QSignalBlocker blocker(cbPauseTimeUnit);
    FillUnitList();
}

void TReminderForm::closeEvent(QCloseEvent *AEvent)
{
    // Closing stops any playing reminder sound before the base class handles the close.
    TkwUtils::StopSound();
    TkwAppWindowBaseForm::closeEvent(AEvent);
}

void TReminderForm::reject()
{
    // Escape and Close hide the window; it lives on for the next reminders.
    TkwUtils::StopSound();
    hide();
}

void TReminderForm::resizeEvent(QResizeEvent *AEvent)
{
    TkwAppWindowBaseForm::resizeEvent(AEvent);
    // Keeps the due-time column fitted after the window changes size.
    AutoSizeColumns();
}

// --- commands -----------------------------------------------------------------------

void TReminderForm::actOpenExecute()
{
    // Only events act here. Each selected event's anniversary contact is looked up, and its
    // contact editor opens when one is found and the editor service exists; tasks and other events
    // are skipped.
    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    for (QTreeWidgetItem *item : SelectedItems()) {
        const TRemindingItemInfo *info = ItemInfo(item);
        if (info->EventTaskType != eottEvent)
            continue;
        const int contactID = TEventGateway::GetContactIDOfAnniversaryEvent(info->InfoID);
        if (contactID != NullID && editors)
            editors->ExecuteForEdit(nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()),
                                    contactID, NullID);
    }
}

void TReminderForm::actClearRemindingExecute()
{
    // Reminder IDs are copied out first, so the dismiss loop holds no row pointers while stored
    // reminders change; rows are taken from the bottom up.
    QList<QTreeWidgetItem *> selected = SelectedItems();
    QList<int> ids;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        ids.append(ItemInfo(*it)->ReminderID);
    for (const int id : ids)
        TReminder::Dismiss(id, TReminderManager::Now());
    actStopSoundExecute();
}

void TReminderForm::actClearAllRemindingExecute()
{
    // Nothing is dismissed unless the user confirms.
    if (!TVxOpPrompts::ConfirmDismissAllReminders(this))
        return;
    QList<int> ids;
    for (int i = lvDueList->topLevelItemCount() - 1; i >= 0; --i)
        ids.append(ItemInfo(lvDueList->topLevelItem(i))->ReminderID);
    for (const int id : ids)
        TReminder::Dismiss(id, TReminderManager::Now());
    actStopSoundExecute();
}

void TReminderForm::actPauseExecute()
{
    bool isNumber = false;
    // A typed amount that is not a whole number counts as 0.
    qint64 amount = cbPauseTimeAmount->currentText().trimmed().toLongLong(&isNumber);
    if (!isNumber)
        amount = 0;
    const QVariant unitValue = cbPauseTimeUnit->Value();
    if (!unitValue.isValid())
        return;
    const auto unit = static_cast<TTimeUnit>(unitValue.toInt());
    const qint64 minutes = TEventTaskUtils::GetDurationMinutes(unit, amount);
    // No unit or a non-positive duration snoozes nothing and leaves the sound playing.
    if (minutes <= 0)
        return;
    // A minute amount is remembered as the default for the next snooze.
    if (unit == tuMinute)
        TOptions::Sole()->SetReminderSnoozeMinutes(static_cast<int>(minutes));
    QList<int> ids;
    const QList<QTreeWidgetItem *> selected = SelectedItems();
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        ids.append(ItemInfo(*it)->ReminderID);
    // TDateTime counts days, so minutes are divided by 1440: 15 minutes adds about 0.0104 days to
    // now.
    const TDateTime remindTime = TReminderManager::Now() + static_cast<double>(minutes) / (24 * 60);
    for (const int id : ids) {
        // Gone meanwhile (another program dismissed it): nothing to snooze.
        if (!TVxDataGateway::ContainsDomainObject(TReminder::ClassType(), id))
            continue;
        std::unique_ptr<TReminder> reminder = TDomainObject::New<TReminder>(id, true);
        // Each reminder is loaded afresh, given the new remind time, and saved.
        reminder->SetRemindTime(remindTime);
        reminder->Save();
    }
    actStopSoundExecute();
}

void TReminderForm::actMarkAsCompletedExecute()
{
    QList<int> tasks;
    const QList<QTreeWidgetItem *> selected = SelectedItems();
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        if (ItemInfo(*it)->EventTaskType == eottTask)
            tasks.append(ItemInfo(*it)->InfoID);
    for (const int id : tasks) {
        // Tasks no longer stored are skipped, as are those the user may not edit.
        if (!TVxDataGateway::ContainsDomainObject(TTask::ClassType(), id))
            continue;
        std::unique_ptr<TTask> task = TDomainObject::New<TTask>(id, true);
        // Shared records remind every user, also one who may not change them.
        if (!TUserRights::CanEditInfoObject(task.get(), true))
            continue;
        task->SetState(tsCompleted);
        task->Save();
    }
    actStopSoundExecute();
}

void TReminderForm::actDeleteExecute()
{
    // Copied by value, so the loop keeps no pointer into rows while records are deleted.
    QList<TRemindingItemInfo> infos;
    const QList<QTreeWidgetItem *> selected = SelectedItems();
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        infos.append(*ItemInfo(*it));
    // The record's open editor asks about its unsaved changes before the
    // record goes (Cancel keeps the record); the record is read again after
    // it, with what the editor saved.
    const auto editorLetsGo = []<class T>(std::unique_ptr<T> &ARecord) {
        const int key = ARecord->GetKey();
        if (!TEditInfoFormRegistry::Sole()->CloseInfosQuery(ARecord->InfoTypeID(), {key}))
            return false;
        ARecord = TDomainObject::New<T>(key, true);
        // The re-read record must still exist and not be flagged deleted for deletion to go on.
        return !ARecord->IsNew() && !ARecord->DeletedFlag();
    };
    for (const TRemindingItemInfo &info : infos) {
        if (info.EventTaskType == eottEvent) {
            if (!TVxDataGateway::ContainsDomainObject(TEvent::ClassType(), info.InfoID))
                continue;
            std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(info.InfoID, true);
            // Recurring events ask whether to delete the whole series or this occurrence, and
            // Cancel skips the event. A whole series goes through the editor check first. One
            // occurrence needs a scheduled time and the edit right; it is removed from the series
            // and saved with no further prompt.
            if (event->GetRecurrencePattern() != rpOnce) {
                TDeleteEventKind kind = dekEventItem;
                if (!TQueryDeleteEventKindForm::Execute(event->GetDisplayName(), kind, this))
                    continue;
                if (kind == dekEvent) {
                    if (editorLetsGo(event))
                        event->Delete();
                } else if (info.ScheduledTime != NullDateTime
                           && TUserRights::CanEditInfoObject(event.get(), true)) {
                    event->DeleteItem(info.ScheduledTime);
                    event->Save();
                }
            } else if (editorLetsGo(event)
                       && TVxOpPrompts::ConfirmDeleteEventInReminder(event->GetDisplayName(), this)) {
                event->Delete();
            }
        } else if (info.EventTaskType == eottTask) {
            if (!TVxDataGateway::ContainsDomainObject(TTask::ClassType(), info.InfoID))
                continue;
            std::unique_ptr<TTask> task = TDomainObject::New<TTask>(info.InfoID, true);
            // Tasks, like single events, pass the editor check and then a confirmation before
            // deletion.
            if (editorLetsGo(task) && TVxOpPrompts::ConfirmDeleteEventInReminder(task->GetDisplayName(), this))
                task->Delete();
        }
    }
    actStopSoundExecute();
}

void TReminderForm::actStopSoundExecute()
{
    // Dismiss, snooze, complete and delete each end here, so the reminder sound stops after them.
    TkwUtils::StopSound();
}

void TReminderForm::actCloseExecute()
{
    // close() runs closeEvent, which also stops the sound.
    close();
}
