/*
 * Tests the page background dialog TfrmRVBack. An in-memory IkwIniFile keeps written keys in a map
 * under 'section/ident', and the fixture plugs it into the rich-view options for each test, so
 * setting a default can be checked by reading the keys back. A second test runs the dialog through
 * Execute on an editor and checks the layout it applies.
 */
#include "ui/richedit/FrmRVBack.h"

#include "foundation/options/KwIniFile.h"
#include "foundation/options/KwRichViewEditOptions.h"
#include "foundation/dialogs/ModalResult.h"
#include "platform/richedit/RichViewEdit.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

#include <memory>

namespace FrmRVBackTestRows {

class TBackIniFile : public IkwIniFile
{
public:
    QString ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault) override
    {
        // Keys never written fall back to the default given by the caller.
        return Keys.value(ASection + QLatin1Char('/') + AIdent, ADefault);
    }
    void WriteString(const QString &ASection, const QString &AIdent, const QString &AValue) override
    {
        Keys.insert(ASection + QLatin1Char('/') + AIdent, AValue);
    }
    QMap<QString, QString> Keys;
};

class FrmRVBackTest : public ::testing::Test
{
protected:
    void SetUp() override { TkwRichViewEditOptions::Sole()->SetIniFile(&Ini); }
    void TearDown() override { TkwRichViewEditOptions::Sole()->SetIniFile(nullptr); }
    // Empty when the key was never written.
    QString Key(const char *AName) const { return Ini.Keys.value(QStringLiteral("RichViewEdit/") + QLatin1String(AName)); }
    TScopedUiLayer Ui;
    TBackIniFile Ini;
};

TEST_F(FrmRVBackTest, SetAsDefaultKeepsColourPictureAndPadding)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("paper.png"));
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    ASSERT_TRUE(image.save(picture));

    std::unique_ptr<TfrmRVBack> form(CreateForm<TfrmRVBack>());
    TRichViewLayout layout;
    layout.BackgroundColor = QColor(0x10, 0x20, 0x30);
    layout.LeftMargin = 0;
    layout.TopMargin = 11;
    form->SetLayout(layout);
    form->LoadPicture(picture);
    form->cmbPosition->setCurrentIndex(TRichViewLayout::bsCentered);
    {
        // Answering No to the confirmation stores nothing, as the empty map then shows.
        TTestPresenter no([](QDialog *) { return int(QMessageBox::No); });
        form->btnSetAsDefaultClick();
    }
    EXPECT_TRUE(Ini.Keys.isEmpty());

    TTestPresenter yes([](QDialog *) { return int(QMessageBox::Yes); });
    form->btnSetAsDefaultClick();
    // QColor(0x10, 0x20, 0x30) is stored as 0x302010, with red in the low byte and blue in the
    // high byte.
    EXPECT_EQ(Key("DefaultBackgroundColor"), QString::number(0x302010));
    EXPECT_EQ(Key("DefaultBackgroundStyle"), QStringLiteral("4"));
    // The picture is kept under a fixed file name rather than its source path, and the stored file
    // still holds the yellow picture.
    EXPECT_EQ(Key("DefaultBackgroundBitmap"), QStringLiteral("DefaultBackground.bmp"));
    EXPECT_EQ(Key("DefaultLeftMargin"), QStringLiteral("0"));
    EXPECT_EQ(Key("DefaultTopMargin"), QStringLiteral("11"));
    const QString stored = TkwRichViewEditOptions::Sole()->GetDefaultBackgroundBitmap();
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(QImage(stored).pixelColor(2, 2), QColor(Qt::yellow));

    // Without a picture the name is emptied; a colourless page stores the none value.
    form->btnClearPicture->click();
    form->cbColor->setChecked(false);
    form->btnSetAsDefaultClick();
    EXPECT_TRUE(Key("DefaultBackgroundBitmap").isEmpty());
    // With the colour box unchecked, NoneColor is written instead of a colour.
    EXPECT_EQ(Key("DefaultBackgroundColor"), QString::number(TkwRichViewEditOptions::NoneColor));
}

TEST_F(FrmRVBackTest, OkGivesTheDocumentItsNewPage)
{
    TRichViewEdit editor;
    editor.setPlainText(QStringLiteral("text"));
    // The presenter runs in place of the modal loop: it edits the form's controls and returns
    // Accepted.
    TExecPresenter presenter([](QDialog *ADialog) {
        auto *form = static_cast<TfrmRVBack *>(ADialog);
        form->seLeft->setValue(30);
        form->cbColor->setChecked(true);
        // A screenshot is saved only when the environment variable names a folder.
        if (qEnvironmentVariableIsSet("QAB_SCREENSHOTS"))
            form->grab().save(QDir(qEnvironmentVariable("QAB_SCREENSHOTS")).filePath(QStringLiteral("background.png")));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(TfrmRVBack::Execute(&editor, nullptr));
    // Accepting applies the dialog's left margin to the editor's layout.
    EXPECT_EQ(editor.Layout().LeftMargin, 30);
}

} // namespace FrmRVBackTestRows
