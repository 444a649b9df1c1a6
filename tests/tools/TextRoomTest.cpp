// Texts that have room show whole, in English and in Chinese: the contact
// list's name column takes the width the other columns leave, the captions of
// the details pane and of the editor's All Fields page are not cut, the
// desktop-note editor's Transparency box shows its longest choice, and the
// toolbars of the diary and desktop-note editors need no overflow button, at
// the size the editors open with and at the least size they can be given.
#include "tests/tools/ProgramWindowsFixture.h"

#include "editors/EditContactForm.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/other/EditStickyNoteForm.h"
#include "platform/grid/GridHeaderView.h"
#include "platform/grid/GridTableView.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/notes/Diary.h"
#include "records/notes/StickyNote.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/mainform/MainForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <functional>

namespace TextRoomTest {

// Set in the run of this test program on the wide screen.
constexpr const char *CWideScreenRun = "QAB_TEXT_ROOM_WIDE_SCREEN";

// The captions of a vertical grid's shown rows that do not fit their place.
QStringList CutCaptions(const TcxVerticalGrid &AGrid)
{
    const QTreeWidget *tree = AGrid.Tree();
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    QStringList cut;
    for (int i = 0; i < AGrid.RowCount(); ++i) {
        const TcxCustomRow *row = AGrid.Rows(i);
        if (row->IsCategory() || !row->Visible() || !row->TreeItem())
            continue;
        const int room = tree->visualRect(tree->indexFromItem(row->TreeItem(), 0)).width();
        const int need = QFontMetrics(row->TreeItem()->font(0)).horizontalAdvance(row->Caption()) + 2 * margin;
        if (room < need)
            cut << QStringLiteral("%1 (%2 < %3)").arg(row->Caption()).arg(room).arg(need);
    }
    return cut;
}

// Whether the toolbar had to put buttons into its overflow menu.
bool Overflows(const QWidget *AWindow)
{
    const auto *bar = AWindow->findChild<QToolBar *>(QStringLiteral("tbMain"));
    const auto *more = bar ? bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")) : nullptr;
    return more && more->isVisible();
}

// The room the combo box has for its text, and the widest item's text.
int ComboTextRoom(const QComboBox &ACombo)
{
    QStyleOptionComboBox option;
    option.initFrom(&ACombo);
    if (!ACombo.isVisible())
        option.rect = QRect(QPoint(), ACombo.sizeHint());
    return ACombo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &ACombo).width();
}

int WidestItem(const QComboBox &ACombo)
{
    int widest = 0;
    for (int i = 0; i < ACombo.count(); ++i)
        widest = qMax(widest, ACombo.fontMetrics().horizontalAdvance(ACombo.itemText(i)));
    return widest;
}

class TextRoomTest : public ProgramWindowsTest
{
protected:
    static QWidget *OpenNew(const TDomainClass &AClass)
    {
        QWidget *editor =
            TEditInfoBaseForm::ExecuteForNew(nullptr, static_cast<const TInfoObjectClass &>(AClass), NullID, nullptr);
        Settle();
        return editor;
    }
};

// Everything this test looks at, in the language shown.
void ExpectTextsShowWhole(const std::function<void()> &ASettle, TMainForm &AMain, TEditContactForm &AContact, QWidget &ADiary,
                          TEditStickyNoteForm &ANote)
{
    // The contact list: no empty grid right of the last column.
    auto *page = qobject_cast<TInfoViewBaseForm *>(AMain.GetCurrWorkPage());
    ASSERT_NE(page, nullptr);
    TcxGridTableView *view = page->grdListMainView;
    ASSERT_NE(view->StretchItem(), nullptr);
    int columns = 0;
    for (int i = 0; i < view->Header()->count(); ++i)
        if (!view->Header()->isSectionHidden(i))
            columns += view->Header()->sectionSize(i);
    EXPECT_GE(columns, view->ClientWidth());

    // The details pane under the list and the editor's All Fields page.
    auto *details = qobject_cast<TInfoAllFieldsFrame *>(page->InfoDetailsFrame());
    ASSERT_NE(details, nullptr);
    const QStringList cutDetails = CutCaptions(*details->grdAllFields);
    EXPECT_TRUE(cutDetails.isEmpty()) << "in the details pane: " << cutDetails.join(u'|').toStdString();
    AContact.pcMain->setCurrentWidget(AContact.tsAllFields);
    ASettle();
    auto *allFields = AContact.tsAllFields->findChild<TInfoAllFieldsFrame *>();
    ASSERT_NE(allFields, nullptr);
    const QStringList cutPage = CutCaptions(*allFields->grdAllFields);
    EXPECT_TRUE(cutPage.isEmpty()) << "on the All Fields page: " << cutPage.join(u'|').toStdString();

    // The two toolbars and the desktop-note editor's Transparency box, at the
    // size the editors opened with and at the least a person can give them.
    for (const bool least : {false, true}) {
        SCOPED_TRACE(least ? "at the least size" : "as opened");
        if (least) {
            for (QWidget *window : {&ADiary, static_cast<QWidget *>(&ANote)})
                window->resize(window->minimumSizeHint().expandedTo(window->minimumSize()));
            ASettle();
        }
        EXPECT_FALSE(Overflows(&ADiary)) << "the diary editor's toolbar";
        EXPECT_FALSE(Overflows(&ANote)) << "the desktop note editor's toolbar";
        EXPECT_GE(ComboTextRoom(*ANote.cbTransparency), WidestItem(*ANote.cbTransparency));
    }
}

// Runs in a program of its own on a screen of a common size (the test
// screen is 800 pixels wide), see below.
TEST_F(TextRoomTest, TextsWithRoomShowWholeInEnglishAndInChinese)
{
    if (!qEnvironmentVariableIsSet(CWideScreenRun))
        GTEST_SKIP() << "runs on the wide screen of TextRoomOnAWideScreen";
    auto contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Zoë Müller-Lüdenscheidt"));
    contact->SetCompany(QStringLiteral("Müller-Lüdenscheidt Feinmechanik"));
    contact->Save();
    // Fields whose captions are long: a business address and four phones.
    Exec(QStringLiteral("UPDATE T_Contact SET C_BusinessStreet = 'Hauptstraße 1', C_BusinessCity = 'Lüdenscheid', "
                        "C_BusinessCountry = 'Deutschland', C_BusinessPhone = '0213 1', C_BusinessPhone2 = '0213 2', "
                        "C_BusinessPhone3 = '0213 3', C_BusinessPhone4 = '0213 4' WHERE C_ID = %1")
             .arg(contact->GetKey()));
    TMainForm *main = ShownMainForm();
    auto *editor = qobject_cast<TEditContactForm *>(TEditInfoBaseForm::ExecuteForEdit(
        nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()), contact->GetKey(), NullID));
    ASSERT_NE(editor, nullptr);
    QWidget *diary = OpenNew(TDiary::ClassType());
    auto *note = qobject_cast<TEditStickyNoteForm *>(OpenNew(TStickyNote::ClassType()));
    ASSERT_NE(diary, nullptr);
    ASSERT_NE(note, nullptr);
    Settle();
    {
        SCOPED_TRACE("English");
        ExpectTextsShowWhole(&Settle, *main, *editor, *diary, *note);
    }
    ChooseLanguage(QStringLiteral("Chinese_Simpl.lng"));
    {
        SCOPED_TRACE("Chinese");
        ExpectTextsShowWhole(&Settle, *main, *editor, *diary, *note);
    }
    if (qEnvironmentVariableIsSet("QAB_SAVE_SHOTS")) {
        for (QWidget *window : {static_cast<QWidget *>(main), static_cast<QWidget *>(editor), diary,
                                static_cast<QWidget *>(note)})
            window->grab().save(QDir::temp().filePath(QStringLiteral("text-room-%1.png").arg(window->objectName())));
    }
}

// The test above, in this test program started again on a screen of 1600 by
// 1000 pixels.
TEST(TextRoomOnAWideScreen, TextsWithRoomShowWholeInEnglishAndInChinese)
{
    if (qEnvironmentVariableIsSet(CWideScreenRun))
        GTEST_SKIP() << "this is the run on the wide screen";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("wide-screen.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true, "screens": [{"name": "Wide",
        "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(CWideScreenRun), QStringLiteral("1"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=TextRoomTest.TextsWithRoomShowWholeInEnglishAndInChinese"),
               QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=") + config});
    ASSERT_TRUE(run.waitForStarted(60000));
    ASSERT_TRUE(run.waitForFinished(600000)) << "the run on the wide screen did not end";
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace TextRoomTest
