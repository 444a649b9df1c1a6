#pragma once

// The calendar page over the test data file with the clock set: a shown
// page of a stored kind with a kind listener registered.
#include "tests/calendarui/eventlist/EventListFixture.h"

#include "calendarui/calendarview/CalendarForm.h"
#include "platform/scheduler/Scheduler.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/CalendarViewListener.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QApplication>

#include <memory>

namespace EventListFixture {

class TKindListener : public ICalendarViewListener
{
public:
    void CalendarViewKindChanged(TCalendarViewKind AViewKind) override { Told << AViewKind; }
    QList<TCalendarViewKind> Told;
};

class CalendarFormTest : public EventListFileTest
{
protected:
    void TearDown() override
    {
        FPage.reset();
        EventListFileTest::TearDown();
    }

    static TGeneralFileOptions *Options() { return TFileOptions::Sole()->GeneralFileOptionsObj(); }

    // A shown page of the stored kind, the listener registered.
    TCalendarForm *NewPage(TCalendarViewKind AStoredKind = cvkMonth)
    {
        Options()->SetCalendarViewKind(AStoredKind);
        FPage.reset(CreateForm<TCalendarForm>(nullptr));
        FPage->AddListener(&FListener);
        FPage->resize(1000, 700);
        FPage->show();
        QApplication::processEvents();
        return FPage.get();
    }

    QString Selection() const
    {
        TcxScheduler *scheduler = FPage->Scheduler();
        return AsQt(scheduler->SelStart()).toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QLatin1String(" - ")
               + AsQt(scheduler->SelFinish()).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    }

    std::unique_ptr<TCalendarForm> FPage;
    TKindListener FListener;
};

} // namespace EventListFixture
