/*
 * Drives the advanced find panel the way a user would and checks what it hands to a test find
 * page. The panel sits in a host widget next to a default OK button. The fixture builds the host,
 * button and panel, then initialises the panel for the contact class before any test runs. The
 * same test page is passed in both page arguments, along with a preset search text. Each test sets
 * the combo boxes, value boxes and radio buttons, triggers the panel's actions or sends keys, and
 * reads back the page's counters, its last condition, SQL and renderer, or the panel's prompt and
 * state.
 */
#include "tests/tools/ToolsTestSupport.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "tools/AdvancedFindForm.h"
#include "ui/KwCreateForm.h"
#include "ui/dates/KwDateEdit.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace AdvancedFindFormTest {

// The panel is initialised with an info object class, so the contact's class type is downcast to
// one; this is why the text groups offered are the contact groups such as "Name Fields".
const TInfoObjectClass &ContactClass()
{
    return static_cast<const TInfoObjectClass &>(TContact::ClassType());
}

class AdvancedFindFormTest : public ToolsFileTest
{
protected:
    void SetUp() override
    {
        ToolsFileTest::SetUp();
        // The layout, button and panel all end up as children of the host, so resetting the host
        // deletes the panel too.
        Host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(Host.get());
        // The OK button sits outside the panel, which lets tests check that Enter pressed inside
        // the panel never reaches a default button.
        OkButton = new QPushButton(QStringLiteral("OK"), Host.get());
        Panel = CreateForm<TAdvancedFindForm>(Host.get());
        layout->addWidget(Panel);
        layout->addWidget(OkButton);
        // "typed before" plays text already in the search box; the first test expects it as the
        // text box's current text.
        Panel->Initialize(&ContactClass(), &Page, &Page, QStringLiteral("typed before"));
        // The host is shown so that isVisible checks mean something and keys can go to a focused
        // widget.
        Host->resize(760, 220);
        Host->show();
    }
    void TearDown() override
    {
        // The panel goes with its host while the base fixture's data file still exists.
        Host.reset();
        ToolsFileTest::TearDown();
    }

    // Selects the item of that text.
    static void Pick(QComboBox *ABox, const QString &AText)
    {
        // A fatal assertion inside this helper only leaves the helper; the box keeps its selection
        // and the test goes on with the failure recorded.
        const int index = ABox->findText(AText);
        ASSERT_GE(index, 0) << AText.toStdString();
        ABox->setCurrentIndex(index);
    }

    // Sets the group, then the kind, and the value last as edit text, because the value box is an
    // editable combo whose items are the recently used texts.
    void StateText(const QString &AGroup, const QString &AKind, const QString &AText)
    {
        Pick(Panel->cbTextField, AGroup);
        Pick(Panel->cbTextConditionKind, AKind);
        Panel->edtTextConditionValue->setEditText(AText);
    }

    // Records each find (count, condition, SQL, renderer) and each clear; Answer is the record
    // count it reports, and OnFind runs during the find.
    TTestFindPage Page;
    std::unique_ptr<QWidget> Host;
    TAdvancedFindForm *Panel = nullptr;
    QPushButton *OkButton = nullptr;
};

TEST_F(AdvancedFindFormTest, StartsWithTheContactGroupsAndTheDefaultTextAsANewSearch)
{
    EXPECT_EQ(Panel->FindState(), fsNewSearch);
    // Every prompt is the resource text with one leading space.
    EXPECT_EQ(Panel->pnlPrompt->text(), QLatin1Char(' ') + TVxRSStore::Sole()->AdvancedFindPrompt_NewSearch());
    EXPECT_EQ(Panel->cbTextField->itemText(0), QStringLiteral("[Any]"));
    EXPECT_EQ(Panel->cbTextField->itemText(1), QStringLiteral("Name Fields"));
    EXPECT_EQ(Panel->cbTextConditionKind->currentText(), QStringLiteral("Contains"));
    EXPECT_EQ(Panel->cbDateConditionKind->currentText(), QStringLiteral("[Any]"));
    EXPECT_EQ(Panel->edtTextConditionValue->currentText(), QStringLiteral("typed before"));
    EXPECT_TRUE(Panel->rbAndCondition->isChecked());
    EXPECT_TRUE(Panel->edtTextConditionValue->isVisible());
    EXPECT_FALSE(Panel->edtDateConditionValue->isVisible());
    // Initialize alone must not clear the page's results.
    EXPECT_EQ(Page.ClearCount, 0) << "initialising clears no results";
}

// The WHERE text of each kind of search the panel states.
TEST_F(AdvancedFindFormTest, ConditionSQLOfEachKindOfSearch)
{
    // Worked example for the date rows: "Equal to" a day becomes the half-open range from that
    // day's midnight to the next day's midnight; "Earlier than or equal to" becomes strictly less
    // than the next day's midnight, so the whole chosen day counts.
    const TDateTime march1 = TDateTimeConv::EncodeDate(2024, 3, 1);
    // %1 takes the trimmed, upper-cased pattern: " ab " with "Starts with" gives 'AB%', and each
    // of the four name columns is upper-cased and compared with LIKE and a backslash escape.
    const QString name = QStringLiteral("UPPER(C_Title) LIKE '%1' ESCAPE '\\' OR UPPER(C_TitleAbbr) LIKE '%1' ESCAPE "
                                        "'\\' OR UPPER(C_FullName) LIKE '%1' ESCAPE '\\' OR UPPER(C_FullNameAbbr) "
                                        "LIKE '%1' ESCAPE '\\'");
    const QString nameEquals = QStringLiteral("UPPER(C_Title) = 'AB' OR UPPER(C_TitleAbbr) = 'AB' OR "
                                              "UPPER(C_FullName) = 'AB' OR UPPER(C_FullNameAbbr) = 'AB'");
    struct TRow
    {
        const char *Name;
        QString Group;
        QString Kind;
        QString Text;
        QString DateKind;
        TDateTime Date;
        bool Or;
        QString Expected;
    };
    const QList<TRow> rows{
        {"blank text, no date", QStringLiteral("Name Fields"), QStringLiteral("Contains"), QStringLiteral("  \t "),
         QStringLiteral("[Any]"), NullDateTime, false, QString()},
        {"starts with: the abbreviation columns too", QStringLiteral("Name Fields"), QStringLiteral("Starts with"),
         QStringLiteral(" ab "), QStringLiteral("[Any]"), NullDateTime, false,
         QStringLiteral("(%1) OR (C_TitleAbbr LIKE '%;ab%' ESCAPE '\\') OR (C_FullNameAbbr LIKE '%;ab%' ESCAPE '\\')")
             .arg(name.arg(QStringLiteral("AB%")))},
        {"equals: the abbreviation as a whole", QStringLiteral("Name Fields"), QStringLiteral("Equals"),
         QStringLiteral("ab"), QStringLiteral("[Any]"), NullDateTime, false,
         QStringLiteral("(%1) OR (C_TitleAbbr LIKE '%;ab;%' ESCAPE '\\') OR (C_FullNameAbbr LIKE '%;ab;%' ESCAPE "
                        "'\\')")
             .arg(nameEquals)},
        {"wildcards typed match literally", QStringLiteral("Company"), QStringLiteral("Contains"),
         QStringLiteral("5%_a\\b'c"), QStringLiteral("[Any]"), NullDateTime, false,
         QStringLiteral("UPPER(C_Company) LIKE '%5\\%\\_A\\\\B''C%' ESCAPE '\\'")},
        {"only unsearchable columns: no text part", QStringLiteral("Categories"), QStringLiteral("Contains"),
         QStringLiteral("x"), QStringLiteral("[Any]"), NullDateTime, false, QString()},
        {"text or date", QStringLiteral("Company"), QStringLiteral("Equals"), QStringLiteral("Sales"),
         QStringLiteral("Equal to"), march1, true,
         QStringLiteral("(UPPER(C_Company) = 'SALES') OR ((C_CreationTime >= '2024-03-01 00:00:00') AND "
                        "(C_CreationTime < '2024-03-02 00:00:00'))")},
        {"date kind without a date: no date part", QStringLiteral("Company"), QStringLiteral("Equals"),
         QStringLiteral("Sales"), QStringLiteral("Equal to"), NullDateTime, false,
         QStringLiteral("UPPER(C_Company) = 'SALES'")},
        {"date alone, the text kind [Any]", QStringLiteral("Company"), QStringLiteral("[Any]"),
         QStringLiteral("ignored"), QStringLiteral("Earlier than or equal to"), march1, false,
         QStringLiteral("C_CreationTime < '2024-03-02 00:00:00'")},
    };
    // All rows share one panel, so each row sets every widget itself; the date field is always
    // Creation Time, which renders as C_CreationTime.
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.Name);
        StateText(row.Group, row.Kind, row.Text);
        Pick(Panel->cbDateField, QStringLiteral("Creation Time"));
        Pick(Panel->cbDateConditionKind, row.DateKind);
        // The date is nulled explicitly; otherwise the previous row's date would stay in the box.
        if (row.Date == NullDateTime)
            Panel->edtDateConditionValue->SetDateIsNull(true);
        else
            Panel->edtDateConditionValue->SetDate(row.Date);
        (row.Or ? Panel->rbOrCondition : Panel->rbAndCondition)->setChecked(true);
        // An empty expected text means the page's last SQL became empty, even right after a row
        // that produced SQL.
        Panel->actFind->trigger();
        EXPECT_EQ(Page.LastSQL, row.Expected);
    }
}

TEST_F(AdvancedFindFormTest, HandsThePageTheSearchAsEnteredAndItsRenderer)
{
    // The text ends up trimmed to "mail": the spaces and the newline are dropped.
    StateText(QStringLiteral("E-mail Fields"), QStringLiteral("Contains"), QStringLiteral("  mail\n"));
    Panel->rbOrCondition->setChecked(true);
    Panel->actFind->trigger();
    ASSERT_EQ(Page.FindCount, 1);
    EXPECT_EQ(Page.LastCondition.TextFieldNames, QStringList({"C_Email", "C_Email2", "C_Email3", "C_Email4"}));
    EXPECT_EQ(Page.LastCondition.TextConditionKind, txtckContains);
    EXPECT_EQ(Page.LastCondition.TextConditionValue, QStringLiteral("mail"));
    EXPECT_EQ(Page.LastCondition.DateConditionValue, NullDateTime);
    EXPECT_EQ(Page.LastCondition.ConditionCombinationKind, cckOr);
    // The page may render the search again with other columns.
    TFindCondition other = Page.LastCondition;
    other.TextFieldNames = QStringList{QStringLiteral("C_Subject"), QStringLiteral("C_GUID")};
    // The renderer renders any condition. Given C_Subject and C_GUID, only C_Subject appears in
    // the output, and the text pattern is upper-cased and wrapped for Contains.
    ASSERT_TRUE(Page.LastRender);
    EXPECT_EQ(Page.LastRender(other), QStringLiteral("UPPER(C_Subject) LIKE '%MAIL%' ESCAPE '\\'"));
    // The text joins the recently used ones.
    EXPECT_EQ(Panel->edtTextConditionValue->itemText(0), QStringLiteral("mail"));
}

TEST_F(AdvancedFindFormTest, PromptFollowsTheSearchStates)
{
    const TVxRSStore *store = TVxRSStore::Sole();
    QString during;
    // OnFind captures the prompt while the page is searching, so the searching prompt must already
    // be set before the page is called.
    Page.OnFind = [&] { during = Panel->pnlPrompt->text(); };
    Page.Answer = 3;
    Panel->actFind->trigger();
    EXPECT_EQ(during, QLatin1Char(' ') + store->AdvancedFindPrompt_InSearching());
    // The completed prompt embeds the count the page answered, here 3.
    EXPECT_EQ(Panel->pnlPrompt->text(), QStringLiteral(" Search is complete. 3 records were found."));
    Page.Answer = 0;
    // A refresh that finds nothing switches to the not-found prompt.
    Panel->actRefreshResults->trigger();
    EXPECT_EQ(Panel->pnlPrompt->text(), QLatin1Char(' ') + store->AdvancedFindPrompt_SearchCompletedNotFound());

    // New search clears the page's results exactly once, resets the count to 0 and restores the
    // new-search prompt.
    Panel->actNewSearch->trigger();
    EXPECT_EQ(Page.ClearCount, 1);
    EXPECT_EQ(Panel->FindResultRecordCount(), 0);
    EXPECT_EQ(Panel->pnlPrompt->text(), QLatin1Char(' ') + store->AdvancedFindPrompt_NewSearch());
}

// The second find throws through the action's trigger. The panel stays in the completed state,
// keeps the earlier count of 2, and leaves no override cursor on the application's stack.
TEST_F(AdvancedFindFormTest, FailedQueryLeavesTheCompletedPromptWithThePreviousCount)
{
    Page.Answer = 2;
    Panel->actFind->trigger();
    Page.OnFind = [] { throw Exception(QStringLiteral("Column unknown")); };
    EXPECT_THROW(Panel->actFind->trigger(), Exception);
    EXPECT_EQ(Panel->FindState(), fsSearchCompleted);
    EXPECT_EQ(Panel->pnlPrompt->text(), QStringLiteral(" Search is complete. 2 records were found."));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AdvancedFindFormTest, EnterInTheTextBoxSearchesAndGoesNoFurther)
{
    // Marking OK as default means a stray Enter would click it; okClicks proves that Enter stops
    // inside the panel.
    OkButton->setDefault(true);
    int okClicks = 0;
    QObject::connect(OkButton, &QPushButton::clicked, [&] { ++okClicks; });
    StateText(QStringLiteral("Name Fields"), QStringLiteral("Contains"), QStringLiteral("berg"));
    // The keys go where a person's go: to the widget holding the focus.
    Host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Host.get()));
    Panel->edtTextConditionValue->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Page.FindCount, 1);
    EXPECT_EQ(okClicks, 0);
    EXPECT_TRUE(Panel->isVisible());
    // Keypad Enter arrives as Key_Enter with the keypad modifier and must search just as Return
    // does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Page.FindCount, 2);
    // Esc must leave the panel visible.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(Panel->isVisible()) << "Esc does not close the embedded panel";
}

// Enter in the date box reads the typed date and searches with it, as Enter
// in the text box does; the key reaches no default button around the panel.
TEST_F(AdvancedFindFormTest, EnterInTheDateBoxSearchesWithTheTypedDate)
{
    OkButton->setDefault(true);
    int okClicks = 0;
    QObject::connect(OkButton, &QPushButton::clicked, [&] { ++okClicks; });
    Pick(Panel->cbDateField, QStringLiteral("Creation Time"));
    Pick(Panel->cbDateConditionKind, QStringLiteral("Later than"));
    // The date edit's inner spin box is the widget that actually receives the typed keys.
    auto *dateBox = Panel->edtDateConditionValue->findChild<QAbstractSpinBox *>();
    ASSERT_NE(dateBox, nullptr);
    // The text the box shows for 2 May 2024, typed over an emptied box.
    const TDateTime may2 = TDateTimeConv::EncodeDate(2024, 5, 2);
    // Setting the date and reading the box's text gives the exact text the box displays in the
    // current locale. Nulling the box afterwards leaves the typed keys as the only source of the
    // date.
    Panel->edtDateConditionValue->SetDate(may2);
    const QString typed = dateBox->text();
    Panel->edtDateConditionValue->SetDateIsNull(true);

    Host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Host.get()));
    dateBox->setFocus();
    // This fails early if focus went elsewhere, because the key clicks would then miss the date
    // box.
    ASSERT_EQ(QApplication::focusWidget(), dateBox);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(Page.FindCount, 1);
    EXPECT_EQ(Page.LastCondition.DateConditionKind, dtckLaterThan);
    EXPECT_EQ(Page.LastCondition.DateConditionValue, may2) << typed.toStdString();
    EXPECT_EQ(okClicks, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Page.FindCount, 2);
    EXPECT_EQ(okClicks, 0);
}

// Text kind "[Any]" hides the text value box, and a real date kind shows the date box. Clearing
// resets the group to index 0, the kind to Contains, the text to empty, the date kind to "[Any]"
// and the date to null, but keeps Or.
TEST_F(AdvancedFindFormTest, ValueBoxesShowOnlyForARealKindAndClearResetsTheConditions)
{
    Pick(Panel->cbTextConditionKind, QStringLiteral("[Any]"));
    EXPECT_FALSE(Panel->edtTextConditionValue->isVisible());
    Pick(Panel->cbDateConditionKind, QStringLiteral("Later than"));
    EXPECT_TRUE(Panel->edtDateConditionValue->isVisible());
    Pick(Panel->cbTextField, QStringLiteral("Phone Fields"));
    Panel->edtDateConditionValue->SetDate(TDateTimeConv::EncodeDate(2024, 5, 2));
    Panel->rbOrCondition->setChecked(true);

    Panel->actClearConditions->trigger();
    EXPECT_EQ(Panel->cbTextField->currentIndex(), 0);
    EXPECT_EQ(Panel->cbTextConditionKind->currentText(), QStringLiteral("Contains"));
    EXPECT_TRUE(Panel->edtTextConditionValue->isVisible());
    EXPECT_TRUE(Panel->edtTextConditionValue->currentText().isEmpty());
    EXPECT_EQ(Panel->cbDateConditionKind->currentText(), QStringLiteral("[Any]"));
    EXPECT_TRUE(Panel->edtDateConditionValue->DateIsNull());
    EXPECT_TRUE(Panel->rbOrCondition->isChecked()) << "the combination keeps its state";
}

TEST_F(AdvancedFindFormTest, ContactOptionChangesRefillTheTextGroupsKeepingTheChoice)
{
    // Index 3 is chosen before the refill to show that the refill keeps the selection.
    Panel->cbTextField->setCurrentIndex(3);
    const int groups = Panel->cbTextField->count();
    Page.ExtraTextGroup = QStringLiteral("Nickname");
    // A font option change must leave the groups alone; only a contact option change refills them,
    // appending the page's extra group.
    TOptionsNotificationMgr::Sole()->OptionsModified({okFont});
    EXPECT_EQ(Panel->cbTextField->count(), groups) << "only a contact option change refills";
    TOptionsNotificationMgr::Sole()->OptionsModified({okContact});
    EXPECT_EQ(Panel->cbTextField->count(), groups + 1);
    EXPECT_EQ(Panel->cbTextField->currentIndex(), 3);
    Pick(Panel->cbTextField, QStringLiteral("Nickname"));
    Panel->edtTextConditionValue->setEditText(QStringLiteral("bo"));
    Panel->actFind->trigger();
    // The new Nickname group searches C_Nickname with the usual upper-cased Contains pattern.
    EXPECT_EQ(Page.LastSQL, QStringLiteral("UPPER(C_Nickname) LIKE '%BO%' ESCAPE '\\'"));
    // A panel gone no longer listens.
    Host.reset();
    TOptionsNotificationMgr::Sole()->OptionsModified({okContact});
}

TEST_F(AdvancedFindFormTest, LooksRight)
{
    StateText(QStringLiteral("Name Fields"), QStringLiteral("Starts with"), QStringLiteral("Ber"));
    Pick(Panel->cbDateConditionKind, QStringLiteral("Later than"));
    // The short wait lets layout and painting settle before the grab and the width checks.
    QTest::qWait(20);
    const QString file = qEnvironmentVariable("QAB_SCREENSHOT_DIR");
    // A screenshot is saved only when the environment variable names a folder.
    if (!file.isEmpty())
        Host->grab().save(file + QStringLiteral("/advanced-find.png"));
    // The Find button must be wide enough for its caption, and the text box wider than half the
    // kind combo.
    EXPECT_GE(Panel->btnFind->width(), Panel->btnFind->fontMetrics().horizontalAdvance(QStringLiteral("Find Now")));
    EXPECT_GT(Panel->edtTextConditionValue->width(), Panel->cbTextConditionKind->width() / 2);
}

} // namespace AdvancedFindFormTest
