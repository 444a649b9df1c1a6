/*
 * Dialog for the background of a rich view editor: colour, picture and its position, and padding.
 * Execute loads the editor's layout into the widgets with SetLayout, shows the dialog modally, and
 * on OK writes Layout() back to the editor. Every widget change goes through UpdatePreview, which
 * shows Layout() in the read-only preview editor. FLoading stops those refreshes while SetLayout
 * fills the widgets. "Set as default" writes the current layout into the editor options; the
 * picture is written as a BMP file.
 */
#include "ui/richedit/FrmRVBack.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/options/KwRichViewEditOptions.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "platform/core/SafeSave.h"
#include "platform/richedit/RichViewEdit.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/dialogs/KwColorDialog.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwOpenPictureDialog.h"
#include "ui/dialogs/KwSavePictureDialog.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// Padding spin boxes accept 0 to 500 and show the pixel unit after a space.
QSpinBox *NewBackSpin(QWidget *AParent, const char *AName)
{
    auto *spin = new QSpinBox(AParent);
    spin->setObjectName(QLatin1String(AName));
    spin->setRange(0, 500);
    spin->setSuffix(QLatin1Char(' ') + TkwRSStore::Sole()->PixelUnit());
    return spin;
}

// Qt colour as the stored number (0x00BBGGRR) and back.
int BackColorValue(const QColor &AColor)
{
    // Red is stored in the low byte; for example, red 0x12, green 0x34, blue 0x56 gives 0x563412.
    // Alpha is dropped.
    return AColor.red() | (AColor.green() << 8) | (AColor.blue() << 16);
}

} // namespace

TfrmRVBack::TfrmRVBack(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    setObjectName(QStringLiteral("frmRVBack"));
    setWindowTitle(QStringLiteral("Background"));

    auto *colorBox = new QGroupBox(QStringLiteral("Color"), this);
    colorBox->setObjectName(QStringLiteral("gbColor"));
    cbColor = new QCheckBox(QStringLiteral("&Color:"), colorBox);
    cbColor->setObjectName(QStringLiteral("cbColor"));
    btnColor = new QPushButton(colorBox);
    btnColor->setObjectName(QStringLiteral("btnColor"));
    btnColor->setFixedWidth(60);
    auto *colorRow = new QHBoxLayout(colorBox);
    colorRow->addWidget(cbColor);
    colorRow->addWidget(btnColor);
    colorRow->addStretch();

    auto *pictureBox = new QGroupBox(QStringLiteral("Picture"), this);
    pictureBox->setObjectName(QStringLiteral("gbPicture"));
    btnOpenPicture = new QPushButton(QStringLiteral("&Open..."), pictureBox);
    btnOpenPicture->setObjectName(QStringLiteral("btnOpenPicture"));
    btnSavePicture = new QPushButton(QStringLiteral("&Save..."), pictureBox);
    btnSavePicture->setObjectName(QStringLiteral("btnSavePicture"));
    btnClearPicture = new QPushButton(QStringLiteral("C&lear"), pictureBox);
    btnClearPicture->setObjectName(QStringLiteral("btnClearPicture"));
    cmbPosition = new QComboBox(pictureBox);
    cmbPosition->setObjectName(QStringLiteral("cmbPosition"));
    // The combo index is used directly as the background style, so this order has to match the
    // style values, with bsNoBitmap at index 0 through 8.
    cmbPosition->addItems({QStringLiteral("No picture"), QStringLiteral("Stretched"), QStringLiteral("Tiled"),
                           QStringLiteral("Tiled and scrolled"), QStringLiteral("Centered"), QStringLiteral("Top left"),
                           QStringLiteral("Top right"), QStringLiteral("Bottom left"), QStringLiteral("Bottom right")});
    auto *pictureLayout = new QGridLayout(pictureBox);
    pictureLayout->addWidget(btnOpenPicture, 0, 0);
    pictureLayout->addWidget(btnSavePicture, 0, 1);
    pictureLayout->addWidget(btnClearPicture, 0, 2);
    pictureLayout->addWidget(cmbPosition, 1, 0, 1, 3);

    auto *paddingBox = new QGroupBox(QStringLiteral("Padding"), this);
    paddingBox->setObjectName(QStringLiteral("gbPadding"));
    seLeft = NewBackSpin(paddingBox, "seLeft");
    seTop = NewBackSpin(paddingBox, "seTop");
    seRight = NewBackSpin(paddingBox, "seRight");
    seBottom = NewBackSpin(paddingBox, "seBottom");
    auto *paddingForm = new QFormLayout(paddingBox);
    const auto paddingRow = [paddingBox, paddingForm](const char *AName, const QString &ACaption, QSpinBox *ASpin) {
        auto *label = new QLabel(ACaption, paddingBox);
        label->setObjectName(QLatin1String(AName));
        label->setBuddy(ASpin);
        paddingForm->addRow(label, ASpin);
    };
    paddingRow("lblLeft", QStringLiteral("&Left:"), seLeft);
    paddingRow("lblTop", QStringLiteral("&Top:"), seTop);
    paddingRow("lblRight", QStringLiteral("&Right:"), seRight);
    paddingRow("lblBottom", QStringLiteral("&Bottom:"), seBottom);

    rvPreview = new TRichViewEdit(this);
    rvPreview->setObjectName(QStringLiteral("rvPreview"));
    rvPreview->setReadOnly(true);
    rvPreview->setFocusPolicy(Qt::NoFocus);
    rvPreview->setPlainText(TkwRSStore::Sole()->BackgroundSampleText());
    rvPreview->setMinimumSize(220, 160);

    btnSetAsDefault = new QPushButton(TkwRSStore::Sole()->SetAsDefault(), this);
    btnSetAsDefault->setObjectName(QStringLiteral("btnSetAsDefault"));
    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *left = new QVBoxLayout;
    left->addWidget(colorBox);
    left->addWidget(pictureBox);
    left->addWidget(paddingBox);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(rvPreview, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnSetAsDefault);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnSetAsDefault, &QPushButton::clicked, this, &TfrmRVBack::btnSetAsDefaultClick);
    // Unchecking keeps FColor; only Layout() drops it, so checking again brings the same colour
    // back.
    connect(cbColor, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    // The dialog opens at the current colour when there is one; choosing a colour also checks the
    // box.
    connect(btnColor, &QPushButton::clicked, this, [this] {
        TkwColorDialog dialog(this);
        if (FColor.isValid())
            dialog.setCurrentColor(FColor);
        if (!dialog.Execute())
            return;
        FColor = dialog.currentColor();
        cbColor->setChecked(true);
        UpdatePreview();
    });
    connect(btnOpenPicture, &QPushButton::clicked, this, [this] {
        std::unique_ptr<TkwOpenPictureDialog> dialog = TDialogFactory::CreateOpenPictureDialog(this, QString());
        dialog->setDefaultSuffix(QStringLiteral("bmp"));
        if (dialog->Execute())
            LoadPicture(dialog->selectedFiles().value(0));
    });
    connect(btnSavePicture, &QPushButton::clicked, this, [this] {
        // Nothing is saved without a picture; UpdatePreview also disables this button then.
        if (FPicture.isNull())
            return;
        std::unique_ptr<TkwSavePictureDialog> dialog = TDialogFactory::CreateSaveDialog<TkwSavePictureDialog>(
            this, QString(), TkwRSStore::Sole()->BackgroundPictureSaveFilter());
        dialog->setDefaultSuffix(QStringLiteral("bmp"));
        if (dialog->Execute()) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            const QString file = dialog->selectedFiles().value(0);
            // The image is encoded in memory as PNG only for a name ending in ".png" (any case),
            // otherwise as BMP, and then written by TSafeSave.
            FPicture.save(&buffer, file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "PNG" : "BMP");
            QString error;
            // A failed write shows its error text and leaves the picture as it is.
            if (!TSafeSave::TryWriteFile(file, bytes, &error))
                TMsgBoxUtils::ShowWarning(error, this);
        }
    });
    connect(btnClearPicture, &QPushButton::clicked, this, [this] {
        FPicture = QImage();
        // Clearing also sets the position to "No picture".
        cmbPosition->setCurrentIndex(TRichViewLayout::bsNoBitmap);
        UpdatePreview();
    });
    for (QSpinBox *spin : {seLeft, seTop, seRight, seBottom})
        connect(spin, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
    connect(cmbPosition, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
}

void TfrmRVBack::LoadPicture(const QString &AFileName)
{
    // A file that cannot be read as an image shows a warning and keeps the previous picture and
    // position.
    const QImage image(AFileName);
    if (image.isNull()) {
        TMsgBoxUtils::ShowWarning(TkwRSStore::Sole()->ErrorImageFormat(), this);
        return;
    }
    FPicture = image;
    // A new picture shown with "No picture" would stay invisible, so the position switches to
    // tiled.
    if (cmbPosition->currentIndex() == TRichViewLayout::bsNoBitmap)
        cmbPosition->setCurrentIndex(TRichViewLayout::bsTiled);
    UpdatePreview();
}

void TfrmRVBack::SetLayout(const TRichViewLayout &ALayout)
{
    // The setters below fire toggled, valueChanged and currentIndexChanged; FLoading makes those
    // refreshes return at once, and one preview follows at the end.
    FLoading = true;
    FColor = ALayout.BackgroundColor;
    cbColor->setChecked(FColor.isValid());
    FPicture = ALayout.BackgroundImage;
    // Stored styles outside 0 to 8, the nine combo entries, are bounded to the nearest end.
    cmbPosition->setCurrentIndex(qBound(0, ALayout.BackgroundStyle, 8));
    // Margins outside 0 to 500 are bounded by the spin boxes' range.
    seLeft->setValue(ALayout.LeftMargin);
    seTop->setValue(ALayout.TopMargin);
    seRight->setValue(ALayout.RightMargin);
    seBottom->setValue(ALayout.BottomMargin);
    FLoading = false;
    UpdatePreview();
}

TRichViewLayout TfrmRVBack::Layout() const
{
    TRichViewLayout layout;
    // An unchecked box or an invalid colour gives an invalid QColor, which means no colour.
    layout.BackgroundColor = cbColor->isChecked() && FColor.isValid() ? FColor : QColor();
    layout.BackgroundImage = FPicture;
    // Without a picture, the style is always bsNoBitmap, whatever the combo shows.
    layout.BackgroundStyle = FPicture.isNull() ? int(TRichViewLayout::bsNoBitmap) : cmbPosition->currentIndex();
    layout.LeftMargin = seLeft->value();
    layout.TopMargin = seTop->value();
    layout.RightMargin = seRight->value();
    layout.BottomMargin = seBottom->value();
    return layout;
}

void TfrmRVBack::UpdatePreview()
{
    if (FLoading)
        return;
    // The button shows FColor even while the box is unchecked.
    btnColor->setStyleSheet(FColor.isValid() ? QStringLiteral("QPushButton { background: %1; }").arg(FColor.name())
                                             : QString());
    btnSavePicture->setEnabled(!FPicture.isNull());
    btnClearPicture->setEnabled(!FPicture.isNull());
    // The preview receives the same layout Execute would give the editor.
    rvPreview->SetLayout(Layout());
}

void TfrmRVBack::btnSetAsDefaultClick()
{
    // Nothing is stored unless the user answers yes.
    if (!TMsgBoxUtils::ShowYesNo(TkwRSStore::Sole()->QuerySetDefaultBackAttributes(), mbrYes, this))
        return;
    const TRichViewLayout layout = Layout();
    TkwRichViewEditOptions *options = TkwRichViewEditOptions::Sole();
    // The colour is stored in the 0x00BBGGRR form, or as NoneColor when there is none.
    options->SetDefaultBackgroundColor(layout.BackgroundColor.isValid() ? BackColorValue(layout.BackgroundColor)
                                                                         : TkwRichViewEditOptions::NoneColor);
    options->SetDefaultBackgroundStyle(layout.BackgroundStyle);
    if (!layout.BackgroundImage.isNull()) {
        // The folder is created first, because the write fails without it.
        const QString folder = TkwRichViewEditOptions::OptionsFolder();
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/DefaultBackground.bmp");
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        layout.BackgroundImage.save(&buffer, "BMP");
        QString error;
        // The bitmap path is stored only after a successful write; on failure a warning is shown,
        // the stored path stays as it was, and the other defaults are still saved.
        if (TSafeSave::TryWriteFile(file, bytes, &error))
            options->SetDefaultBackgroundBitmap(file);
        else
            TMsgBoxUtils::ShowWarning(error, this);
    } else {
        // No picture clears the stored bitmap path.
        options->SetDefaultBackgroundBitmap(QString());
    }
    options->SetDefaultLeftMargin(layout.LeftMargin);
    options->SetDefaultTopMargin(layout.TopMargin);
    options->SetDefaultRightMargin(layout.RightMargin);
    options->SetDefaultBottomMargin(layout.BottomMargin);
}

bool TfrmRVBack::Execute(TRichViewEdit *AEditor, QWidget *AOwner)
{
    // Without an editor, no dialog is shown.
    if (!AEditor)
        return false;
    std::unique_ptr<TfrmRVBack> form(CreateForm<TfrmRVBack>(AOwner));
    form->SetLayout(AEditor->Layout());
    // Read-only is checked after the dialog closes; then, as on cancel, the editor is left
    // unchanged and the result is false.
    if (form->ShowModal() != QDialog::Accepted || AEditor->isReadOnly())
        return false;
    AEditor->SetLayout(form->Layout());
    // Marks the document changed so the edit counts as unsaved.
    AEditor->document()->setModified(true);
    // The data-aware control counts a layout change as an edit.
    Q_EMIT AEditor->document()->contentsChanged();
    return true;
}
