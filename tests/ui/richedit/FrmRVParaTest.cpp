/*
 * Exercises the paragraph dialog through a fixture that points the rich-edit options singleton at
 * an in-memory options file, so that what "Set as default" writes can be read back as strings. A
 * parameterised test maps each line-spacing kind and value to the pair of strings stored for it. A
 * second test checks that only a Yes answer stores the indents and the alignment. A third runs the
 * dialog modally against a text editor and checks the format applied on accept. Presenter objects
 * answer the dialogs in place of a user.
 */
#include "ui/richedit/FrmRVPara.h"

#include "foundation/options/KwIniFile.h"
#include "foundation/options/KwRichViewEditOptions.h"
#include "foundation/dialogs/ModalResult.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace FrmRVParaTestRows {

// Stores every written value under "Section/Ident" in Keys; a read of an absent key returns the
// given default.
class TParaIniFile : public IkwIniFile
{
public:
    QString ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault) override
    {
        return Keys.value(ASection + QLatin1Char('/') + AIdent, ADefault);
    }
    void WriteString(const QString &ASection, const QString &AIdent, const QString &AValue) override
    {
        Keys.insert(ASection + QLatin1Char('/') + AIdent, AValue);
    }
    QMap<QString, QString> Keys;
};

class FrmRVParaTest : public ::testing::Test
{
protected:
    // SetUp attaches this fixture's file and TearDown detaches it, so the singleton keeps no
    // pointer to the file once the test ends.
    void SetUp() override { TkwRichViewEditOptions::Sole()->SetIniFile(&Ini); }
    void TearDown() override { TkwRichViewEditOptions::Sole()->SetIniFile(nullptr); }
    // Reads a key from the RichViewEdit section and gives an empty string when the form did not
    // write that key.
    QString Key(const char *AName) const { return Ini.Keys.value(QStringLiteral("RichViewEdit/") + QLatin1String(AName)); }
    TScopedUiLayer Ui;
    TParaIniFile Ini;
};

// One row of the spacing table holds the combo index, the spin value and the two strings expected
// in the options file; Name labels the test instance and its printed output.
struct TSpacingCase
{
    const char *Name;
    int Kind;
    double Value;
    const char *Spacing;
    const char *Type;
    friend void PrintTo(const TSpacingCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class FrmRVParaSpacingTest : public FrmRVParaTest, public ::testing::WithParamInterface<TSpacingCase>
{
};

TEST_P(FrmRVParaSpacingTest, SetAsDefaultStoresTheLineSpacingPair)
{
    std::unique_ptr<TfrmRVPara> form(CreateForm<TfrmRVPara>());
    form->cmbLineSpacing->setCurrentIndex(GetParam().Kind);
    form->seLineSpacing->setValue(GetParam().Value);
    // Answers the confirmation box with Yes, so the click goes on to write the defaults.
    TTestPresenter yes([](QDialog *) { return int(QMessageBox::Yes); });
    form->btnSetAsDefaultClick();
    EXPECT_EQ(Key("DefaultParaLineSpacing"), QLatin1String(GetParam().Spacing));
    EXPECT_EQ(Key("DefaultParaLineSpacingType"), QLatin1String(GetParam().Type));
}

// Multiplier values are stored as percentages, so 1.3 becomes "130" and 0.2 is expected as "50".
// The at-least and exactly rows keep the spin value itself, each with its own type string.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FrmRVParaSpacingTest,
    ::testing::Values(TSpacingCase{"Single", TfrmRVPara::lsSingle, 0, "100", "0"},
                      TSpacingCase{"OneAndHalf", TfrmRVPara::lsOneAndHalf, 0, "150", "0"},
                      TSpacingCase{"Double", TfrmRVPara::lsDouble, 0, "200", "0"},
                      TSpacingCase{"Multiple", TfrmRVPara::lsMultiple, 1.3, "130", "0"},
                      TSpacingCase{"MultipleAtLeastHalf", TfrmRVPara::lsMultiple, 0.2, "50", "0"},
                      TSpacingCase{"AtLeast", TfrmRVPara::lsAtLeast, 18, "18", "2"},
                      TSpacingCase{"Exactly", TfrmRVPara::lsExactly, 20, "20", "3"}),
    [](const ::testing::TestParamInfo<TSpacingCase> &info) { return std::string(info.param.Name); });

TEST_F(FrmRVParaTest, SetAsDefaultStoresIndentsAndAlignmentOnYesOnly)
{
    std::unique_ptr<TfrmRVPara> form(CreateForm<TfrmRVPara>());
    form->cmbAlignment->setCurrentIndex(3);
    form->seLeftIndent->setValue(24);
    form->seRightIndent->setValue(6);
    form->cmbFirstLine->setCurrentIndex(2);   // hanging
    form->seFirstIndent->setValue(12);
    form->seSpaceBefore->setValue(4);
    form->seSpaceAfter->setValue(8);
    {
        // The inner block ends this No presenter before the Yes one is made, so the second click
        // is answered Yes.
        TTestPresenter no([](QDialog *) { return int(QMessageBox::No); });
        form->btnSetAsDefaultClick();
        EXPECT_EQ(no.ExecCount, 1);
    }
    // Answering No leaves the options file without any key.
    EXPECT_TRUE(Ini.Keys.isEmpty());
    TTestPresenter yes([](QDialog *) { return int(QMessageBox::Yes); });
    form->btnSetAsDefaultClick();
    EXPECT_EQ(Key("DefaultParaAlignment"), QStringLiteral("3"));
    // The hanging first-line choice turns the spin value 12 into a stored first indent of -12.
    EXPECT_EQ(Key("DefaultParaFirstIndent"), QStringLiteral("-12"));
    EXPECT_EQ(Key("DefaultParaLeftIndent"), QStringLiteral("24"));
    EXPECT_EQ(Key("DefaultParaRightIndent"), QStringLiteral("6"));
    EXPECT_EQ(Key("DefaultParaSpaceBefore"), QStringLiteral("4"));
    EXPECT_EQ(Key("DefaultParaSpaceAfter"), QStringLiteral("8"));
    // The dialog stays open.
    EXPECT_EQ(form->result(), 0);
}

TEST_F(FrmRVParaTest, ButtonShowsOnTheFirstPageOnlyAndOkAppliesTheValues)
{
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("one\ntwo"));
    // Runs inside the modal loop. It checks that the button follows the page switch, chooses
    // alignment index 2 and an exact line height of 22, and then accepts.
    TExecPresenter presenter([](QDialog *ADialog) {
        auto *form = static_cast<TfrmRVPara *>(ADialog);
        EXPECT_TRUE(form->btnSetAsDefault->isVisible());
        form->pcMain->setCurrentIndex(1);
        EXPECT_FALSE(form->btnSetAsDefault->isVisible());
        form->pcMain->setCurrentIndex(0);
        EXPECT_TRUE(form->btnSetAsDefault->isVisible());
        form->cmbAlignment->setCurrentIndex(2);
        form->cmbLineSpacing->setCurrentIndex(TfrmRVPara::lsExactly);
        form->seLineSpacing->setValue(22);
        if (qEnvironmentVariableIsSet("QAB_SCREENSHOTS"))
            form->grab().save(QDir(qEnvironmentVariable("QAB_SCREENSHOTS")).filePath(QStringLiteral("paragraph.png")));
        return int(QDialog::Accepted);
    });
    // Execute returns true once the dialog is accepted; the checks below read the format of the
    // document's first and last blocks.
    ASSERT_TRUE(TfrmRVPara::Execute(&editor, nullptr));
    const QTextBlockFormat format = editor.document()->begin().blockFormat();
    EXPECT_TRUE(format.alignment() & Qt::AlignHCenter);
    EXPECT_EQ(format.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    EXPECT_EQ(qRound(format.lineHeight()), 22);
    // Only the paragraph with the caret.
    EXPECT_FALSE(editor.document()->lastBlock().blockFormat().alignment() & Qt::AlignHCenter);
}

} // namespace FrmRVParaTestRows
