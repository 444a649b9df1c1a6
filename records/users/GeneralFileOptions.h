/*
 * Declares the general-settings object, whose stored form comes from its Q_PROPERTY list. Each
 * property is a MEMBER binding to a plain int, bool or QString field, except
 * ShowInCalendarEventLabels, which goes through its reader and setter so the flag array stays in
 * step with the text. Enumerations are kept as int fields and become their kinds only in the typed
 * readers through Ordinal, so a stored number never has to be a valid enumerator. The typed
 * setters write the fields directly. The per-record-type fields are found by name from the
 * record-type word and a suffix, so their names must keep that pattern.
 */
#pragma once

#include "foundation/attachments/ViewStyle.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/core/NullValues.h"
#include "records/users/GeneralFileOptionsTypes.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>

// Only referenced here; the per-type methods take any domain class and decide by its name.
class TDomainClass;

// The logged-in user's general settings of the open data file: the object
// form of C_GeneralFileOptions of his T_FileOptions row, stored as XML text
// (root element "TGeneralFileOptions", one attribute per published
// property, enumerations by their ordinal values). A new object holds the
// defaults. The windows decide what the values do; this class keeps them.
//
// The published properties are the stored values; a few readers below
// answer what the program may use of them (InfoViewMode,
// StartupShowWorkPageKind, StartupShowInfoTypeGUIDString). A stored
// enumeration value outside its kind reads as the default.
class TGeneralFileOptions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int StartupShowWorkPageKind MEMBER FStartupShowWorkPageKind)
    Q_PROPERTY(QString StartupShowInfoTypeGUIDString MEMBER FStartupShowInfoTypeGUIDString)
    Q_PROPERTY(bool AutoCopyAttachFiles MEMBER FAutoCopyAttachFiles)
    Q_PROPERTY(bool AutoCopyAttachFilesBaseOnSize MEMBER FAutoCopyAttachFilesBaseOnSize)
    Q_PROPERTY(int NotAutoCopyAttachFileWhenGreaterThanMB MEMBER FNotAutoCopyAttachFileWhenGreaterThanMB)
    Q_PROPERTY(int AttachmentViewStyle MEMBER FAttachmentViewStyle)
    Q_PROPERTY(QString AttachFilePath MEMBER FAttachFilePath)
    Q_PROPERTY(bool HideOtherUsersPrivateData MEMBER FHideOtherUsersPrivateData)
    Q_PROPERTY(bool HideOtherUsersTasks MEMBER FHideOtherUsersTasks)
    Q_PROPERTY(int InfoViewMode MEMBER FInfoViewMode)
    Q_PROPERTY(bool HidePasswordInView MEMBER FHidePasswordInView)
    Q_PROPERTY(bool HidePasswordInEdit MEMBER FHidePasswordInEdit)
    Q_PROPERTY(bool ContactDefaultPrivate MEMBER FContactDefaultPrivate)
    Q_PROPERTY(int ContactFolderSortKind MEMBER FContactFolderSortKind)
    Q_PROPERTY(bool ContactFolderShowHidden MEMBER FContactFolderShowHidden)
    Q_PROPERTY(int ContactViewLastSelectedFolderID MEMBER FContactViewLastSelectedFolderID)
    Q_PROPERTY(int ContactViewVerticalGridRowHeaderWidth MEMBER FContactViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(bool EventDefaultPrivate MEMBER FEventDefaultPrivate)
    Q_PROPERTY(int EventFolderSortKind MEMBER FEventFolderSortKind)
    Q_PROPERTY(bool EventFolderShowHidden MEMBER FEventFolderShowHidden)
    Q_PROPERTY(int EventViewLastSelectedFolderID MEMBER FEventViewLastSelectedFolderID)
    Q_PROPERTY(int EventViewVerticalGridRowHeaderWidth MEMBER FEventViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(bool TaskDefaultPrivate MEMBER FTaskDefaultPrivate)
    Q_PROPERTY(int TaskFolderSortKind MEMBER FTaskFolderSortKind)
    Q_PROPERTY(bool TaskFolderShowHidden MEMBER FTaskFolderShowHidden)
    Q_PROPERTY(int TaskViewLastSelectedFolderID MEMBER FTaskViewLastSelectedFolderID)
    Q_PROPERTY(int TaskViewVerticalGridRowHeaderWidth MEMBER FTaskViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(bool DiaryDefaultPrivate MEMBER FDiaryDefaultPrivate)
    Q_PROPERTY(int DiaryFolderSortKind MEMBER FDiaryFolderSortKind)
    Q_PROPERTY(bool DiaryFolderShowHidden MEMBER FDiaryFolderShowHidden)
    Q_PROPERTY(int DiaryViewLastSelectedFolderID MEMBER FDiaryViewLastSelectedFolderID)
    Q_PROPERTY(int DiaryViewVerticalGridRowHeaderWidth MEMBER FDiaryViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(bool NoteDefaultPrivate MEMBER FNoteDefaultPrivate)
    Q_PROPERTY(int NoteFolderSortKind MEMBER FNoteFolderSortKind)
    Q_PROPERTY(bool NoteFolderShowHidden MEMBER FNoteFolderShowHidden)
    Q_PROPERTY(int NoteViewLastSelectedFolderID MEMBER FNoteViewLastSelectedFolderID)
    Q_PROPERTY(int NoteViewVerticalGridRowHeaderWidth MEMBER FNoteViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(bool StickyNoteDefaultPrivate MEMBER FStickyNoteDefaultPrivate)
    Q_PROPERTY(int StickyNoteFolderSortKind MEMBER FStickyNoteFolderSortKind)
    Q_PROPERTY(bool StickyNoteFolderShowHidden MEMBER FStickyNoteFolderShowHidden)
    Q_PROPERTY(int StickyNoteViewLastSelectedFolderID MEMBER FStickyNoteViewLastSelectedFolderID)
    Q_PROPERTY(int StickyNoteViewVerticalGridRowHeaderWidth MEMBER FStickyNoteViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(bool PasswordDefaultPrivate MEMBER FPasswordDefaultPrivate)
    Q_PROPERTY(int PasswordFolderSortKind MEMBER FPasswordFolderSortKind)
    Q_PROPERTY(bool PasswordFolderShowHidden MEMBER FPasswordFolderShowHidden)
    Q_PROPERTY(int PasswordViewLastSelectedFolderID MEMBER FPasswordViewLastSelectedFolderID)
    Q_PROPERTY(int PasswordViewVerticalGridRowHeaderWidth MEMBER FPasswordViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(bool SoftRegCodeDefaultPrivate MEMBER FSoftRegCodeDefaultPrivate)
    Q_PROPERTY(int SoftRegCodeFolderSortKind MEMBER FSoftRegCodeFolderSortKind)
    Q_PROPERTY(bool SoftRegCodeFolderShowHidden MEMBER FSoftRegCodeFolderShowHidden)
    Q_PROPERTY(int SoftRegCodeViewLastSelectedFolderID MEMBER FSoftRegCodeViewLastSelectedFolderID)
    Q_PROPERTY(int SoftRegCodeViewVerticalGridRowHeaderWidth MEMBER FSoftRegCodeViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(bool EmailAccountDefaultPrivate MEMBER FEmailAccountDefaultPrivate)
    Q_PROPERTY(int EmailAccountFolderSortKind MEMBER FEmailAccountFolderSortKind)
    Q_PROPERTY(bool EmailAccountFolderShowHidden MEMBER FEmailAccountFolderShowHidden)
    Q_PROPERTY(int EmailAccountViewLastSelectedFolderID MEMBER FEmailAccountViewLastSelectedFolderID)
    Q_PROPERTY(int EmailAccountViewVerticalGridRowHeaderWidth MEMBER FEmailAccountViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(bool FTPAccountDefaultPrivate MEMBER FFTPAccountDefaultPrivate)
    Q_PROPERTY(int FTPAccountFolderSortKind MEMBER FFTPAccountFolderSortKind)
    Q_PROPERTY(bool FTPAccountFolderShowHidden MEMBER FFTPAccountFolderShowHidden)
    Q_PROPERTY(int FTPAccountViewLastSelectedFolderID MEMBER FFTPAccountViewLastSelectedFolderID)
    Q_PROPERTY(int FTPAccountViewVerticalGridRowHeaderWidth MEMBER FFTPAccountViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(bool FavoriteURLDefaultPrivate MEMBER FFavoriteURLDefaultPrivate)
    Q_PROPERTY(int FavoriteURLFolderSortKind MEMBER FFavoriteURLFolderSortKind)
    Q_PROPERTY(bool FavoriteURLFolderShowHidden MEMBER FFavoriteURLFolderShowHidden)
    Q_PROPERTY(int FavoriteURLViewLastSelectedFolderID MEMBER FFavoriteURLViewLastSelectedFolderID)
    Q_PROPERTY(int FavoriteURLViewVerticalGridRowHeaderWidth MEMBER FFavoriteURLViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(int CalendarViewKind MEMBER FCalendarViewKind)
    Q_PROPERTY(bool IncludeTasksInCalendarView MEMBER FIncludeTasksInCalendarView)
    Q_PROPERTY(bool HideCompletedTasksInCalendarView MEMBER FHideCompletedTasksInCalendarView)
    Q_PROPERTY(bool DayViewWorkTimeOnly MEMBER FDayViewWorkTimeOnly)
    Q_PROPERTY(int DayViewTimeScale MEMBER FDayViewTimeScale)
    Q_PROPERTY(bool WeekViewShowAs1Column MEMBER FWeekViewShowAs1Column)
    Q_PROPERTY(bool WeekViewCompressWeekEnd MEMBER FWeekViewCompressWeekEnd)
    Q_PROPERTY(bool MonthViewCompressWeekEnd MEMBER FMonthViewCompressWeekEnd)
    Q_PROPERTY(bool YearViewAllDayEventsOnly MEMBER FYearViewAllDayEventsOnly)
    Q_PROPERTY(bool TimeGridViewWorkTimeOnly MEMBER FTimeGridViewWorkTimeOnly)
    Q_PROPERTY(bool ShowCalendarDateNavigator MEMBER FShowCalendarDateNavigator)
    Q_PROPERTY(int DateNavigatorRowCount MEMBER FDateNavigatorRowCount)
    Q_PROPERTY(int DateNavigatorColCount MEMBER FDateNavigatorColCount)
    Q_PROPERTY(bool ShowCalendarTaskPane MEMBER FShowCalendarTaskPane)
    Q_PROPERTY(int CalendarTaskPaneViewKind MEMBER FCalendarTaskPaneViewKind)
    Q_PROPERTY(bool ShowNoEndTimeTaskInCalendarTaskPane MEMBER FShowNoEndTimeTaskInCalendarTaskPane)
    Q_PROPERTY(bool HideCompletedTaskInCalendarTaskPane MEMBER FHideCompletedTaskInCalendarTaskPane)
    Q_PROPERTY(int CalendarTaskGridViewType MEMBER FCalendarTaskGridViewType)
    Q_PROPERTY(int CalendarTaskPaneLastSelectedRecordID MEMBER FCalendarTaskPaneLastSelectedRecordID)
    Q_PROPERTY(QString ShowInCalendarEventLabels READ ShowInCalendarEventLabels WRITE SetShowInCalendarEventLabels)
    Q_PROPERTY(int ShowDaysInToday MEMBER FShowDaysInToday)
    Q_PROPERTY(bool ShowNoEndTimeTaskInTodayTaskView MEMBER FShowNoEndTimeTaskInTodayTaskView)
    Q_PROPERTY(bool HideCompletedTaskInTodayTaskView MEMBER FHideCompletedTaskInTodayTaskView)
    Q_PROPERTY(int TodayTaskGridViewType MEMBER FTodayTaskGridViewType)
    Q_PROPERTY(bool ShowStartTimeInTodayTaskList MEMBER FShowStartTimeInTodayTaskList)
    Q_PROPERTY(int ContactActionsTaskGridViewType MEMBER FContactActionsTaskGridViewType)
    Q_PROPERTY(int DiaryViewKind MEMBER FDiaryViewKind)
    Q_PROPERTY(int DiaryViewLastSelectedDateRangeKind MEMBER FDiaryViewLastSelectedDateRangeKind)
    Q_PROPERTY(int DiaryViewLastSelectedYear MEMBER FDiaryViewLastSelectedYear)
    Q_PROPERTY(int DiaryViewLastSelectedMonth MEMBER FDiaryViewLastSelectedMonth)

public:
    // The number of event labels the calendar keeps a shown flag for.
    static constexpr int EventLabelCount = 50;
    // The built-in event labels (IDs 1 to 12).
    static constexpr int CalendarEventLabelCount = 12;

    // The defaults, then the stored text when it is not empty; a stored
    // calendar view other than day and month reads as month.
    explicit TGeneralFileOptions(const QString &AGeneralFileOptions = QString());
    ~TGeneralFileOptions() override;

    // The XML text; writing fills the settings from such a text (what it
    // lacks keeps its value), and linked files are copied again
    // (AutoCopyAttachFiles becomes true).
    QString AsString();
    // Loading goes through the serializer's property writes, so a text carrying
    // ShowInCalendarEventLabels reaches SetShowInCalendarEventLabels and rebuilds the flags.
    void SetAsString(const QString &AValue);

    // --- start-up and general -----------------------------------------------
    // A stored Today or calendar page is answered as the record list, whose
    // record type then becomes the program's default one.
    TWorkPageKind StartupShowWorkPageKind();
    // Stores the kind as its int with no check, so the reader may answer differently. For example,
    // wpkToday or wpkCalendar set here reads back as wpkInfo, and reading it then also resets the
    // start-up type GUID.
    void SetStartupShowWorkPageKind(TWorkPageKind AValue) { FStartupShowWorkPageKind = AValue; }
    // For the record-list page: an empty value, or the type of a record
    // class the program does not offer, becomes the default record type's
    // GUID (which is then stored).
    QString StartupShowInfoTypeGUIDString();
    // No check here; the reader checks the GUID against the registry.
    void SetStartupShowInfoTypeGUIDString(const QString &AValue) { FStartupShowInfoTypeGUIDString = AValue; }
    // The stored mode only when the user may edit data and public data and
    // either cannot see other users' data or may edit it; else ivmBrowse.
    TInfoViewMode InfoViewMode() const;
    // The chosen mode is kept even while rights force ivmBrowse, so it comes back once they allow
    // editing. For example, a user who may see but not edit other users' data reads ivmBrowse
    // while ivmEdit stays stored.
    void SetInfoViewMode(TInfoViewMode AValue) { FInfoViewMode = AValue; }
    bool AutoCopyAttachFiles() const { return FAutoCopyAttachFiles; }
    // A false set here lasts only until the next SetAsString, which sets it back to true after
    // reading the text, even a text that stores false.
    void SetAutoCopyAttachFiles(bool AValue) { FAutoCopyAttachFiles = AValue; }
    bool AutoCopyAttachFilesBaseOnSize() const { return FAutoCopyAttachFilesBaseOnSize; }
    // Copying by size is on by default, with the 20 MB limit below.
    void SetAutoCopyAttachFilesBaseOnSize(bool AValue) { FAutoCopyAttachFilesBaseOnSize = AValue; }
    int NotAutoCopyAttachFileWhenGreaterThanMB() const { return FNotAutoCopyAttachFileWhenGreaterThanMB; }
    // No range is enforced, so 0 or a negative number is stored as given.
    void SetNotAutoCopyAttachFileWhenGreaterThanMB(int AValue) { FNotAutoCopyAttachFileWhenGreaterThanMB = AValue; }
    // Any stored value outside 0..vsReport reads as vsIcon, the field's default.
    TViewStyle AttachmentViewStyle() const { return Ordinal<TViewStyle>(FAttachmentViewStyle, vsReport, vsIcon); }
    void SetAttachmentViewStyle(TViewStyle AValue) { FAttachmentViewStyle = AValue; }
    const QString &AttachFilePath() const { return FAttachFilePath; }
    // Empty by default; the path is stored as given, unchecked.
    void SetAttachFilePath(const QString &AValue) { FAttachFilePath = AValue; }
    bool HideOtherUsersPrivateData() const { return FHideOtherUsersPrivateData; }
    // These two flags answer IUserFileSettings through TFileOptions, which reads them from this
    // object.
    void SetHideOtherUsersPrivateData(bool AValue) { FHideOtherUsersPrivateData = AValue; }
    bool HideOtherUsersTasks() const { return FHideOtherUsersTasks; }
    void SetHideOtherUsersTasks(bool AValue) { FHideOtherUsersTasks = AValue; }
    bool HidePasswordInView() const { return FHidePasswordInView; }
    // Both password flags default to true.
    void SetHidePasswordInView(bool AValue) { FHidePasswordInView = AValue; }
    bool HidePasswordInEdit() const { return FHidePasswordInEdit; }
    void SetHidePasswordInEdit(bool AValue) { FHidePasswordInEdit = AValue; }

    // --- per record type ----------------------------------------------------
    // By record class: contact, event, task, diary, note, sticky note,
    // password, software registration code, e-mail account, FTP account and
    // favourite address (a class derived from one answers as that). Any other
    // class answers ifskByName, the null ID, 0, false and false, and the
    // setters ignore it.
    TInfoFolderSortKind GetInfoFolderSortKind(const TDomainClass &AInfoClass) const;
    // Stores the ordinal as an int in the property of the class's record type.
    void SetInfoFolderSortKind(const TDomainClass &AInfoClass, TInfoFolderSortKind AValue);
    // NullID unless a folder ID was stored for the type; a stored ID is returned unchecked.
    int GetInfoViewLastSelectedFolderID(const TDomainClass &AInfoClass) const;
    // Stores the ID as given, NullID included.
    void SetInfoViewLastSelectedFolderID(const TDomainClass &AInfoClass, int AValue);
    // 0 unless a width was stored; no range is enforced.
    int GetInfoViewVerticalGridRowHeaderWidth(const TDomainClass &AInfoClass) const;
    // Stores the width as given.
    void SetInfoViewVerticalGridRowHeaderWidth(const TDomainClass &AInfoClass, int AValue);
    // Whether new records of the type are private (network mode).
    bool GetInfoDefaultPrivate(const TDomainClass &AInfoClass) const;
    void SetInfoDefaultPrivate(const TDomainClass &AInfoClass, bool AValue);
    bool GetInfoFolderShowHidden(const TDomainClass &AInfoClass) const;
    // Writes the type's FolderShowHidden property, which is false by default for every type.
    void SetInfoFolderShowHidden(const TDomainClass &AInfoClass, bool AValue);
    // The record-type word of a class ("Contact" for TContact ...), empty
    // when the class (and every ancestor) is no record type.
    static QString InfoTypePrefix(const TDomainClass &AInfoClass);

    // --- calendar, task pane, Today page, diary ----------------------------------
    TCalendarViewKind CalendarViewKind() const { return Ordinal<TCalendarViewKind>(FCalendarViewKind, cvkTimeGrid, cvkMonth); }
    // Stored values outside 0..cvkTimeGrid read as cvkMonth. The constructor narrows a loaded kind
    // to day or month, but this setter and a later SetAsString may store any kind.
    void SetCalendarViewKind(TCalendarViewKind AValue) { FCalendarViewKind = AValue; }
    bool IncludeTasksInCalendarView() const { return FIncludeTasksInCalendarView; }
    // Tasks are left out of the calendar views by default.
    void SetIncludeTasksInCalendarView(bool AValue) { FIncludeTasksInCalendarView = AValue; }
    bool HideCompletedTasksInCalendarView() const { return FHideCompletedTasksInCalendarView; }
    // Completed tasks are not hidden in the calendar by default.
    void SetHideCompletedTasksInCalendarView(bool AValue) { FHideCompletedTasksInCalendarView = AValue; }
    bool DayViewWorkTimeOnly() const { return FDayViewWorkTimeOnly; }
    // The day view is not limited to work time by default.
    void SetDayViewWorkTimeOnly(bool AValue) { FDayViewWorkTimeOnly = AValue; }
    int DayViewTimeScale() const { return FDayViewTimeScale; }
    // 30 by default and stored unchecked.
    void SetDayViewTimeScale(int AValue) { FDayViewTimeScale = AValue; }
    bool WeekViewShowAs1Column() const { return FWeekViewShowAs1Column; }
    // The week view is not shown as one column by default.
    void SetWeekViewShowAs1Column(bool AValue) { FWeekViewShowAs1Column = AValue; }
    bool WeekViewCompressWeekEnd() const { return FWeekViewCompressWeekEnd; }
    void SetWeekViewCompressWeekEnd(bool AValue) { FWeekViewCompressWeekEnd = AValue; }
    bool MonthViewCompressWeekEnd() const { return FMonthViewCompressWeekEnd; }
    void SetMonthViewCompressWeekEnd(bool AValue) { FMonthViewCompressWeekEnd = AValue; }
    bool YearViewAllDayEventsOnly() const { return FYearViewAllDayEventsOnly; }
    void SetYearViewAllDayEventsOnly(bool AValue) { FYearViewAllDayEventsOnly = AValue; }
    bool TimeGridViewWorkTimeOnly() const { return FTimeGridViewWorkTimeOnly; }
    void SetTimeGridViewWorkTimeOnly(bool AValue) { FTimeGridViewWorkTimeOnly = AValue; }
    bool ShowCalendarDateNavigator() const { return FShowCalendarDateNavigator; }
    void SetShowCalendarDateNavigator(bool AValue) { FShowCalendarDateNavigator = AValue; }
    int DateNavigatorRowCount() const { return FDateNavigatorRowCount; }
    // The navigator grid defaults to 2 rows by 1 column; no bounds are enforced on either count.
    void SetDateNavigatorRowCount(int AValue) { FDateNavigatorRowCount = AValue; }
    int DateNavigatorColCount() const { return FDateNavigatorColCount; }
    void SetDateNavigatorColCount(int AValue) { FDateNavigatorColCount = AValue; }
    bool ShowCalendarTaskPane() const { return FShowCalendarTaskPane; }
    void SetShowCalendarTaskPane(bool AValue) { FShowCalendarTaskPane = AValue; }
    // Values outside 0..ctpvkNoDueDate read as ctpvkTasksOfSelectedDays, which is also the
    // default.
    TCalendarTaskPaneViewKind CalendarTaskPaneViewKind() const { return Ordinal<TCalendarTaskPaneViewKind>(FCalendarTaskPaneViewKind, ctpvkNoDueDate, ctpvkTasksOfSelectedDays); }
    void SetCalendarTaskPaneViewKind(TCalendarTaskPaneViewKind AValue) { FCalendarTaskPaneViewKind = AValue; }
    bool ShowNoEndTimeTaskInCalendarTaskPane() const { return FShowNoEndTimeTaskInCalendarTaskPane; }
    // Tasks without an end time are shown in the task pane by default, and completed ones are not
    // hidden.
    void SetShowNoEndTimeTaskInCalendarTaskPane(bool AValue) { FShowNoEndTimeTaskInCalendarTaskPane = AValue; }
    bool HideCompletedTaskInCalendarTaskPane() const { return FHideCompletedTaskInCalendarTaskPane; }
    void SetHideCompletedTaskInCalendarTaskPane(bool AValue) { FHideCompletedTaskInCalendarTaskPane = AValue; }
    // The maximum and the fallback are both gvtTree, so only 0..gvtTree is accepted and any other
    // value reads as gvtTree. The Today and contact-actions grid readers below do the same.
    TGridViewType CalendarTaskGridViewType() const { return Ordinal<TGridViewType>(FCalendarTaskGridViewType, gvtTree, gvtTree); }
    void SetCalendarTaskGridViewType(TGridViewType AValue) { FCalendarTaskGridViewType = AValue; }
    int CalendarTaskPaneLastSelectedRecordID() const { return FCalendarTaskPaneLastSelectedRecordID; }
    // NullID until a record is stored; the ID is kept unchecked.
    void SetCalendarTaskPaneLastSelectedRecordID(int AValue) { FCalendarTaskPaneLastSelectedRecordID = AValue; }
    int ShowDaysInToday() const { return FShowDaysInToday; }
    // 7 by default and stored unchecked.
    void SetShowDaysInToday(int AValue) { FShowDaysInToday = AValue; }
    bool ShowNoEndTimeTaskInTodayTaskView() const { return FShowNoEndTimeTaskInTodayTaskView; }
    // The Today task view likewise shows tasks without an end time and does not hide completed
    // ones by default.
    void SetShowNoEndTimeTaskInTodayTaskView(bool AValue) { FShowNoEndTimeTaskInTodayTaskView = AValue; }
    bool HideCompletedTaskInTodayTaskView() const { return FHideCompletedTaskInTodayTaskView; }
    void SetHideCompletedTaskInTodayTaskView(bool AValue) { FHideCompletedTaskInTodayTaskView = AValue; }
    TGridViewType TodayTaskGridViewType() const { return Ordinal<TGridViewType>(FTodayTaskGridViewType, gvtTree, gvtTree); }
    void SetTodayTaskGridViewType(TGridViewType AValue) { FTodayTaskGridViewType = AValue; }
    bool ShowStartTimeInTodayTaskList() const { return FShowStartTimeInTodayTaskList; }
    // Start times are not shown in the Today task list by default.
    void SetShowStartTimeInTodayTaskList(bool AValue) { FShowStartTimeInTodayTaskList = AValue; }
    TGridViewType ContactActionsTaskGridViewType() const { return Ordinal<TGridViewType>(FContactActionsTaskGridViewType, gvtTree, gvtTree); }
    void SetContactActionsTaskGridViewType(TGridViewType AValue) { FContactActionsTaskGridViewType = AValue; }
    // Values outside 0..dvkFolderView read as dvkDateView, the default.
    TDiaryViewKind DiaryViewKind() const { return Ordinal<TDiaryViewKind>(FDiaryViewKind, dvkFolderView, dvkDateView); }
    void SetDiaryViewKind(TDiaryViewKind AValue) { FDiaryViewKind = AValue; }
    // Values outside 0..ddrkLast30Days read as ddrkAll, the default.
    TDiaryDateRangeKind DiaryViewLastSelectedDateRangeKind() const { return Ordinal<TDiaryDateRangeKind>(FDiaryViewLastSelectedDateRangeKind, ddrkLast30Days, ddrkAll); }
    void SetDiaryViewLastSelectedDateRangeKind(TDiaryDateRangeKind AValue) { FDiaryViewLastSelectedDateRangeKind = AValue; }
    int DiaryViewLastSelectedYear() const { return FDiaryViewLastSelectedYear; }
    // Year and month both start at 0 and are kept as given.
    void SetDiaryViewLastSelectedYear(int AValue) { FDiaryViewLastSelectedYear = AValue; }
    int DiaryViewLastSelectedMonth() const { return FDiaryViewLastSelectedMonth; }
    void SetDiaryViewLastSelectedMonth(int AValue) { FDiaryViewLastSelectedMonth = AValue; }

    // The shown flags of the event labels 1..50, joined by ",": "0" hidden,
    // "1" shown; empty (every label shown) by default. A text of exactly 50
    // values sets every flag ("0" hides, anything else shows); any other
    // text shows every label. The text itself is kept as given.
    const QString &ShowInCalendarEventLabels() const { return FShowInCalendarEventLabels; }
    void SetShowInCalendarEventLabels(const QString &AValue);
    // AEventLabelID 1..50 (false outside; the setter ignores it). The setter
    // writes the whole text anew.
    bool GetEventLabelShowInCalendar(int AEventLabelID) const;
    void SetEventLabelShowInCalendar(int AEventLabelID, bool AShow);
    // The built-in labels (1..12) that are shown, ascending; writing shows
    // exactly those of 1..12 that are listed.
    QList<int> ShowInCalendarEventLabelIDs() const;
    // Labels among 1..12 that are not listed are hidden; labels 13..50 keep their flags.
    void SetShowInCalendarEventLabelIDs(const QList<int> &AValue);

private:
    // The stored ordinal as the kind; ADefault outside 0..AMax.
    template <typename E>
    static E Ordinal(int AValue, E AMax, E ADefault)
    {
        // For example, Ordinal<TViewStyle>(v, vsReport, vsIcon) gives vsIcon for v = -1 or any v
        // above vsReport, and the kind of that number otherwise. Both bounds are inclusive, so v =
        // vsReport passes.
        return AValue >= 0 && AValue <= AMax ? static_cast<E>(AValue) : ADefault;
    }
    // Answers an invalid QVariant when the class has no record-type word; otherwise it reads the
    // property named by the word plus ASuffix.
    QVariant TypeSetting(const TDomainClass &AInfoClass, const char *ASuffix) const;
    // Does nothing for a class with no record-type word.
    void SetTypeSetting(const TDomainClass &AInfoClass, const char *ASuffix, const QVariant &AValue);

    // Held as an int so any stored number survives a load; the reader maps it.
    int FStartupShowWorkPageKind = wpkInfo;
    // Empty only until the constructor fills in the default type's GUID.
    QString FStartupShowInfoTypeGUIDString;
    // Also set back to true by every SetAsString.
    bool FAutoCopyAttachFiles = true;
    bool FAutoCopyAttachFilesBaseOnSize = true;
    int FNotAutoCopyAttachFileWhenGreaterThanMB = 20;
    int FAttachmentViewStyle = vsIcon;
    QString FAttachFilePath;
    // Other users' private data and tasks are shown by default.
    bool FHideOtherUsersPrivateData = false;
    bool FHideOtherUsersTasks = false;
    // Edit by default, but the reader also needs the user's rights.
    int FInfoViewMode = ivmEdit;
    bool FHidePasswordInView = true;
    bool FHidePasswordInEdit = true;
    // Five fields for each of the eleven record-type words, named word plus suffix so TypeSetting
    // finds them by name. Events, tasks, diaries and sticky notes default to private, and every
    // other type to public.
    bool FContactDefaultPrivate = false;
    // Like every FolderSortKind field, held as an int; GetInfoFolderSortKind maps values outside
    // 0..ifskByOrder to ifskByName.
    int FContactFolderSortKind = ifskByName;
    bool FContactFolderShowHidden = false;
    // NullID: no folder remembered yet.
    int FContactViewLastSelectedFolderID = NullID;
    int FContactViewVerticalGridRowHeaderWidth = 0;
    bool FEventDefaultPrivate = true;
    int FEventFolderSortKind = ifskByName;
    bool FEventFolderShowHidden = false;
    int FEventViewLastSelectedFolderID = NullID;
    int FEventViewVerticalGridRowHeaderWidth = 0;
    bool FTaskDefaultPrivate = true;
    int FTaskFolderSortKind = ifskByName;
    bool FTaskFolderShowHidden = false;
    int FTaskViewLastSelectedFolderID = NullID;
    int FTaskViewVerticalGridRowHeaderWidth = 0;
    bool FDiaryDefaultPrivate = true;
    int FDiaryFolderSortKind = ifskByName;
    bool FDiaryFolderShowHidden = false;
    int FDiaryViewLastSelectedFolderID = NullID;
    int FDiaryViewVerticalGridRowHeaderWidth = 0;
    bool FNoteDefaultPrivate = false;
    int FNoteFolderSortKind = ifskByName;
    bool FNoteFolderShowHidden = false;
    int FNoteViewLastSelectedFolderID = NullID;
    int FNoteViewVerticalGridRowHeaderWidth = 0;
    bool FStickyNoteDefaultPrivate = true;
    int FStickyNoteFolderSortKind = ifskByName;
    bool FStickyNoteFolderShowHidden = false;
    int FStickyNoteViewLastSelectedFolderID = NullID;
    int FStickyNoteViewVerticalGridRowHeaderWidth = 0;
    bool FPasswordDefaultPrivate = false;
    int FPasswordFolderSortKind = ifskByName;
    bool FPasswordFolderShowHidden = false;
    int FPasswordViewLastSelectedFolderID = NullID;
    int FPasswordViewVerticalGridRowHeaderWidth = 0;
    bool FSoftRegCodeDefaultPrivate = false;
    int FSoftRegCodeFolderSortKind = ifskByName;
    bool FSoftRegCodeFolderShowHidden = false;
    int FSoftRegCodeViewLastSelectedFolderID = NullID;
    int FSoftRegCodeViewVerticalGridRowHeaderWidth = 0;
    bool FEmailAccountDefaultPrivate = false;
    int FEmailAccountFolderSortKind = ifskByName;
    bool FEmailAccountFolderShowHidden = false;
    int FEmailAccountViewLastSelectedFolderID = NullID;
    int FEmailAccountViewVerticalGridRowHeaderWidth = 0;
    bool FFTPAccountDefaultPrivate = false;
    int FFTPAccountFolderSortKind = ifskByName;
    bool FFTPAccountFolderShowHidden = false;
    int FFTPAccountViewLastSelectedFolderID = NullID;
    int FFTPAccountViewVerticalGridRowHeaderWidth = 0;
    bool FFavoriteURLDefaultPrivate = false;
    int FFavoriteURLFolderSortKind = ifskByName;
    bool FFavoriteURLFolderShowHidden = false;
    int FFavoriteURLViewLastSelectedFolderID = NullID;
    int FFavoriteURLViewVerticalGridRowHeaderWidth = 0;
    // Month by default; the constructor also maps loaded kinds other than day and month to it.
    int FCalendarViewKind = cvkMonth;
    bool FIncludeTasksInCalendarView = false;
    bool FHideCompletedTasksInCalendarView = false;
    bool FDayViewWorkTimeOnly = false;
    int FDayViewTimeScale = 30;
    // The week and year views and the time grid start unrestricted: one-column, weekend
    // compression, all-day-only and work-time-only are all off.
    bool FWeekViewShowAs1Column = false;
    bool FWeekViewCompressWeekEnd = false;
    // Only the month view compresses the weekend by default.
    bool FMonthViewCompressWeekEnd = true;
    bool FYearViewAllDayEventsOnly = false;
    bool FTimeGridViewWorkTimeOnly = false;
    // The date navigator and the task pane are both shown by default.
    bool FShowCalendarDateNavigator = true;
    int FDateNavigatorRowCount = 2;
    int FDateNavigatorColCount = 1;
    bool FShowCalendarTaskPane = true;
    int FCalendarTaskPaneViewKind = ctpvkTasksOfSelectedDays;
    bool FShowNoEndTimeTaskInCalendarTaskPane = true;
    bool FHideCompletedTaskInCalendarTaskPane = false;
    // All three task grid types start as gvtTree, which is also their readers' fallback.
    int FCalendarTaskGridViewType = gvtTree;
    // NullID: no task pane record remembered yet.
    int FCalendarTaskPaneLastSelectedRecordID = NullID;
    int FShowDaysInToday = 7;
    bool FShowNoEndTimeTaskInTodayTaskView = true;
    bool FHideCompletedTaskInTodayTaskView = false;
    int FTodayTaskGridViewType = gvtTree;
    bool FShowStartTimeInTodayTaskList = false;
    int FContactActionsTaskGridViewType = gvtTree;
    // Date view by default, with the all-dates range.
    int FDiaryViewKind = dvkDateView;
    int FDiaryViewLastSelectedDateRangeKind = ddrkAll;
    int FDiaryViewLastSelectedYear = 0;
    int FDiaryViewLastSelectedMonth = 0;
    // Empty by default, which SetShowInCalendarEventLabels also reads as every label shown.
    QString FShowInCalendarEventLabels;
    // Not a property, so not stored itself. The constructor fills it with true before loading, and
    // it is rebuilt whenever a loaded text carries ShowInCalendarEventLabels. Label ID n is index
    // n - 1.
    std::array<bool, EventLabelCount> FEventLabelShown;
};
