#pragma once

// The test data file with the calendar layer, "now" fixed by each test, and
// helpers for the texts of the filter strips: the connection's date literal
// and the subjects a list shows once a filter is applied.
#include "tests/ui/data/RecordsFileFixture.h"

#include "calendar/CalendarLayer.h"
#include "datafile/services/VxTimer.h"
#include "foundation/options/Options.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/DataSet.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

namespace ViewFilterFileFixture {

inline TDateTime At(int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    return TDateTimeConv::FromQDateTime(QDateTime(QDate(2026, AMonth, ADay), QTime(AHour, AMinute)));
}

// The connection's literal of a day at midnight, as the texts hold it.
inline QString Day(int AMonth, int ADay)
{
    return QStringLiteral("'2026-%1-%2 00:00:00'")
        .arg(AMonth, 2, 10, QLatin1Char('0'))
        .arg(ADay, 2, 10, QLatin1Char('0'));
}

// A click on a radio button or check box where its indicator is (a click
// beside a short caption misses the button, as it does for the user).
inline void ClickButton(QAbstractButton *AButton)
{
    QTest::mouseClick(AButton, Qt::LeftButton, {}, QPoint(6, AButton->height() / 2));
}

// Saves a picture of the widget at the navigator pane's usual width into
// the folder QAB_GRAB_DIR names (when set).
inline void GrabAtPaneWidth(QWidget *AWidget, int AHeight, const QString &AName)
{
    const QString folder = qEnvironmentVariable("QAB_GRAB_DIR");
    if (folder.isEmpty())
        return;
    AWidget->resize(196, AHeight);
    AWidget->grab().save(QDir(folder).filePath(AName + QStringLiteral(".png")));
}

class ViewFilterFileTest : public RecordsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        RegisterCalendarLayer();
        RecordsFileTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        RecordsFileTest::TearDownTestSuite();
        UnregisterCalendarLayer();
    }

    void SetUp() override
    {
        RecordsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        Exec(QStringLiteral("DELETE FROM T_Reminder"));
        Exec(QStringLiteral("DELETE FROM T_Event"));
        Exec(QStringLiteral("DELETE FROM T_Task"));
        // Sunday 15 March 2026, mid-morning; weeks start on Monday.
        SetNow(At(3, 15, 10, 30));
        TOptions::Sole()->SetFirstDayOfWeek(1);
    }
    void TearDown() override
    {
        TVxTimer::SetClock({});
        TOptions::Sole()->SetFirstDayOfWeek(7);
    }

    static void SetNow(TDateTime ANow)
    {
        TVxTimer::SetClock([ANow] { return ANow; });
    }

    // The subjects of the rows a list shows, sorted.
    static QStringList Subjects(TDataSet *ADataSet)
    {
        QStringList subjects = Titles(ADataSet, QStringLiteral("C_Subject"));
        subjects.sort();
        return subjects;
    }
};

} // namespace ViewFilterFileFixture
