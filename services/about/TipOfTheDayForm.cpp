/*
 * Builds the tip window in code and keeps the shown tip in step with the index stored in
 * ITipsOptions. LoadTips fetches the tips through the given function and pulls the stored index
 * into range. ShowTip reads that index back to fill the text, and NextTip and PreviousTip write a
 * new index before showing it. Execute reuses the one open window through a guarded pointer. The
 * destructor moves the index on.
 */
#include "services/about/TipOfTheDayForm.h"

#include "foundation/i18n/KwMultiLang.h"
#include "foundation/options/TipsOptions.h"
#include "foundation/widgets/UIUtils.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {
// Guarded pointer that turns null once the form, deleted on close, is gone, so Execute then makes
// a new one.
QPointer<TTipOfTheDayForm> g_TipOfTheDayForm;
} // namespace

TTipOfTheDayForm::TTipOfTheDayForm(ITipsOptions *ATipsOptions, QWidget *AOwner, TGetTipsFunc AGetTipsFunc)
    : TkwBaseForm(AOwner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , FTipsOptions(ATipsOptions)
    , FGetTipsFunc(std::move(AGetTipsFunc))
{
    // Closing deletes the window, which runs the destructor and advances the stored index.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tip of the Day"));

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlTip"));
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    panel->setFrameShape(QFrame::StyledPanel);
    lblTitle = new QLabel(QStringLiteral("Did you know?"), panel);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    auto *separator = new QFrame(panel);
    separator->setObjectName(QStringLiteral("slTitle"));
    separator->setFixedHeight(2);
    separator->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f3f7f, stop:1 transparent);"));
    mmTip = new QPlainTextEdit(panel);
    mmTip->setObjectName(QStringLiteral("mmTip"));
    mmTip->setReadOnly(true);
    mmTip->setFrameShape(QFrame::NoFrame);
    mmTip->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmTip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmTip->setMinimumSize(380, 140);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(lblTitle);
    panelLayout->addWidget(separator);
    panelLayout->addWidget(mmTip, 1);

    cbShowTipsAtStartup = new QCheckBox(QStringLiteral("&Show tips at startup"), this);
    cbShowTipsAtStartup->setObjectName(QStringLiteral("cbShowTipsAtStartup"));
    btnPreviousTip = new QPushButton(QStringLiteral("&Previous Tip"), this);
    btnPreviousTip->setObjectName(QStringLiteral("btnPreviousTip"));
    btnNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    btnNextTip->setObjectName(QStringLiteral("btnNextTip"));
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnNextTip->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cbShowTipsAtStartup);
    buttons->addStretch(1);
    buttons->addWidget(btnPreviousTip);
    buttons->addWidget(btnNextTip);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);

    connect(btnNextTip, &QPushButton::clicked, this, &TTipOfTheDayForm::NextTip);
    connect(btnPreviousTip, &QPushButton::clicked, this, &TTipOfTheDayForm::PreviousTip);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // Only a user's click writes the option; the setChecked call below does not emit clicked, so
    // loading the state doesn't write it back.
    connect(cbShowTipsAtStartup, &QCheckBox::clicked, this, [this](bool AChecked) {
        if (FTipsOptions)
            FTipsOptions->SetShowTipsAtStartup(AChecked);
    });

    // Order matters: the tips and the clamped index must be in place before ShowTip reads them,
    // and the buttons follow the tips' count.
    LoadTips();
    SetFonts();
    cbShowTipsAtStartup->setChecked(FTipsOptions && FTipsOptions->GetShowTipsAtStartup());
    ShowTip();
    UpdateButtons();
}

// Example: with 5 tips and stored index 4, (4 + 1) % 5 = 0, so the next opening starts again with
// the first tip.
TTipOfTheDayForm::~TTipOfTheDayForm()
{
    // The next opening shows the next tip.
    if (!FTips.isEmpty() && FTipsOptions)
        FTipsOptions->SetCurrTipIndex((FTipsOptions->GetCurrTipIndex() + 1) % TipCount());
}

void TTipOfTheDayForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    SetFonts();
}

TTipOfTheDayForm *TTipOfTheDayForm::Current()
{
    return g_TipOfTheDayForm.data();
}

TTipOfTheDayForm *TTipOfTheDayForm::Execute(ITipsOptions *ATipsOptions, QWidget *AOwner, TGetTipsFunc AGetTipsFunc)
{
    // A window already open is shown again as it is; the options, owner and tips function passed
    // in are then not used.
    TTipOfTheDayForm *form = g_TipOfTheDayForm.data();
    if (!form) {
        form = CreateForm<TTipOfTheDayForm>(ATipsOptions, TUIUtils::GetOwner(AOwner, aoMainForm),
                                            std::move(AGetTipsFunc));
        g_TipOfTheDayForm = form;
        form->adjustSize();
    }
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

void TTipOfTheDayForm::AppLanguageChanged()
{
    SetFonts();
    LoadTips();
    ShowTip();
    UpdateButtons();
}

QString TTipOfTheDayForm::ShownTip() const
{
    return mmTip->toPlainText();
}

void TTipOfTheDayForm::NextTip()
{
    if (FTips.isEmpty() || !FTipsOptions)
        return;
    // Example: with 3 tips at index 2, (2 + 1) % 3 = 0 steps round to the first.
    StoreIndex((FTipsOptions->GetCurrTipIndex() + 1) % TipCount());
    ShowTip();
    UpdateButtons();
}

void TTipOfTheDayForm::PreviousTip()
{
    if (FTips.isEmpty() || !FTipsOptions)
        return;
    // From index 0 the step gives -1, which wraps to the last tip, TipCount() - 1.
    const int index = FTipsOptions->GetCurrTipIndex() - 1;
    StoreIndex(index < 0 ? TipCount() - 1 : index);
    ShowTip();
    UpdateButtons();
}

void TTipOfTheDayForm::LoadTips()
{
    FTips = FGetTipsFunc ? FGetTipsFunc() : QStringList();
    if (!FTipsOptions)
        return;
    const int stored = FTipsOptions->GetCurrTipIndex();
    // With tips, an out-of-range index is pulled into 0..count-1 (7 with 5 tips becomes 4); with
    // none, -1 is stored so ShowTip shows nothing. The option is written only when the value
    // changes.
    const int clamped = FTips.isEmpty() ? -1 : std::clamp(stored, 0, TipCount() - 1);
    if (clamped != stored)
        StoreIndex(clamped);
}

void TTipOfTheDayForm::ShowTip()
{
    // No options, or an index outside the tips such as the -1 stored for none, leaves the text
    // empty.
    const int index = FTipsOptions ? FTipsOptions->GetCurrTipIndex() : -1;
    mmTip->setPlainText(index >= 0 && index < TipCount() ? FTips.at(index) : QString());
}

void TTipOfTheDayForm::UpdateButtons()
{
    btnNextTip->setEnabled(!FTips.isEmpty());
    btnPreviousTip->setEnabled(!FTips.isEmpty());
}

void TTipOfTheDayForm::SetFonts()
{
    // The title starts from the form's font and takes the language's larger size only when it is
    // positive; the tip text gets the same font.
    QFont title = font();
    if (const int larger = TkwMultiLang::Sole()->GetLargerFontSize(); larger > 0)
        title.setPointSize(larger);
    lblTitle->setFont(title);
    QPalette titlePalette = lblTitle->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblTitle->setPalette(titlePalette);
    mmTip->setFont(title);
    QPalette tipPalette = mmTip->palette();
    tipPalette.setColor(QPalette::Text, Qt::black);
    mmTip->setPalette(tipPalette);
}

void TTipOfTheDayForm::StoreIndex(int AIndex)
{
    if (FTipsOptions)
        FTipsOptions->SetCurrTipIndex(AIndex);
}
