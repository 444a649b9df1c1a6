/*
 * Provides the shared tabbed editor of the password-like records. The constructor builds the
 * General, All Fields and Comment pages. Subclasses then fill General row by row with the Add...
 * helpers, which put a label in column 0 and the control in column 1 of FGeneralGrid and advance
 * FRow. FinishGeneralPage closes the page with the first comment editor and the associated-infos
 * frame. Both comment editors are bound to C_Comment, so pcMainChange posts their values on each
 * page switch. The hide-password state lives in the open file's options and reaches each editor
 * through the virtual ApplyHidePassword.
 */
#include "editors/other/EditOtherInfoBaseForm.h"

#include "editors/ContactLinkUtils.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBEdit.h"
#include "editors/passwordgen/KwDBPasswordEdit.h"
#include "foundation/widgets/UIUtils.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "ui/dataedit/EditInfoAllFieldsFrame.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "ui/controls/KwGroupLine.h"
#include "ui/dataedit/PasswordUtils.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The "..." picture of the buttons inside the address edits.
QIcon OtherEditorEllipsisIcon(const QWidget *AWidget)
{
    // The 16-by-16 pixmap starts transparent and gets "..." centred in the widget's button-text
    // colour, so the icon follows the palette.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(AWidget->palette().color(QPalette::ButtonText));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("..."));
    return QIcon(pixmap);
}

// "edtTitle" -> "lblTitle".
QString OtherEditorLabelName(const QString &AControlName)
{
    // Only the first matching prefix is cut. "cbo" is tried before "cb", so "cboType" becomes
    // "lblType" and not "lbloType". A name with none of the prefixes keeps all its text after
    // "lbl".
    QString name = AControlName;
    for (const char *prefix : {"edt", "cbo", "cb", "mm"})
        if (name.startsWith(QLatin1String(prefix))) {
            name.remove(0, int(qstrlen(prefix)));
            break;
        }
    return QStringLiteral("lbl") + name;
}

} // namespace

TEditOtherInfoBaseForm::TEditOtherInfoBaseForm(QWidget *AOwner)
    : TEditInfoBaseForm(AOwner)
{
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));

    tsGeneral = new QWidget(pcMain);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    auto *generalLayout = new QVBoxLayout(tsGeneral);
    FGeneralGrid = new QGridLayout();
    // Column 1, the controls, takes all the spare width; the labels keep their natural width.
    FGeneralGrid->setColumnStretch(1, 1);
    generalLayout->addLayout(FGeneralGrid);
    pcMain->addTab(tsGeneral, QStringLiteral("General"));

    tsAllFields = new QWidget(pcMain);
    tsAllFields->setObjectName(QStringLiteral("tsAllFields"));
    (new QVBoxLayout(tsAllFields))->setContentsMargins(0, 0, 0, 0);
    // The page starts empty with zero margins; pcMainChange later moves the all-fields frame into
    // this layout so that it fills the page.
    pcMain->addTab(tsAllFields, QStringLiteral("All Fields"));

    tsComment = new QWidget(pcMain);
    tsComment->setObjectName(QStringLiteral("tsComment"));
    auto *commentLayout = new QVBoxLayout(tsComment);
    // This is a second editor of the same C_Comment field that edtComment1 shows on the General
    // page.
    edtComment2 = new TkwDBRichViewEdit(tsComment);
    edtComment2->setObjectName(QStringLiteral("edtComment2"));
    edtComment2->SetDataField(QStringLiteral("C_Comment"));
    edtComment2->SetDataSource(dsInfo());
    commentLayout->addWidget(edtComment2);
    pcMain->addTab(tsComment, QStringLiteral("Comment"));

    SetEditorWidget(pcMain);
    connect(pcMain, &QTabWidget::currentChanged, this, &TEditOtherInfoBaseForm::pcMainChange);
}

TEditOtherInfoBaseForm::~TEditOtherInfoBaseForm() = default;

QList<TkwDBRichViewEdit *> TEditOtherInfoBaseForm::GetRichViewEdits() const
{
    // edtComment1 is null in this list until FinishGeneralPage has run.
    return {edtComment1, edtComment2};
}

void TEditOtherInfoBaseForm::ConfigActions()
{
    TEditInfoBaseForm::ConfigActions();
    // Base setup runs first and the hide state after it, so the boxes show the setting as it is
    // now.
    ApplyHidePassword();
}

void TEditOtherInfoBaseForm::RefreshAllFieldsFrame()
{
    TEditInfoBaseForm::RefreshAllFieldsFrame();
    ApplyHidePassword();
}

void TEditOtherInfoBaseForm::pcMainChange(int AIndex)
{
    // The comment editors' dialogs close before their page is left.
    CloseRichViewDialogs();
    // The comment shows on two pages: what was typed on one shows on the other.
    for (TkwDBRichViewEdit *edit : GetRichViewEdits())
        TUIUtils::PostEditValue(edit);
    // Only a switch to All Fields moves the frame.
    if (pcMain->widget(AIndex) != tsAllFields)
        return;
    auto *frame = findChild<TEditInfoAllFieldsFrame *>();
    // The frame is searched for among all the form's descendants. Nothing happens when it does not
    // exist yet or is already on the page, so repeated switches do not add it twice.
    if (!frame || frame->parentWidget() == tsAllFields)
        return;
    frame->setParent(tsAllFields);
    tsAllFields->layout()->addWidget(frame);
    // setParent hides a widget, so it is shown again once it is in the page's layout.
    frame->show();
}

bool TEditOtherInfoBaseForm::HidePasswordInEdit()
{
    TFileOptions *options = TFileOptions::Sole(false);
    // With no file open there is no setting to read, and the answer is to hide.
    return !options || options->GeneralFileOptionsObj()->HidePasswordInEdit();
}

void TEditOtherInfoBaseForm::SetHidePasswordInEdit(bool AValue)
{
    // With no file open the change is dropped, though the caller still applies the box to the
    // field.
    if (TFileOptions *options = TFileOptions::Sole(false))
        options->GeneralFileOptionsObj()->SetHidePasswordInEdit(AValue);
}

// --- building the general page ---------------------------------------------------

void TEditOtherInfoBaseForm::AddRow(const QString &ACaption, QWidget *AControl)
{
    auto *label = new QLabel(ACaption, tsGeneral);
    // The label is named after the control, so "edtHost" gives "lblHost". The buddy makes the
    // caption's & key focus the control.
    label->setObjectName(OtherEditorLabelName(AControl->objectName()));
    label->setBuddy(AControl);
    // FRow is the next free row; each helper that fills a row advances it once.
    FGeneralGrid->addWidget(label, FRow, 0);
    FGeneralGrid->addWidget(AControl, FRow, 1);
    ++FRow;
}

void TEditOtherInfoBaseForm::AddWideRow(QWidget *AControl)
{
    // The control spans one row and both columns.
    FGeneralGrid->addWidget(AControl, FRow, 0, 1, 2);
    ++FRow;
}

void TEditOtherInfoBaseForm::AddGroupLine(const QString &ACaption, const char *AName)
{
    auto *line = new TkwGroupLine(tsGeneral);
    line->setObjectName(QString::fromLatin1(AName));
    line->SetCaption(ACaption);
    AddWideRow(line);
}

TkwDBEdit *TEditOtherInfoBaseForm::AddEdit(const QString &ACaption, const char *AName, const char *AField)
{
    auto *edit = new TkwDBEdit(tsGeneral);
    edit->setObjectName(QString::fromLatin1(AName));
    edit->SetDataField(QString::fromLatin1(AField));
    edit->SetDataSource(dsInfo());
    AddRow(ACaption, edit);
    return edit;
}

TkwDBEdit *TEditOtherInfoBaseForm::AddButtonEdit(const QString &ACaption, const char *AName, const char *AField,
                                                 const std::function<void()> &AOnClick)
{
    TkwDBEdit *edit = AddEdit(ACaption, AName, AField);
    // The button is an action at the trailing end of the line edit, with its icon drawn from the
    // edit's palette.
    QAction *button = edit->addAction(OtherEditorEllipsisIcon(edit), QLineEdit::TrailingPosition);
    button->setObjectName(edit->objectName() + QStringLiteral("Button"));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Open"));
    // AOnClick is captured by value, so the caller's std::function may go out of scope after this
    // returns.
    connect(button, &QAction::triggered, this, [AOnClick] { AOnClick(); });
    return edit;
}

TkwDBEdit *TEditOtherInfoBaseForm::AddPortEdit(const QString &ACaption, const char *AName, const char *AField)
{
    TkwDBEdit *edit = AddEdit(ACaption, AName, AField);
    // The expression is compiled once and shared by all port edits. Zero to nine digits pass, so
    // the field can be cleared, and "80a" is refused at the 'a'. The maximum length of 9 matches
    // the expression.
    static const QRegularExpression nineDigits(QStringLiteral("\\d{0,9}"));
    edit->setValidator(new QRegularExpressionValidator(nineDigits, edit));
    edit->setMaxLength(9);
    return edit;
}

void TEditOtherInfoBaseForm::AddRowWithHideBox(const QString &ACaption, QWidget *AControl,
                                               const QString &AHideCaption, const char *AHideName,
                                               QCheckBox *&AHideBox)
{
    auto *row = new QWidget(tsGeneral);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The control is moved from tsGeneral into the row widget, where the control stretches and the
    // box keeps its size.
    AControl->setParent(row);
    // AHideBox is written through the reference, so the caller's member pointer is set when this
    // returns.
    AHideBox = new QCheckBox(AHideCaption, row);
    AHideBox->setObjectName(QString::fromLatin1(AHideName));
    layout->addWidget(AControl, 1);
    layout->addWidget(AHideBox);
    AddRow(ACaption, row);
    // The label names the field, not the row.
    if (auto *label = qobject_cast<QLabel *>(FGeneralGrid->itemAtPosition(FRow - 1, 0)->widget())) {
        label->setObjectName(OtherEditorLabelName(AControl->objectName()));
        label->setBuddy(AControl);
    }
}

TkwDBPasswordEdit *TEditOtherInfoBaseForm::AddPasswordEdit(const QString &ACaption, const char *AName,
                                                           const char *AField, const QString &AHideCaption,
                                                           const char *AHideName, QCheckBox *&AHideBox)
{
    auto *edit = new TkwDBPasswordEdit(tsGeneral);
    edit->setObjectName(QString::fromLatin1(AName));
    edit->SetDataField(QString::fromLatin1(AField));
    edit->SetDataSource(dsInfo());
    AddRowWithHideBox(ACaption, edit, AHideCaption, AHideName, AHideBox);
    return edit;
}

TkwDBEdit *TEditOtherInfoBaseForm::AddHideableEdit(const QString &ACaption, const char *AName, const char *AField,
                                                   const QString &AHideCaption, const char *AHideName,
                                                   QCheckBox *&AHideBox)
{
    auto *edit = new TkwDBEdit(tsGeneral);
    edit->setObjectName(QString::fromLatin1(AName));
    edit->SetDataField(QString::fromLatin1(AField));
    edit->SetDataSource(dsInfo());
    AddRowWithHideBox(ACaption, edit, AHideCaption, AHideName, AHideBox);
    return edit;
}

void TEditOtherInfoBaseForm::ConfigPasswordCtrl(TkwDBPasswordEdit *AEdit, bool AHide)
{
    // The hide state is applied to the line edit inside the password edit, which Editor() returns.
    TPasswordUtils::ConfigPasswordCtrl(AEdit->Editor(), AHide);
}

void TEditOtherInfoBaseForm::ConfigPasswordCtrl(QLineEdit *AEdit, bool AHide)
{
    TPasswordUtils::ConfigPasswordCtrl(AEdit, AHide);
}

void TEditOtherInfoBaseForm::FinishGeneralPage()
{
    auto *label = new QLabel(QStringLiteral("Co&mment:"), tsGeneral);
    label->setObjectName(QStringLiteral("lblComment"));
    // The caption is top-aligned so that it sits at the top of the tall comment editor.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    edtComment1 = new TkwDBRichViewEdit(tsGeneral);
    edtComment1->setObjectName(QStringLiteral("edtComment1"));
    edtComment1->SetDataField(QStringLiteral("C_Comment"));
    edtComment1->SetDataSource(dsInfo());
    label->setBuddy(edtComment1);
    FGeneralGrid->addWidget(label, FRow, 0);
    FGeneralGrid->addWidget(edtComment1, FRow, 1);
    // Stretch 1 gives this row all the spare height of the grid.
    FGeneralGrid->setRowStretch(FRow, 1);
    ++FRow;
    fraContactsCategories = new TEditInfoAssociatedInfosFrame(tsGeneral);
    fraContactsCategories->setObjectName(QStringLiteral("fraContactsCategories"));
    // The frame goes into the page's outer vertical layout, under the grid rather than in it. The
    // cast holds because the constructor gave tsGeneral a QVBoxLayout.
    static_cast<QVBoxLayout *>(tsGeneral->layout())->addWidget(fraContactsCategories);
    FGeneralGrid->setRowStretch(FRow, 0);
}

void TEditOtherInfoBaseForm::OpenWebAddress(const QString &AText)
{
    // Whitespace-only text counts as empty, so "  " opens nothing.
    if (AText.trimmed().isEmpty())
        return;
    TContactLinkUtils::OpenWebPage(AText);
}
