/*
 * Checks the attachment popup, where TAttachmentMenuManager refills its menus on each aboutToShow
 * from the attachments of the record a getter returns. A triggered item then opens its file
 * through QDesktopServices. TOpenCatcher takes over the "file" URL scheme so opens are recorded,
 * not performed. TProgramQuestion replaces the shell's open-program question so the test decides
 * whether a program may run. Both install themselves in their constructor and remove or restore in
 * their destructor, so each must be alive while the triggers it observes run.
 */
#include "calendarui/calendarmenus/AttachmentMenuManager.h"
#include "calendarui/calendarmenus/AttachmentMenuManagerFactory.h"

#include "calendar/events/Event.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "foundation/system/ShellUtils.h"
#include "tests/calendar/events/EventItemsFile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace AttachmentMenuTests {

// Catches the files the desktop would open.
class TOpenCatcher : public QObject
{
    Q_OBJECT

public:
    // QDesktopServices calls the slot by its name, so Open must stay a slot taking a QUrl.
    TOpenCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~TOpenCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList Files;

public Q_SLOTS:
    // toLocalFile turns the URL back into the path MakeFile returned, so the paths compare equal.
    void Open(const QUrl &AUrl) { Files << AUrl.toLocalFile(); }
};

// Answers the question before a program opens, keeping the files asked for.
class TProgramQuestion
{
public:
    TProgramQuestion()
    {
        // The previous question is kept in FSaved and put back by the destructor. The lambda
        // captures this, and Answer is false by default, so programs are refused until a test sets
        // it.
        FSaved = TShellUtils::SetOpenProgramQuestion([this](const QString &AFile) {
            Asked << AFile;
            return Answer;
        });
    }
    ~TProgramQuestion() { TShellUtils::SetOpenProgramQuestion(FSaved); }
    QStringList Asked;
    bool Answer = false;

private:
    TShellUtils::TOpenProgramQuestion FSaved;
};

class AttachmentMenuTest : public EventItemsFileTest
{
protected:
    void SetUp() override
    {
        EventItemsFileTest::SetUp();
        // FFolder is created with the fixture. isValid is false if the temporary directory could
        // not be made.
        ASSERT_TRUE(FFolder.isValid());
    }

    // Writes "data\n" to the file. With AExecutable it adds the owner's execute bit, which is what
    // makes the file count as a program here. EXPECT rather than ASSERT lets the caller go on with
    // the path.
    QString MakeFile(const QString &AName, bool AExecutable = false)
    {
        const QString path = FFolder.filePath(AName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("data\n");
        file.close();
        if (AExecutable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    // A new event linked to the files.
    static std::unique_ptr<TEvent> EventWithLinks(const QStringList &AFiles)
    {
        std::unique_ptr<TEvent> event = NewDailyEvent();
        // The links are gathered in a TkwAttachmentListEx and stored on the event as the single
        // string GetAsString builds.
        TkwAttachmentListEx list;
        for (const QString &file : AFiles)
            list.AddLink(file);
        event->SetAttachments(list.GetAsString());
        return event;
    }

    static QStringList Captions(const QMenu &AMenu)
    {
        QStringList captions;
        for (QAction *item : AMenu.actions())
            captions << item->text();
        return captions;
    }

    QTemporaryDir FFolder;
};

// The caption is the text after the last "/", "\" or ":": Linux and Windows
// paths alike.
TEST(AttachmentCaptionTest, TheFileNameAfterTheLastSeparator)
{
    const struct
    {
        const char *Line;
        const char *Caption;
    } cases[] = {
        {"/home/ann/Documents/Minutes.odt", "Minutes.odt"},
        {"C:\\Users\\Ann\\Plan 2024.xlsx", "Plan 2024.xlsx"},
        {"D:report.txt", "report.txt"},
        {"\\\\server\\share\\notes.txt", "notes.txt"},
        {"/home/ann/a\\b.txt", "b.txt"},
        {"/home/ann/time 10:30.txt", "30.txt"},
        {"Minutes.odt", "Minutes.odt"},
        {"/home/ann/", ""},
        {"", ""},
    };
    for (const auto &test : cases)
        EXPECT_EQ(TAttachmentMenuManager::AttachmentCaption(QString::fromUtf8(test.Line)),
                  QString::fromUtf8(test.Caption))
            << test.Line;
}

TEST_F(AttachmentMenuTest, ThePopupListsTheRecordsAttachmentsAndAClickOpensOne)
{
    const QString minutes = MakeFile(QStringLiteral("Minutes.odt"));
    const QString photo = MakeFile(QStringLiteral("photo.png"));
    auto event = EventWithLinks({minutes, photo});
    TInfoObject *current = event.get();
    QMenu menu;
    // The "stale" item is there to show that a popup clears whatever the menu held before.
    menu.addAction(QStringLiteral("stale"));
    TAttachmentMenuManagerFactory factory;
    std::unique_ptr<IAttachmentMenuManager> manager = factory.Create(&menu, [&current] { return current; });

    emit menu.aboutToShow();
    EXPECT_EQ(Captions(menu), (QStringList{QStringLiteral("Minutes.odt"), QStringLiteral("photo.png")}));
    // Each item's data is its attachment's index in the list, so the second item carries 1. Items
    // have no icon.
    EXPECT_EQ(menu.actions().at(1)->data().toInt(), 1);
    EXPECT_TRUE(menu.actions().at(1)->icon().isNull());

    TOpenCatcher opened;
    TProgramQuestion question;
    menu.actions().at(1)->trigger();
    EXPECT_EQ(opened.Files, QStringList{photo});
    // A plain document opens without the program question being asked.
    EXPECT_TRUE(question.Asked.isEmpty());

    // Another record, then none: the menu follows at every popup.
    auto other = EventWithLinks({});
    current = other.get();
    emit menu.aboutToShow();
    EXPECT_TRUE(menu.actions().isEmpty());
    current = nullptr;
    emit menu.aboutToShow();
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(AttachmentMenuTest, AProgramOpensOnlyWhenTheUserAgrees)
{
    const QString script = MakeFile(QStringLiteral("run.sh"), true);
    const QString launcher = MakeFile(QStringLiteral("app.desktop"));
    auto event = EventWithLinks({script, launcher});
    QMenu menu;
    // Built directly, with an empty scheduled-time function and a getter for the event.
    TAttachmentMenuManager manager({&menu}, {}, [&event]() -> TInfoObject * { return event.get(); });
    emit menu.aboutToShow();
    ASSERT_EQ(Captions(menu), (QStringList{QStringLiteral("run.sh"), QStringLiteral("app.desktop")}));

    TOpenCatcher opened;
    TProgramQuestion question;
    // Both the executable script and the .desktop launcher are asked about. With Answer false,
    // neither opens.
    menu.actions().at(0)->trigger();
    menu.actions().at(1)->trigger();
    EXPECT_EQ(question.Asked, (QStringList{script, launcher}));
    EXPECT_TRUE(opened.Files.isEmpty());
    question.Answer = true;
    // Once the answer is yes, the same item opens the launcher.
    menu.actions().at(1)->trigger();
    EXPECT_EQ(opened.Files, QStringList{launcher});
}

TEST_F(AttachmentMenuTest, TheManagerLeavesItsMenusEmpty)
{
    const QString minutes = MakeFile(QStringLiteral("Minutes.odt"));
    auto event = EventWithLinks({minutes});
    QMenu first, second;
    auto manager = std::make_unique<TAttachmentMenuManager>(
        QList<QMenu *>{&first, &second}, TGetSelectedEventScheduledTimeFunc(),
        [&event]() -> TInfoObject * { return event.get(); });
    // Only the menu that pops up is filled; the other stays empty.
    emit second.aboutToShow();
    EXPECT_EQ(Captions(second), QStringList{QStringLiteral("Minutes.odt")});
    EXPECT_TRUE(first.actions().isEmpty());
    // Destroying the manager empties its menus and stops it listening to aboutToShow.
    manager.reset();
    EXPECT_TRUE(second.actions().isEmpty());
    emit second.aboutToShow();  // no longer listened to
    EXPECT_TRUE(second.actions().isEmpty());
}

} // namespace AttachmentMenuTests

#include "AttachmentMenuManagerTest.moc"
