// The contact list through a switch of the language from the Language menu:
// the toolbar's box keeps the text the list is located or filtered by, so
// that the box and the list go on telling the same.
#include "tests/tools/ProgramWindowsFixture.h"

#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "foundation/text/StrUtils.h"
#include "platform/grid/GridTableView.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/InfoClassOf.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace LanguageSwitchListTest {

class LanguageSwitchListTest : public ProgramWindowsTest
{
protected:
    // The names the list shows, in its order.
    static QStringList Listed(TInfoViewBaseForm *APage)
    {
        QStringList names;
        TcxGridTableView *view = APage->grdListMainView;
        TcxCustomGridTableItem *name = view->FindItemByName(QStringLiteral("grdListMainViewC_FullName"));
        for (int row = 0; row < view->RecordCount(); ++row)
            names << view->RecordDisplayText(row, name);
        return names;
    }
    void TypeInBox(const QString &AText)
    {
        QComboBox *box = FMainForm->cbiLocateOrFilterText;
        box->clearEditText();
        box->setFocus();
        QTest::keyClicks(box->lineEdit(), AText);
        Settle();
    }
    void Command(const char *AName)
    {
        FMainForm->alMain->ActionByName(QString::fromLatin1(AName))->trigger();
        Settle();
    }
};

// Filter "Bo" leaves Bob alone in the list; a switch to Chinese and back
// keeps "Bo" in the box and Bob alone in the list, and Cancel Filter then
// empties both. A located text stays in the box the same way. (Typing "B"
// makes the box's letter B its chosen item, which the translation of the
// box's letters put back in place of "Bo".)
TEST_F(LanguageSwitchListTest, TheBoxKeepsTheTextTheListIsFilteredOrLocatedByThroughASwitch)
{
    NewContact(QStringLiteral("Ann Baker"));
    NewContact(QStringLiteral("Bob Carter"));
    NewContact(QStringLiteral("Carol Dunn"));
    TMainForm *main = ShownMainForm();
    auto *page = qobject_cast<TInfoViewBaseForm *>(main->GetCurrWorkPage());
    ASSERT_NE(page, nullptr);
    page->SetViewType(gvtTable);
    QComboBox *box = main->cbiLocateOrFilterText;
    const QStringList everyone = {QStringLiteral("Ann Baker"), QStringLiteral("Bob Carter"),
                                  QStringLiteral("Carol Dunn")};
    ASSERT_EQ(Listed(page), everyone);

    Command("actEditInfoFilter");
    TypeInBox(QStringLiteral("Bo"));
    ASSERT_EQ(Listed(page), QStringList{QStringLiteral("Bob Carter")});
    ASSERT_EQ(box->currentText(), QStringLiteral("Bo"));

    struct TSwitch
    {
        const char *LanguageFile;
        QString Placeholder;
        QString FilterCaption;
    };
    const TSwitch switches[] = {
        {"Chinese_Simpl.lng", QStringLiteral("定位"), QStringLiteral("筛选")},
        {"English.lng", QStringLiteral("Locate"), QStringLiteral("Filter")},
    };
    for (const TSwitch &to : switches) {
        SCOPED_TRACE(to.LanguageFile);
        ChooseLanguage(QString::fromLatin1(to.LanguageFile));
        EXPECT_EQ(box->lineEdit()->placeholderText(), to.Placeholder);
        EXPECT_EQ(box->currentText(), QStringLiteral("Bo"));
        EXPECT_EQ(Listed(page), QStringList{QStringLiteral("Bob Carter")});
        EXPECT_TRUE(main->lblStatusText->text().startsWith(QLatin1Char('1')))
            << main->lblStatusText->text().toStdString();
        EXPECT_EQ(TStrUtils::StripHotkey(main->siLocateOrFilter->text()), to.FilterCaption);
    }

    // The text goes on from the box as it stands: one more letter, then
    // Cancel Filter empties the box and lists everyone.
    box->setFocus();
    box->lineEdit()->end(false);
    QTest::keyClicks(box->lineEdit(), QStringLiteral("x"));
    Settle();
    EXPECT_EQ(box->currentText(), QStringLiteral("Box"));
    EXPECT_TRUE(Listed(page).isEmpty());
    Command("actEditInfoCancelFilter");
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_EQ(Listed(page), everyone);

    // Locate: the list keeps everyone, stands on Carol, and the box keeps
    // "Ca" through the switch.
    Command("actEditInfoLocate");
    TypeInBox(QStringLiteral("Ca"));
    ChooseLanguage(QStringLiteral("Chinese_Simpl.lng"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Ca"));
    EXPECT_EQ(Listed(page), everyone);
    const int focused = page->grdListMainView->FocusedRecordIndex();
    ASSERT_GE(focused, 0);
    EXPECT_EQ(Listed(page).value(focused), QStringLiteral("Carol Dunn"));

    // Another page and back shows everyone and an empty box; choosing
    // Filter then filters by the empty box, not by a text gone from it.
    Command("actEditInfoFilter");
    TypeInBox(QStringLiteral("Bo"));
    ASSERT_EQ(Listed(page), QStringList{QStringLiteral("Bob Carter")});
    main->ShowWorkPage(wpkCalendar, NullID);
    Settle();
    main->ShowWorkPage(wpkInfo, InfoClassOf<TContact>()->InfoTypeID());
    Settle();
    ASSERT_EQ(main->GetCurrWorkPage(), page);
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_EQ(Listed(page), everyone);
    Command("actEditInfoLocate");
    Command("actEditInfoFilter");
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_EQ(Listed(page), everyone);
}

} // namespace LanguageSwitchListTest
