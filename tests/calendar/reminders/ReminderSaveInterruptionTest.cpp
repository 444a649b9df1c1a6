#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"
#include "tests/calendar/reminders/RemindersFile.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <csignal>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace ReminderSaveInterruptionTests {

namespace {

// What the file holds of the event: its subject when the event row, its
// flag of changed occurrences, both occurrence rows and the three reminder
// rows all come from the same save; otherwise what differs.
QString OneSaveOf(const QString &AFile, int AEventID)
{
    auto database = TFirebirdTestSupport::Connect(AFile);
    TFIBTransaction transaction(database.get());
    transaction.StartTransaction();
    TFIBQuery query(database.get(), &transaction);
    const auto row = [&](const QString &ASQL) {
        query.SetSQL(ASQL.arg(AEventID));
        query.ExecQuery();
        QStringList values;
        for (int i = 0; !query.Eof() && i < query.FieldCount(); ++i)
            values.append(query.AsString(i));
        query.Close();
        return values;
    };
    const QStringList event = row(QStringLiteral("SELECT C_Subject, C_HasSpecialItem FROM T_Event WHERE C_ID = %1"));
    const QStringList items = row(QStringLiteral(
        "SELECT COUNT(*), MIN(C_Location), MAX(C_Location) FROM T_EventItem WHERE C_EventID = %1"));
    const QStringList reminders = row(QStringLiteral(
        "SELECT COUNT(*), COUNT(DISTINCT C_UserID), MIN(C_Subject), MAX(C_Subject) FROM T_Reminder "
        "WHERE C_InfoTypeID = 2 AND C_InfoID = %1"));
    transaction.Commit();
    if (event.size() != 2 || event.at(1) != QStringLiteral("1"))
        return QStringLiteral("event: ") + event.join(u'|');
    const QString subject = event.at(0);
    if (items != QStringList{QStringLiteral("2"), subject, subject})
        return QStringLiteral("occurrences of %1: %2").arg(subject, items.join(u'|'));
    if (reminders != QStringList{QStringLiteral("3"), QStringLiteral("3"), subject, subject})
        return QStringLiteral("reminders of %1: %2").arg(subject, reminders.join(u'|'));
    return subject;
}

} // namespace

class ReminderSaveInterruptionTest : public RemindersFileTest
{
};

// A program saving a shared event with changed occurrences and a reminder is
// killed at many points; the file always holds the event, its occurrences
// and its reminder rows of one and the same save.
TEST_F(ReminderSaveInterruptionTest, AKilledSaveLeavesOneWholeSave)
{
    const QString file = TFirebirdTestSupport::NewFileName(QStringLiteral("killed-saves"));
    ASSERT_TRUE(QFile::copy(PreparedFile(), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QRandomGenerator random(20261215);
    QSet<QString> subjects;
    for (int round = 0; round < 12; ++round) {
        QProcess child;
        child.setProcessEnvironment(TFirebirdTestSupport::EnvironmentToBeKilledIn());
        child.start(QStringLiteral(QAB_SAVE_REMINDERS_PROGRAM), {file});
        ASSERT_TRUE(child.waitForStarted(30000));
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(1000);
        const QByteArray ready = child.readLine().trimmed();
        ASSERT_TRUE(ready.startsWith("ready ")) << ready.toStdString() << child.readAllStandardError().toStdString();
        const int eventID = ready.mid(6).toInt();
        if (round < 2) {
            // The first two rounds save once at least, however slow the
            // machine, so that two rounds' saves are seen below.
            while (!child.canReadLine() && child.state() == QProcess::Running)
                child.waitForReadyRead(1000);
            ASSERT_EQ(child.readLine().trimmed(), QByteArray("saved")) << child.readAllStandardError().toStdString();
        }
        QThread::msleep(random.bounded(20, 400));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

        const QString subject = OneSaveOf(file, eventID);
        ASSERT_TRUE(subject.startsWith(QStringLiteral("Round "))) << "round " << round << ": " << subject.toStdString();
        subjects.insert(subject);
    }
    // The saves did run between the kills.
    EXPECT_GT(subjects.size(), 1);
    QFile::remove(file);
}

} // namespace ReminderSaveInterruptionTests
