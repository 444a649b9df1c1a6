/*
 * Implements the paragraph dialog for a QTextEdit. Execute creates the form, has LoadFrom copy the
 * current block format and the document's tab distance into the controls, shows the form modally,
 * and on OK has ApplyTo write the controls back. First-line indent and line spacing are each held
 * in a combo box plus a spin box: the combo gives the kind or sign, the spin the amount.
 * UpdateLineSpacingEdit reconfigures the line-spacing spin whenever its combo changes.
 * btnSetAsDefaultClick encodes the same controls into the stored defaults instead of the editor.
 */
#include "ui/richedit/FrmRVPara.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/options/KwRichViewEditOptions.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "ui/KwCreateForm.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// A spin box for a length in pixels, from AMin to 2000, with the unit as its suffix; the object
// name lets the form find and translate it.
QSpinBox *NewParaSpin(QWidget *AParent, const char *AName, int AMin = 0)
{
    auto *spin = new QSpinBox(AParent);
    spin->setObjectName(QLatin1String(AName));
    spin->setRange(AMin, 2000);
    spin->setSuffix(QLatin1Char(' ') + TkwRSStore::Sole()->PixelUnit());
    return spin;
}

// A caption named for translation, for the control ABuddy.
QLabel *NewParaLabel(QWidget *AParent, const char *AName, const QString &ACaption, QWidget *ABuddy)
{
    auto *label = new QLabel(ACaption, AParent);
    label->setObjectName(QLatin1String(AName));
    // The buddy lets the caption's "&" mnemonic move focus to the control.
    label->setBuddy(ABuddy);
    return label;
}

QGroupBox *NewParaGroup(QWidget *AParent, const char *AName, const QString &ACaption)
{
    auto *group = new QGroupBox(ACaption, AParent);
    group->setObjectName(QLatin1String(AName));
    return group;
}

// Indexed by cmbAlignment, in the same order as its items (Left, Right, Center, Justify).
// AlignAbsolute keeps left and right literal in right-to-left layouts.
const Qt::Alignment ParaAlignments[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute,
                                       Qt::AlignHCenter, Qt::AlignJustify};

} // namespace

TfrmRVPara::TfrmRVPara(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    setObjectName(QStringLiteral("frmRVPara"));
    setWindowTitle(QStringLiteral("Paragraph"));
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));

    auto *indents = new QWidget(pcMain);
    indents->setObjectName(QStringLiteral("tsIndents"));
    cmbAlignment = new QComboBox(indents);
    cmbAlignment->setObjectName(QStringLiteral("cmbAlignment"));
    cmbAlignment->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center"),
                            QStringLiteral("Justify")});
    seLeftIndent = NewParaSpin(indents, "seLeftIndent");
    seRightIndent = NewParaSpin(indents, "seRightIndent");
    cmbFirstLine = new QComboBox(indents);
    cmbFirstLine->setObjectName(QStringLiteral("cmbFirstLine"));
    cmbFirstLine->addItems({QStringLiteral("(none)"), QStringLiteral("First line"), QStringLiteral("Hanging")});
    seFirstIndent = NewParaSpin(indents, "seFirstIndent");
    seSpaceBefore = NewParaSpin(indents, "seSpaceBefore");
    seSpaceAfter = NewParaSpin(indents, "seSpaceAfter");
    cmbLineSpacing = new QComboBox(indents);
    cmbLineSpacing->setObjectName(QStringLiteral("cmbLineSpacing"));
    cmbLineSpacing->addItems({QStringLiteral("Single"), QStringLiteral("1.5 lines"), QStringLiteral("Double"),
                              QStringLiteral("At least"), QStringLiteral("Exactly"), QStringLiteral("Multiple")});
    seLineSpacing = new QDoubleSpinBox(indents);
    seLineSpacing->setObjectName(QStringLiteral("seLineSpacing"));
    // The spin's range, decimals and unit depend on the kind of spacing, so each index change
    // reconfigures it.
    connect(cmbLineSpacing, &QComboBox::currentIndexChanged, this, [this] { UpdateLineSpacingEdit(); });

    auto *alignForm = new QFormLayout;
    alignForm->addRow(NewParaLabel(indents, "lblAlignment", QStringLiteral("&Alignment:"), cmbAlignment), cmbAlignment);
    auto *indentBox = NewParaGroup(indents, "gbIndents", QStringLiteral("Indents"));
    auto *indentForm = new QFormLayout(indentBox);
    indentForm->addRow(NewParaLabel(indentBox, "lblLeftIndent", QStringLiteral("&Left:"), seLeftIndent), seLeftIndent);
    indentForm->addRow(NewParaLabel(indentBox, "lblRightIndent", QStringLiteral("&Right:"), seRightIndent),
                       seRightIndent);
    auto *firstRow = new QHBoxLayout;
    firstRow->addWidget(cmbFirstLine);
    firstRow->addWidget(seFirstIndent);
    indentForm->addRow(NewParaLabel(indentBox, "lblFirstLine", QStringLiteral("&First line:"), cmbFirstLine), firstRow);
    auto *spacingBox = NewParaGroup(indents, "gbSpacing", QStringLiteral("Spacing"));
    auto *spacingForm = new QFormLayout(spacingBox);
    spacingForm->addRow(NewParaLabel(spacingBox, "lblSpaceBefore", QStringLiteral("&Before:"), seSpaceBefore),
                        seSpaceBefore);
    spacingForm->addRow(NewParaLabel(spacingBox, "lblSpaceAfter", QStringLiteral("A&fter:"), seSpaceAfter),
                        seSpaceAfter);
    auto *lineRow = new QHBoxLayout;
    lineRow->addWidget(cmbLineSpacing);
    lineRow->addWidget(seLineSpacing);
    spacingForm->addRow(NewParaLabel(spacingBox, "lblLineSpacing", QStringLiteral("Line &spacing:"), cmbLineSpacing),
                        lineRow);
    auto *indentsLayout = new QVBoxLayout(indents);
    indentsLayout->addLayout(alignForm);
    indentsLayout->addWidget(indentBox);
    indentsLayout->addWidget(spacingBox);
    pcMain->addTab(indents, QStringLiteral("Indents and Spacing"));

    auto *tabs = new QWidget(pcMain);
    tabs->setObjectName(QStringLiteral("tsTabs"));
    // Tab distance starts at 80 px, with a minimum of 1. LoadFrom keeps this value when the
    // document reports no positive distance.
    seTabPosition = NewParaSpin(tabs, "seTabPosition", 1);
    seTabPosition->setValue(80);
    auto *tabsForm = new QFormLayout(tabs);
    tabsForm->addRow(NewParaLabel(tabs, "lblTabPosition", QStringLiteral("&Tab stop every:"), seTabPosition),
                     seTabPosition);
    pcMain->addTab(tabs, QStringLiteral("Tabs"));

    auto *flow = new QWidget(pcMain);
    flow->setObjectName(QStringLiteral("tsTextFlow"));
    cbKeepLinesTogether = new QCheckBox(QStringLiteral("&Keep lines together"), flow);
    cbKeepLinesTogether->setObjectName(QStringLiteral("cbKeepLinesTogether"));
    cbKeepWithNext = new QCheckBox(QStringLiteral("Page &break before"), flow);
    cbKeepWithNext->setObjectName(QStringLiteral("cbKeepWithNext"));
    auto *flowLayout = new QVBoxLayout(flow);
    flowLayout->addWidget(cbKeepLinesTogether);
    flowLayout->addWidget(cbKeepWithNext);
    flowLayout->addStretch();
    pcMain->addTab(flow, QStringLiteral("Text Flow"));

    btnSetAsDefault = new QPushButton(TkwRSStore::Sole()->SetAsDefault(), this);
    btnSetAsDefault->setObjectName(QStringLiteral("btnSetAsDefault"));
    connect(btnSetAsDefault, &QPushButton::clicked, this, &TfrmRVPara::btnSetAsDefaultClick);
    // "Set as Default" covers only the first page's values, so it is shown only while that tab is
    // current.
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int AIndex) { btnSetAsDefault->setVisible(AIndex == 0); });
    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnSetAsDefault);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcMain);
    layout->addLayout(bottom);
    // currentIndexChanged does not fire for the initial index, so the spin is configured once by
    // hand here.
    UpdateLineSpacingEdit();
}

void TfrmRVPara::UpdateLineSpacingEdit()
{
    const int kind = cmbLineSpacing->currentIndex();
    seLineSpacing->setEnabled(kind >= lsAtLeast);
    if (kind == lsMultiple) {
        seLineSpacing->setRange(0.5, 10);
        seLineSpacing->setDecimals(2);
        seLineSpacing->setSingleStep(0.1);
        seLineSpacing->setSuffix(QString());
        if (seLineSpacing->value() > 10 || seLineSpacing->value() < 0.5)
            seLineSpacing->setValue(1.3);
    } else {
        seLineSpacing->setRange(0, 500);
        seLineSpacing->setDecimals(0);
        seLineSpacing->setSingleStep(1);
        seLineSpacing->setSuffix(QLatin1Char(' ') + TkwRSStore::Sole()->PixelUnit());
    }
}

void TfrmRVPara::LoadFrom(QTextEdit *AEditor)
{
    const QTextBlockFormat format = AEditor->textCursor().blockFormat();
    // Alignment is tested in the order centre, justify, right and falls back to left, so a format
    // with no horizontal flag shows Left.
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    cmbAlignment->setCurrentIndex(align & Qt::AlignHCenter ? 2 : align & Qt::AlignJustify ? 3 : align & Qt::AlignRight ? 1 : 0);
    seLeftIndent->setValue(qRound(format.leftMargin()));
    seRightIndent->setValue(qRound(format.rightMargin()));
    const int first = qRound(format.textIndent());
    // A signed indent is split into kind and magnitude: 20 gives "First line" with 20, -20 gives
    // "Hanging" with 20, and 0 gives "(none)".
    cmbFirstLine->setCurrentIndex(first == 0 ? 0 : first > 0 ? 1 : 2);
    seFirstIndent->setValue(qAbs(first));
    seSpaceBefore->setValue(qRound(format.topMargin()));
    seSpaceAfter->setValue(qRound(format.bottomMargin()));
    const qreal height = format.lineHeight();
    switch (format.lineHeightType()) {
    // A proportional height is a percentage. 100, 150 and 200 map to the named kinds, and any
    // other becomes Multiple with the factor, e.g. 130 shows 1.30. The index is set before the
    // value, so the slot has already switched the spin to two decimals; otherwise 1.30 would round
    // to 1.
    case QTextBlockFormat::ProportionalHeight:
        if (qFuzzyCompare(height, 150))
            cmbLineSpacing->setCurrentIndex(lsOneAndHalf);
        else if (qFuzzyCompare(height, 200))
            cmbLineSpacing->setCurrentIndex(lsDouble);
        else if (qFuzzyCompare(height, 100))
            cmbLineSpacing->setCurrentIndex(lsSingle);
        else {
            cmbLineSpacing->setCurrentIndex(lsMultiple);
            seLineSpacing->setValue(height / 100.0);
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        cmbLineSpacing->setCurrentIndex(lsAtLeast);
        seLineSpacing->setValue(height);
        break;
    case QTextBlockFormat::FixedHeight:
        cmbLineSpacing->setCurrentIndex(lsExactly);
        seLineSpacing->setValue(height);
        break;
    default:
        cmbLineSpacing->setCurrentIndex(lsSingle);
        break;
    }
    cbKeepLinesTogether->setChecked(format.nonBreakableLines());
    cbKeepWithNext->setChecked(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    // Tab distance belongs to the whole document's default text option, not to the block.
    const QTextOption option = AEditor->document()->defaultTextOption();
    if (option.tabStopDistance() > 0)
        seTabPosition->setValue(qRound(option.tabStopDistance()));
}

void TfrmRVPara::ApplyTo(QTextEdit *AEditor) const
{
    // Every property is set explicitly on a fresh format, and mergeBlockFormat applies them to all
    // blocks the cursor's selection touches.
    QTextBlockFormat format;
    // qBound keeps a -1 index (no current item) from reading outside the table.
    format.setAlignment(ParaAlignments[qBound(0, cmbAlignment->currentIndex(), 3)]);
    format.setLeftMargin(seLeftIndent->value());
    format.setRightMargin(seRightIndent->value());
    const int first = cmbFirstLine->currentIndex() == 0 ? 0 : seFirstIndent->value();
    // Reverses the split done in LoadFrom: "Hanging" with 20 writes -20, and "(none)" writes 0
    // whatever the spin holds.
    format.setTextIndent(cmbFirstLine->currentIndex() == 2 ? -first : first);
    format.setTopMargin(seSpaceBefore->value());
    format.setBottomMargin(seSpaceAfter->value());
    switch (cmbLineSpacing->currentIndex()) {
    case lsOneAndHalf: format.setLineHeight(150, QTextBlockFormat::ProportionalHeight); break;
    case lsDouble: format.setLineHeight(200, QTextBlockFormat::ProportionalHeight); break;
    case lsAtLeast: format.setLineHeight(seLineSpacing->value(), QTextBlockFormat::MinimumHeight); break;
    case lsExactly: format.setLineHeight(seLineSpacing->value(), QTextBlockFormat::FixedHeight); break;
    case lsMultiple:
        // The factor becomes a percentage, and the value is never below 50: 1.25 gives 125, 0.3
        // gives 50.
        format.setLineHeight(qMax(50, qRound(seLineSpacing->value() * 100)), QTextBlockFormat::ProportionalHeight);
        break;
    default: format.setLineHeight(100, QTextBlockFormat::SingleHeight); break;
    }
    format.setNonBreakableLines(cbKeepLinesTogether->isChecked());
    format.setPageBreakPolicy(cbKeepWithNext->isChecked() ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    AEditor->textCursor().mergeBlockFormat(format);
    QTextOption option = AEditor->document()->defaultTextOption();
    // Applies to the whole document, not only the selected paragraphs.
    option.setTabStopDistance(seTabPosition->value());
    AEditor->document()->setDefaultTextOption(option);
}

void TfrmRVPara::btnSetAsDefaultClick()
{
    // Nothing is stored unless the user confirms.
    if (!TMsgBoxUtils::ShowYesNo(TkwRSStore::Sole()->QuerySetDefaultParaAttributes(), mbrYes, this))
        return;
    TkwRichViewEditOptions *options = TkwRichViewEditOptions::Sole();
    options->SetDefaultParaAlignment(cmbAlignment->currentIndex());
    const int first = cmbFirstLine->currentIndex() == 0 ? 0 : seFirstIndent->value();
    options->SetDefaultParaFirstIndent(cmbFirstLine->currentIndex() == 2 ? -first : first);
    options->SetDefaultParaLeftIndent(seLeftIndent->value());
    options->SetDefaultParaRightIndent(seRightIndent->value());
    options->SetDefaultParaSpaceBefore(seSpaceBefore->value());
    options->SetDefaultParaSpaceAfter(seSpaceAfter->value());
    // Defaults store line spacing as an integer and a type. Single, 1.5 lines, Double and Multiple
    // keep type 0 with a percentage, e.g. Multiple 1.25 gives 125. At least and Exactly store
    // rounded pixels with types 2 and 3, e.g. Exactly 18.4 gives 18, type 3.
    int spacing = 100;
    int type = 0;
    switch (cmbLineSpacing->currentIndex()) {
    case lsOneAndHalf: spacing = 150; break;
    case lsDouble: spacing = 200; break;
    case lsMultiple: spacing = qMax(50, qRound(seLineSpacing->value() * 100)); break;
    case lsAtLeast: spacing = qRound(seLineSpacing->value()); type = 2; break;
    case lsExactly: spacing = qRound(seLineSpacing->value()); type = 3; break;
    default: break;
    }
    options->SetDefaultParaLineSpacing(spacing);
    options->SetDefaultParaLineSpacingType(type);
}

bool TfrmRVPara::Execute(QTextEdit *AEditor, QWidget *AOwner)
{
    if (!AEditor)
        return false;
    // The unique_ptr deletes the form on every return path.
    std::unique_ptr<TfrmRVPara> form(CreateForm<TfrmRVPara>(AOwner));
    form->LoadFrom(AEditor);
    // A read-only editor still shows the dialog, but nothing is applied and false is returned.
    if (form->ShowModal() != QDialog::Accepted || AEditor->isReadOnly())
        return false;
    form->ApplyTo(AEditor);
    return true;
}
