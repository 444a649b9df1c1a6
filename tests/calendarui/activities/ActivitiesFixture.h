#pragma once

// The test data file with the list pages the activities page copies its
// layouts from, the record editors, small stand-in editors for events and
// tasks that keep what they were opened with, and helpers that store linked
// records as another window would.
#include "tests/ui/data/RecordsFileFixture.h"

#include "calendar/CalendarLayer.h"
#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "calendarui/activities/ContactActionsFrame.h"
#include "calendarui/diary/DiaryViewForm.h"
#include "calendarui/eventeditors/QueryEventKindForm.h"
#include "calendarui/eventlist/EventViewController.h"
#include "calendarui/eventlist/EventViewForm.h"
#include "datafile/services/VxTimer.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/EditorsLayer.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "platform/core/NullValues.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObjectLists.h"
#include "records/notes/Note.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/tasks/TaskViewDataSet.h"
#include "shell/tasks/TaskViewEventHandler.h"
#include "shell/tasks/TaskViewForm.h"
#include "tests/calendarui/QuestionScript.h"
#include "tests/support/TestText.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <deque>
#include <ostream>
#include <functional>
#include <memory>

// Readable failures: strings as their text.
inline void PrintTo(const QString &AText, std::ostream *AStream)
{
    *AStream << '"' << AText.toStdString() << '"';
}

namespace ActivitiesFixture {

// What the stand-in editors were opened with, "<class> <key> <extra data>"
// ("new" for a new record), in order.
inline QStringList &OpenedEditors()
{
    // A function-local static keeps one list across all tests. SetUp clears it, so each test sees
    // only its own openings.
    static QStringList opened;
    return opened;
}

// An editor for the record class C that shows nothing: it keeps what it was
// opened with and can save its record.
template <class C>
class TStandInEditForm : public TEditInfoBaseForm
{
public:
    // A blank widget takes the place of the editor's content, so the form can be opened and saved
    // without any fields.
    explicit TStandInEditForm(QWidget *AOwner) : TEditInfoBaseForm(AOwner) { SetEditorWidget(new QWidget(this)); }

    static const TInfoObjectClass &InfoClass() { return *InfoClassOf<C>(); }
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }

protected:
    void LoadInfo(int AFolderID, int AInfoID, const TInitNewInfoObjectProc &AInit, const QVariant &AExtData) override
    {
        TEditInfoBaseForm::LoadInfo(AFolderID, AInfoID, AInit, AExtData);
        // Extra data is written with six decimals, e.g. 0.5 becomes "0.500000", or "-" when there
        // is none. The resulting entry reads "<class name> new -" for a new record opened without
        // extra data.
        const QString extra = AExtData.isValid() ? QString::number(AExtData.toDouble(), 'f', 6) : QStringLiteral("-");
        OpenedEditors().append(QStringLiteral("%1 %2 %3")
                                   .arg(InfoClass().ClassName(),
                                        AInfoID == NullID ? QStringLiteral("new") : QString::number(AInfoID), extra));
    }
};

using TStandInEventForm = TStandInEditForm<TEvent>;
using TStandInTaskForm = TStandInEditForm<TTask>;

class ActivitiesFileTest : public RecordsFileTest
{
protected:
    // The calendar layer is registered before the base suite setup and the editors layer after it.
    // TearDownTestSuite undoes these in reverse order.
    static void SetUpTestSuite()
    {
        RegisterCalendarLayer();
        RecordsFileTest::SetUpTestSuite();
        RegisterEditorsLayer();
        TEventViewForm::Register();
        TEventViewController::Register();
        TContactViewForm::Register();
        TTaskViewForm::Register();
        TDiaryViewForm::Register();
        TContactActionsFrame::Register();
    }
    static void TearDownTestSuite()
    {
        TContactActionsFrame::UnRegister();
        TEventViewController::UnRegister();
        UnregisterEditorsLayer();
        RecordsFileTest::TearDownTestSuite();
        UnregisterCalendarLayer();
    }

    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // Each test starts with no contacts, events, tasks, diaries, notes or saved view settings.
        // The linking tables are emptied before the tables they link.
        for (const char *table : {"T_ContactEvent", "T_Reminder", "T_EventItem", "T_Event", "T_Task", "T_Diary", "T_StickyNote", "T_InfoContact", "T_Contact",
                                  "T_ViewSetting"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        TEditInfoBaseForm::RegisterEditInfoForm<TStandInEventForm>();
        TEditInfoBaseForm::RegisterEditInfoForm<TStandInTaskForm>();
        // Confirmations a person turned off in an earlier test are asked again, so a
        // TQuestionScript sees every question.
        TOptions::Sole()->RecoverAllActionConfirmation();
        OpenedEditors().clear();
        SetTasksAsTree(true);
        // With the clock fixed at noon, "today" and the list ranges are the same on every run.
        SetNow(TDateTimeConv::EncodeDate(2026, 3, 16) + 0.5);
    }
    void TearDown() override
    {
        // The frame is a child of the host, because the layout reparents it. Freeing the host
        // first would delete the frame, and FFrame would then delete it a second time.
        FFrame.reset();
        FHost.reset();
        if (TEditInfoFormRegistry *registry = TEditInfoFormRegistry::Sole(false))
            registry->CloseAll();
        // Editors closed above may still be waiting for deferred deletion. They must be gone
        // before their form classes are unregistered.
        Settle();
        TEditInfoBaseForm::UnRegisterEditInfoForm(TStandInEventForm::InfoClass());
        TEditInfoBaseForm::UnRegisterEditInfoForm(TStandInTaskForm::InfoClass());
        TVxTimer::SetClock({});
        RecordsFileTest::TearDown();
    }

    static void Settle()
    {
        QCoreApplication::processEvents();
        // processEvents does not run deferred deletes when no event loop is running, so they are
        // sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void SetNow(TDateTime ANow)
    {
        // Every clock read returns the same moment until TearDown clears the clock.
        TVxTimer::SetClock([ANow] { return ANow; });
    }

    static void SetTasksAsTree(bool ATree)
    {
        TFileOptions *options = TFileOptions::Sole(false);
        // Without file options, or before their row exists, the view type is left as it is.
        if (options && options->HasRow())
            options->GeneralFileOptionsObj()->SetContactActionsTaskGridViewType(ATree ? gvtTree : gvtTable);
    }

public:
    // --- records, stored as another window stores them

    static int NewContact(const QString &AName)
    {
        auto contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        contact->Save();
        // The key is valid only after Save, which is why it is read afterwards.
        return contact->GetKey();
    }

    static void Link(TInfoObject &AInfo, int AContactID)
    {
        // NullID adds no link, so the helpers can also create records that belong to no contact.
        if (AContactID != NullID)
            AInfo.Contacts().Add(AContactID, TContact::ClassType().GetDomainObjectDisplayName(AContactID));
    }

    static int NewLinkedNote(const QString &ATitle, int AContactID)
    {
        auto note = TDomainObject::New<TNote>();
        note->SetTitle(ATitle);
        Link(*note, AContactID);
        note->Save();
        return note->GetKey();
    }

    static int NewLinkedDiary(const QString &ATitle, int AContactID)
    {
        auto diary = TDomainObject::New<TDiary>();
        diary->SetDate(TDateTimeConv::EncodeDate(2026, 3, 1));
        diary->SetTitle(ATitle);
        diary->SetContentBrief(ATitle);
        Link(*diary, AContactID);
        diary->Save();
        return diary->GetKey();
    }

    static int NewLinkedTask(const QString &ASubject, int AContactID, int AParentID = NullID)
    {
        auto task = TDomainObject::New<TTask>();
        task->SetContent(ASubject);
        task->SetParentID(AParentID);
        task->SetCalendarID(1);
        task->SetRemindType(rtNoRemind);
        task->SetRecurrencePattern(rpOnce);
        task->SetWorkdays(TDaysOfWeek::MondayToFriday());
        task->SetFirstDayOfWeek(1);
        task->SetWholeDayFlag(false);
        // These fields are set to 0 because the other setters leave them unset, and the task lists
        // read them.
        for (const char *name : {"C_EndTimeIsNull", "C_State", "C_CompletedFlag", "C_CompletionPercent",
                                 "C_RecurrenceOnCompletionTime"})
            task->FieldByName(QString::fromLatin1(name))->SetAsInteger(0);
        Link(*task, AContactID);
        task->Save();
        return task->GetKey();
    }

    // A one-off event (or, with APattern, a recurring one without end),
    // 09:00 to 10:00 on the day.
    static int NewLinkedEvent(const QString &ASubject, int AContactID, TDateTime ADay,
                              TRecurrencePattern APattern = rpOnce,
                              const std::function<void(TEvent &)> &ASetUp = nullptr)
    {
        auto event = TDomainObject::New<TEvent>();
        event->SetContent(ASubject);
        // 9/24 of a day is 09:00 and 10/24 is 10:00, on the day's serial date.
        event->SetStartTime(ADay + 9.0 / 24);
        event->SetEndTime(ADay + 10.0 / 24);
        event->SetRemindType(rtNoRemind);
        event->SetCalendarID(1);
        event->SetRecurrencePattern(APattern);
        if (APattern != rpOnce) {
            event->SetRecurrenceFrequency(1);
            event->SetRecurrenceStartDate(ADay);
            event->SetRecurrenceRangeType(rrtNoEndDate);
            if (APattern == rpWeekly)
                // Day 0 (30 December 1899) was a Saturday.
                event->SetWeeklyPattern(TDaysOfWeek{(static_cast<int>(ADay) + 5) % 7 + 1});
        }
        Link(*event, AContactID);
        // ASetUp runs after the defaults and the link but before Save, so it can override any of
        // them.
        if (ASetUp)
            ASetUp(*event);
        event->Save();
        return event->GetKey();
    }

protected:
    // --- the page

    // The frame for the contact, on a shown host window.
    TContactActionsFrame *ShowFrame(int AContactID)
    {
        // The old frame goes before the old host is replaced, for the same parent reason as in
        // TearDown.
        FFrame.reset();
        FHost = std::make_unique<QWidget>();
        auto *box = new QVBoxLayout(FHost.get());
        FFrame.reset(CreateForm<TContactActionsFrame>(FHost.get(), AContactID, FHost.get()));
        box->addWidget(FFrame.get());
        // The fixed size makes every test lay the page out the same way.
        FHost->resize(760, 420);
        FHost->show();
        // Settling lets the show and the first loads finish before the test looks at the page.
        Settle();
        return FFrame.get();
    }

    // The rows' values of a field in the list of a chooser value.
    QStringList Listed(int AValue, const QString &AField) const
    {
        QStringList texts;
        TInfoViewDataSet *list = FFrame->InfoViewDataSet(AValue);
        // A value without a list gives an empty result rather than a failure.
        if (!list)
            return texts;
        TDataSet *rows = list->DataSet();
        const int index = rows->FieldByName(AField)->Index();
        for (int i = 0; i < rows->RecordCount(); ++i)
            texts.append(rows->RowText(i, index));
        // Sorting makes the comparison independent of the order the list shows its rows in.
        texts.sort();
        return texts;
    }

    std::unique_ptr<QWidget> FHost;
    std::unique_ptr<TContactActionsFrame> FFrame;
};

} // namespace ActivitiesFixture
