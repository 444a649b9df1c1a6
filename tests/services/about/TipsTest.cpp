// The tips of the day: which tips a file gives, and the tip window's index,
// stepping and closing.
#include "foundation/options/TipsOptions.h"
#include "services/about/TipOfTheDayForm.h"
#include "services/about/VxTips.h"
#include "tests/foundation/AppFoldersTestSupport.h"
#include "tests/support/TestText.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

namespace TipsTest {

// Keeps the tip index and the startup choice in two plain fields, so a test can seed them and read
// back what the tip window stored.
class TMemoryTipsOptions : public ITipsOptions
{
public:
    int GetCurrTipIndex() override { return Index; }
    void SetCurrTipIndex(int AValue) override { Index = AValue; }
    bool GetShowTipsAtStartup() override { return ShowAtStartup; }
    void SetShowTipsAtStartup(bool AValue) override { ShowAtStartup = AValue; }

    int Index = 0;
    bool ShowAtStartup = true;
};

class TipsFileTest : public AppFoldersTest
{
protected:
    // Writes the text, led by the UTF-8 byte order mark, to Language/English.tip in the program
    // folder and returns its path; every call writes to that same path.
    QString Write(const QByteArray &AText)
    {
        const QString file = Program() + S("Language/English.tip");
        Put(file, QByteArray("\xEF\xBB\xBF") + AText);
        return file;
    }
};

// The filter lists Third, First and Missing, yet the result follows the Tips section: First, then
// Third. Spaces after the commas do not matter, Missing is dropped, Second is left out because it
// is not listed, and first is not taken for First. A value keeps everything after the first =
// sign, including any later = signs.
TEST_F(TipsFileTest, TheFilterChoosesTipsThatComeInTheOrderOfTheTipsSection)
{
    const QString file = Write("[Filter]\r\nContacts=Third, First,Missing\r\n\r\n[Tips]\r\n"
                               "First=Press F2 to rename a folder.\r\nSecond=Only for another program.\r\n"
                               "Third=Tips may hold = signs and <b>tags</b>.\r\nfirst=Names match exactly.\r\n");
    EXPECT_EQ(TVxTips::GetTipsFromFile(file),
              (QStringList{S("Press F2 to rename a folder."), S("Tips may hold = signs and <b>tags</b>.")}));
}

// A missing file, a Contacts entry with no names, and a file with no Filter section each give an
// empty list.
TEST_F(TipsFileTest, NoTipsWithoutAFileOrWithAnEmptyFilter)
{
    EXPECT_TRUE(TVxTips::GetTipsFromFile(Program() + S("Language/Missing.tip")).isEmpty());
    EXPECT_TRUE(TVxTips::GetTipsFromFile(Write("[Filter]\r\nContacts=\r\n[Tips]\r\nA=a\r\n")).isEmpty());
    EXPECT_TRUE(TVxTips::GetTipsFromFile(Write("[Tips]\r\nA=a\r\n")).isEmpty());
}

// Gives Tip 0 to Tip ACount-1, so the text of a tip tells its index.
QStringList Numbered(int ACount)
{
    QStringList tips;
    for (int i = 0; i < ACount; ++i)
        tips << S("Tip %1").arg(i);
    return tips;
}

// One row of the window test: how many tips there are, the index stored before opening, and the
// index expected after each step.
struct TWindowCase
{
    const char *Name;
    int Tips;
    int StoredIndex;
    int ShownIndex;  // -1: nothing shown
    // The index after one Next from the shown tip.
    int AfterNext;
    int AfterPrevious;  // from the shown one
    // The index stored once the window has closed.
    int StoredAfterClose;
};

class TipWindow : public ::testing::TestWithParam<TWindowCase>
{
};

// Trace of Index57Of20: 57 is past the last of 20 tips, so tip 19 shows; Next wraps to 0; Previous
// twice gives 19 and then 18; Next returns to 19, and closing stores 0, the tip after the one last
// shown. With no tips both buttons are disabled and -1 stays throughout.
TEST_P(TipWindow, TheIndexIsKeptWithinTheTipsStepsRoundAndMovesOnWhenClosed)
{
    const TWindowCase &row = GetParam();
    TMemoryTipsOptions options;
    options.Index = row.StoredIndex;
    const QStringList tips = Numbered(row.Tips);
    QPointer<TTipOfTheDayForm> form = TTipOfTheDayForm::Execute(&options, nullptr, [tips] { return tips; });
    ASSERT_TRUE(form);
    EXPECT_EQ(TTipOfTheDayForm::Execute(&options, nullptr, [tips] { return tips; }), form.data());  // one at a time
    // Opening already writes the corrected index back to the options.
    EXPECT_EQ(options.Index, row.ShownIndex);
    EXPECT_EQ(form->ShownTip(), row.ShownIndex >= 0 ? tips.at(row.ShownIndex) : QString());
    auto *next = form->findChild<QPushButton *>(S("btnNextTip"));
    auto *previous = form->findChild<QPushButton *>(S("btnPreviousTip"));
    EXPECT_EQ(next->isEnabled(), row.Tips > 0);
    EXPECT_EQ(previous->isEnabled(), row.Tips > 0);
    if (row.Tips > 0) {
        next->click();
        EXPECT_EQ(options.Index, row.AfterNext);
        EXPECT_EQ(form->ShownTip(), tips.at(row.AfterNext));
        previous->click();
        previous->click();
        EXPECT_EQ(options.Index, row.AfterPrevious);
        next->click();
    }
    form->close();
    // Closing leads to a deferred delete; flushing those events lets the QPointer turn null, which
    // shows that the window freed itself.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form);
    EXPECT_EQ(options.Index, row.StoredAfterClose);
}

INSTANTIATE_TEST_SUITE_P(Rows, TipWindow,
                         ::testing::Values(TWindowCase{"Index57Of20", 20, 57, 19, 0, 18, 0},
                                           TWindowCase{"Negative", 5, -3, 0, 1, 4, 1},
                                           TWindowCase{"Middle", 5, 2, 2, 3, 1, 3},
                                           TWindowCase{"OneTip", 1, 0, 0, 0, 0, 0},
                                           TWindowCase{"NoTips", 0, 4, -1, -1, -1, -1}),
                         CaseName);

// Clicking the box writes ShowAtStartup at once, while the window is still open; the form is
// deleted by hand because it is never closed.
TEST(TipWindowOptions, TheStartupBoxIsStoredAtOnce)
{
    TMemoryTipsOptions options;
    options.ShowAtStartup = false;
    TTipOfTheDayForm *form = TTipOfTheDayForm::Execute(&options, nullptr, [] { return QStringList{S("One")}; });
    auto *box = form->findChild<QCheckBox *>(S("cbShowTipsAtStartup"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_TRUE(options.ShowAtStartup);
    delete form;
}

} // namespace TipsTest

namespace TipsTestLook {

// Skipped unless QAB_GRAB_DIR names a folder; otherwise saves a picture of the window showing one
// long tip as tip.png in that folder, for a person to look at.
TEST(TipWindowLook, GrabsTheWindowWhenAskedTo)
{
    const QByteArray target = qgetenv("QAB_GRAB_DIR");
    if (target.isEmpty())
        GTEST_SKIP() << "set QAB_GRAB_DIR to look at the window";
    TipsTest::TMemoryTipsOptions options;
    TTipOfTheDayForm *form = TTipOfTheDayForm::Execute(&options, nullptr, [] {
        return QStringList{S("To find a contact quickly, type a part of the name into the search box of the toolbar "
                             "and press Enter.")};
    });
    form->grab().save(QString::fromLocal8Bit(target) + S("/tip.png"));
    delete form;
}

} // namespace TipsTestLook

namespace TipsTestShipped {

// QAB_SHIPPED_TIPS_FILE is the path of the tips file that ships with the program; it must give at
// least ten tips, and no tip whose text marks it as left out of the filter.
TEST(ShippedTips, TheEnglishFileGivesEveryListedTipButNoForeignOne)
{
    const QStringList tips = TVxTips::GetTipsFromFile(QString::fromUtf8(QAB_SHIPPED_TIPS_FILE));
    EXPECT_GE(tips.size(), 10);
    for (const QString &tip : tips)
        EXPECT_FALSE(tip.contains(S("not listed in the filter"))) << tip.toStdString();
}

} // namespace TipsTestShipped
