#include "foundation/dates/CxUtils.h"
#include "foundation/data/DataEditor.h"
#include "foundation/data/KwDataChecker.h"
#include "foundation/widgets/KwDxBarUtils.h"
#include "foundation/widgets/KwOfficeColors.h"
#include "platform/core/Exception.h"
#include "tests/foundation/gui/MessageBoxTestSupport.h"

#include <QtGui/QAction>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace {

// --- Record check that fails

class TTestEditor : public IDataEditor
{
public:
    // Every override does nothing or returns empty or null: the tests need only an editor whose
    // address the focuser can report back.
    TFindCtrlOptions GetFindCtrlOptions() override { return {}; }
    QWidget *GetEditorControl() override { return nullptr; }
    void InitCtrlFieldMap(TCtrlFieldMap &) override {}
    void GetDefaultTableName(QString &) override {}
};

// An error about one field, as the record checks raise it.
class ETestFieldError : public Exception
{
public:
    // Field is what the fixture's focuser reads back through dynamic_cast; any other Exception
    // type leaves FocusedField empty.
    ETestFieldError(const QString &AMsg, QString AField) : Exception(AMsg), Field(std::move(AField)) {}
    QString Field;
};

class UiServiceSeamsDataCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TkwDialogPresenter::Install(&Presenter);
        // The focuser records its arguments and also whether the presenter had already run a box,
        // so a test can tell whether focusing came before the box.
        TkwDataChecker::SetFieldControlFocuser([this](const Exception &AError, IDataEditor *AEditor) {
            FocusedEditor = AEditor;
            if (auto *fieldError = dynamic_cast<const ETestFieldError *>(&AError))
                FocusedField = fieldError->Field;
            BoxShownAtFocus = Presenter.ExecCount > 0;
        });
    }
    void TearDown() override
    {
        // An empty function removes the focuser; the second half of
        // WithoutEditorOrFocuserOnlyTheBoxShows relies on Check coping with that.
        TkwDataChecker::SetFieldControlFocuser({});
        TkwDialogPresenter::Install(nullptr);
    }

    // Left at How = Click and ClickButton = NoButton, the answerer clicks each box's default
    // button.
    TBoxAnswerer Presenter;
    IDataEditor *FocusedEditor = nullptr;
    QString FocusedField;
    bool BoxShownAtFocus = false;
};

// The thrown error makes Check return false. The focuser gets the editor and the field named in
// the error, and BoxShownAtFocus stays false because ExecCount was still 0 when focus happened.
// Only after that does exactly one information box show the error text.
TEST_F(UiServiceSeamsDataCheckerTest, FieldErrorFocusesThenShowsInfoBox)
{
    TTestEditor editor;
    EXPECT_FALSE(TkwDataChecker::Check([] { throw ETestFieldError(QStringLiteral("Name cannot be empty!"),
                                                                  QStringLiteral("C_Name")); },
                                       &editor));
    EXPECT_EQ(FocusedEditor, &editor);
    EXPECT_EQ(FocusedField, QStringLiteral("C_Name"));
    EXPECT_FALSE(BoxShownAtFocus);
    EXPECT_EQ(Presenter.ExecCount, 1);
    EXPECT_EQ(Presenter.Seen.Text, QStringLiteral("Name cannot be empty!"));
    EXPECT_EQ(Presenter.Seen.Icon, QMessageBox::Information);
}

TEST_F(UiServiceSeamsDataCheckerTest, WithoutEditorOrFocuserOnlyTheBoxShows)
{
    // Called without an editor, Check leaves the focuser uncalled even though one is set, and
    // still shows the box.
    EXPECT_FALSE(TkwDataChecker::Check([] { throw EConvertError(QStringLiteral("Bad value")); }));
    EXPECT_EQ(FocusedEditor, nullptr);
    EXPECT_EQ(Presenter.Seen.Text, QStringLiteral("Bad value"));

    TkwDataChecker::SetFieldControlFocuser({});
    TTestEditor editor;
    EXPECT_FALSE(TkwDataChecker::Check([] { throw Exception(QStringLiteral("Second")); }, &editor));
    EXPECT_EQ(FocusedEditor, nullptr);
    // ExecCount counts across both Check calls: one box each, with the second shown although no
    // focuser was left.
    EXPECT_EQ(Presenter.ExecCount, 2);
    EXPECT_EQ(Presenter.Seen.Text, QStringLiteral("Second"));
}

TEST_F(UiServiceSeamsDataCheckerTest, PassingCheckAndForeignThrowShowNoBox)
{
    TTestEditor editor;
    EXPECT_TRUE(TkwDataChecker::Check([] {}, &editor));
    // A std::logic_error is not one of the program's Exception types: it leaves Check unchanged,
    // and neither the box nor the focuser is reached.
    EXPECT_THROW(TkwDataChecker::Check([] { throw std::logic_error("not ours"); }, &editor), std::logic_error);
    EXPECT_EQ(Presenter.ExecCount, 0);
    EXPECT_EQ(FocusedEditor, nullptr);
}

// --- Recently-used edit

struct TMRUEditCase
{
    const char *Name;
    bool Editable;
    const char *Text;
    QStringList ItemsAfter;
    const char *ShownText;
    // Lets gtest print a case by its name instead of dumping the struct's bytes.
    friend void PrintTo(const TMRUEditCase &c, std::ostream *os) { *os << c.Name; }
};

class UiServiceSeamsMRUEditTest : public ::testing::TestWithParam<TMRUEditCase>
{
};

TEST_P(UiServiceSeamsMRUEditTest, SetsTextAndAddsItOnce)
{
    const TMRUEditCase &c = GetParam();
    // Each case starts from the two items with index 0, so the text before the call is "ding.wav".
    QComboBox edit;
    edit.setEditable(c.Editable);
    edit.addItems({QStringLiteral("ding.wav"), QStringLiteral("Bell.wav")});
    edit.setCurrentIndex(0);
    TcxUtils::SetTextForMRUEdit(&edit, QString::fromUtf8(c.Text));
    EXPECT_EQ(edit.currentText(), QString::fromUtf8(c.ShownText));
    QStringList items;
    for (int i = 0; i < edit.count(); ++i)
        items << edit.itemText(i);
    EXPECT_EQ(items, c.ItemsAfter);
}

const QStringList CTwoItems{QStringLiteral("ding.wav"), QStringLiteral("Bell.wav")};
const QStringList CThreeItems{QStringLiteral("ding.wav"), QStringLiteral("Bell.wav"), QStringLiteral("chime.mp3")};

// In an editable combo, text that differs only in letter case from an item ("bell.WAV" against
// "Bell.wav") adds nothing but is shown as typed, and empty text clears the edit without adding an
// item. In a list-only combo the stored item's own spelling is shown, and unknown text is appended
// and then selected. The last argument names each test after the case's Name.
INSTANTIATE_TEST_SUITE_P(
    UiServiceSeams, UiServiceSeamsMRUEditTest,
    ::testing::Values(TMRUEditCase{"NewTextAppended", true, "chime.mp3", CThreeItems, "chime.mp3"},
                      TMRUEditCase{"KnownTextNotAddedAgain", true, "Bell.wav", CTwoItems, "Bell.wav"},
                      TMRUEditCase{"OtherLetterCaseCountsAsKnown", true, "bell.WAV", CTwoItems, "bell.WAV"},
                      TMRUEditCase{"EmptyTextClearsWithoutItem", true, "", CTwoItems, ""},
                      TMRUEditCase{"ListOnlySelectsKnownItem", false, "BELL.wav", CTwoItems, "Bell.wav"},
                      TMRUEditCase{"ListOnlySelectsAddedItem", false, "chime.mp3", CThreeItems, "chime.mp3"}),
    [](const ::testing::TestParamInfo<TMRUEditCase> &AInfo) { return std::string(AInfo.param.Name); });

// Null for the combo or the action is ignored, and GetVisible reports a null action as hidden.
TEST(UiServiceSeamsNullTest, NullEditAndItemAreIgnored)
{
    EXPECT_NO_THROW(TcxUtils::SetTextForMRUEdit(nullptr, QStringLiteral("x")));
    EXPECT_NO_THROW(TkwDxBarUtils::SetVisible(nullptr, true));
    EXPECT_FALSE(TkwDxBarUtils::GetVisible(nullptr));
}

// --- Toolbar items

TEST(UiServiceSeamsBarTest, HidingAnItemHidesItOnEveryBar)
{
    QWidget window;
    QToolBar bar(&window);
    QMenu menu(&window);
    QAction item(QStringLiteral("Print"), &window);
    bar.addAction(&item);
    menu.addAction(&item);
    window.show();

    TkwDxBarUtils::SetVisible(&item, false);
    // After a visibility change, the toolbar's button only follows once pending events are
    // handled.
    QCoreApplication::processEvents();  // the bar lays its buttons out again
    EXPECT_FALSE(TkwDxBarUtils::GetVisible(&item));
    EXPECT_FALSE(bar.widgetForAction(&item)->isVisible());
    EXPECT_FALSE(menu.actions().isEmpty());  // hidden, not removed

    TkwDxBarUtils::SetVisible(&item, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(TkwDxBarUtils::GetVisible(&item));
    EXPECT_TRUE(bar.widgetForAction(&item)->isVisible());
}

// --- Title-bar colours

class TFixedColors : public IkwOfficeColorsProvider
{
public:
    // Four distinct colours, so each getter can be matched to the record field it reads.
    TkwOfficeColorsRecord GetColors() override
    {
        TkwOfficeColorsRecord colors;
        colors.CaptionColor = Qt::red;
        colors.CaptionColorTo = Qt::green;
        colors.CaptionFontColor = Qt::blue;
        colors.SeparatorColorTo = Qt::yellow;
        return colors;
    }
};

TEST(UiServiceSeamsColorsTest, PaletteUntilAProviderIsRegistered)
{
    // The palette is application-wide, so the test saves it here and restores it at the end.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Highlight, QColor(10, 100, 200));
    palette.setColor(QPalette::HighlightedText, QColor(250, 240, 230));
    QApplication::setPalette(palette);

    EXPECT_EQ(TkwOfficeColors::GetCaptionColor(), QColor(10, 100, 200));
    EXPECT_EQ(TkwOfficeColors::GetCaptionFontColor(), QColor(250, 240, 230));
    // QColor::value() is the HSV value, the largest component, so it is 200 for (10, 100, 200).
    // The gradient end taken from the palette must come out darker than that.
    EXPECT_LT(TkwOfficeColors::GetCaptionColorTo().value(), QColor(10, 100, 200).value());

    TFixedColors colors;
    TkwOfficeColors::RegisterProvider(&colors);
    EXPECT_EQ(TkwOfficeColors::GetCaptionColor(), QColor(Qt::red));
    EXPECT_EQ(TkwOfficeColors::GetCaptionColorTo(), QColor(Qt::green));
    EXPECT_EQ(TkwOfficeColors::GetCaptionFontColor(), QColor(Qt::blue));
    EXPECT_EQ(TkwOfficeColors::GetSeparatorColorTo(), QColor(Qt::yellow));
    EXPECT_EQ(TkwOfficeColors::GetColors().CaptionColorTo, QColor(Qt::green));

    // Registering null drops the provider, and the getters read the palette again.
    TkwOfficeColors::RegisterProvider(nullptr);
    EXPECT_EQ(TkwOfficeColors::GetCaptionColor(), QColor(10, 100, 200));
    QApplication::setPalette(saved);
}

} // namespace
