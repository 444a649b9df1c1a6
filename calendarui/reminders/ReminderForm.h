#pragma once

#include "calendar/reminders/ReminderManagerListener.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/options/OptionsKind.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "platform/core/DateTime.h"
#include "ui/forms/KwAppWindowBaseForm.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TcxImageComboBox;
class TRemindingItemInfo;

// The "Reminders" window: the logged-in user's due reminders, earliest
// first. It pops up and plays the reminders' sounds when reminders become
// due and lets the user open, dismiss, snooze, complete or delete the
// reminded records. Made once while the program starts, it listens to the
// reminder scanner for its whole life; closing hides it.
class TReminderForm : public TkwAppWindowBaseForm,
                      public IReminderManagerListener,
                      public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    explicit TReminderForm(QWidget *AOwner = nullptr);
    ~TReminderForm() override;

    // Registers the window's creator with the program's start-up.
    static void Register();

    // The sound file to play for a reminder's sound AFile: that file (a bare
    // name lies in the program's sound folder), else the file of its name in
    // the sound folder, else the default reminder sound, else "Alarm.wav";
    // empty when none of them exists.
    static QString ResolveSoundFile(const QString &AFile);

    // --- IReminderManagerListener ----------------------------------------
    void BeginProcessReminding() override;
    void EndProcessReminding() override;
    void AddReminding(TReminder *AReminder) override;
    void RemoveReminding(TReminder *AReminder) override;
    void UpdateReminding(TReminder *AReminder) override;
    void ClearAllReminding() override;

    // --- IAppLanguageChangedListener ----------------------------------------
    void AppLanguageChanged() override;

    // The reminder of a list item (nullptr for none).
    static TRemindingItemInfo *ItemInfo(QTreeWidgetItem *AItem);
    // The list item of a reminder, nullptr when it is not listed.
    QTreeWidgetItem *FindItem(int AReminderID) const;

    // Commands on the selected reminders.
    void actOpenExecute();
    void actClearRemindingExecute();
    void actClearAllRemindingExecute();
    void actPauseExecute();
    void actMarkAsCompletedExecute();
    void actDeleteExecute();
    void actStopSoundExecute();
    void actCloseExecute();

    QTreeWidget *lvDueList = nullptr;
    QMenu *pmDueList = nullptr;
    QLabel *lblSelectionInfo = nullptr;
    QLabel *imgEventTaskType = nullptr;
    QLabel *lblContent = nullptr;
    QLabel *lblPlace = nullptr;
    QLabel *lblEndTime = nullptr;
    QLabel *lblPausePrompt = nullptr;
    QComboBox *cbPauseTimeAmount = nullptr;
    TcxImageComboBox *cbPauseTimeUnit = nullptr;
    QCheckBox *cbAlwaysOnTop = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnClear = nullptr;
    QPushButton *btnClearAll = nullptr;
    QPushButton *btnPause = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnStopSound = nullptr;

    QAction *actOpen = nullptr;
    QAction *actClearReminding = nullptr;
    QAction *actClearAllReminding = nullptr;
    QAction *actPause = nullptr;
    QAction *actMarkAsCompleted = nullptr;
    QAction *actClose = nullptr;
    QAction *actDelete = nullptr;
    QAction *actStopSound = nullptr;

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void reject() override;

private:
    QAction *MakeAction(const char *AName, const QString &ACaption, void (TReminderForm::*AHandler)());
    QPushButton *MakeButton(const char *AName, QAction *AAction);
    void OptionsModified(TOptionsKinds AKinds);
    void LoadListFont();

    // Fills the item from the reminder (a new item when AItem is nullptr);
    // answers the item.
    QTreeWidgetItem *FillItem(QTreeWidgetItem *AItem, TReminder *AReminder);
    void RemoveItem(QTreeWidgetItem *AItem);
    void SortList();
    void AutoSizeColumns();
    void SelectItem(QTreeWidgetItem *AItem);
    bool ItemSortsBefore(QTreeWidgetItem *AItem, QTreeWidgetItem *AOther) const;
    QList<QTreeWidgetItem *> SelectedItems() const;

    void UpdateSelectionDetails();
    void UpdateActions();
    void ShowWindow();
    void HideWhenEmpty();
    void QueueSound(const QString &AFile);

    void FillUnitList();
    void PauseTimeUnitChanged();
    void AlwaysOnTopClicked();
    void ApplyAlwaysOnTop(bool AOnTop);

    int FInProcessingReminding = 0;
    QTreeWidgetItem *FToBeSelectedItem = nullptr;
    QStringList FToBePlayedSounds;
    QSet<QTreeWidgetItem *> FProcessedListItems;
    bool FDetermineIfShow = false;
    bool FDetermineIfHide = false;
    bool FNeedReSort = false;
    TImageComboBoxProperties FUnitItems;
};
