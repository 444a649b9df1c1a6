/*
 * Base for the main window's work pages: a form that is embedded or frameless, with a gradient
 * caption strip at its top. It gives default answers to page queries: nothing to edit or print,
 * data always valid. Each Can* query works out all five edit flags through CanEdit and returns
 * one. Each edit command checks its Can* query first, then sends the command to the focused text
 * editor when a caret shows, or otherwise calls the page's own Do* handler. SafeSaveData checks
 * the data, saves it and swallows any exception.
 */
#include "shell/workpage/WorkPageBaseForm.h"

#include "foundation/widgets/UIUtils.h"
#include "platform/core/Format.h"
#include "ui/controls/KwEditCommands.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

namespace {

bool ClipboardHasText()
{
    // The clipboard may have no MIME data, which counts as no text.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// Runs the command on the focused text editor when one has the focus,
// otherwise the page's own command.
template <typename F>
void Route(bool AAllowed, TkwEditCommand ACommand, F APageCommand)
{
    if (!AAllowed)
        return;
    // A showing caret means a text editor has the focus and takes the command.
    if (TUIUtils::HasShowingCaretWindow())
        TkwEditCommands::Send(QApplication::focusWidget(), ACommand);
    else
        APageCommand();
}

} // namespace

TWorkPageBaseForm::TWorkPageBaseForm(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    // With an owner the page is a plain child widget; without one it is a top-level window without
    // a frame.
    if (AOwner)
        setParent(AOwner, Qt::Widget);
    else
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlCaption = new TKwPanel(this);
    pnlCaption->setObjectName(QStringLiteral("pnlCaption"));
    pnlCaption->setFixedHeight(22);
    pnlCaption->SetCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // This font is replaced by ApplyCaptionFont in AfterConstruction.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    pnlCaption->setFont(font);
    pnlCaption->SetGradientFill(true);
    pnlCaption->SetGradientColorStart(QColor(89, 135, 214));
    pnlCaption->SetGradientColorStop(QColor(3, 56, 147));
    pnlCaption->SetOffice2003CaptionStyle(true);
    // The strip stays at the top also while the page shows nothing else.
    layout->addWidget(pnlCaption, 0, Qt::AlignTop);
}

TWorkPageBaseForm::~TWorkPageBaseForm() = default;

void TWorkPageBaseForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    // A strip still at the constructor's 22 pixels grows to 24; a height a subclass changed is
    // left alone.
    if (pnlCaption->height() == 22 || pnlCaption->maximumHeight() == 22)
        pnlCaption->setFixedHeight(24);
    ApplyCaptionFont();
}

void TWorkPageBaseForm::AppLanguageChanged()
{
    ApplyCaptionFont();
}

void TWorkPageBaseForm::ApplyCaptionFont()
{
    // The caption font follows the page font: 8pt becomes 10pt bold, and a 13px font becomes 16px
    // bold.
    QFont font = this->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + 2);
    else
        font.setPixelSize(font.pixelSize() + 3);
    font.setBold(true);
    pnlCaption->setFont(font);
}

void TWorkPageBaseForm::SetWorkPageCaption(const QString &AValue)
{
    FWorkPageCaption = AValue;
    QString shown = AValue;
    // Doubling '&' shows it literally instead of as a mnemonic, so "A & B" becomes "A && B".
    // FWorkPageCaption keeps the raw text.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    pnlCaption->SetCaption(Format(QStringLiteral(" %s"), {shown}));
}

void TWorkPageBaseForm::GetEditState(bool &ACut, bool &ACopy, bool &APaste, bool &ADelete, bool &ASelectAll)
{
    ACut = ACopy = APaste = ADelete = ASelectAll = false;
}

bool TWorkPageBaseForm::CheckData(QString &AErrMsg)
{
    AErrMsg.clear();
    return true;
}

bool TWorkPageBaseForm::IsInfoWorkPage(const TInfoObjectClass * /*AInfoClass*/) const
{
    return false;
}

QObject *TWorkPageBaseForm::GetComponentToPrint(bool /*APreview*/)
{
    return nullptr;
}

// By default a date change just refreshes the view.
void TWorkPageBaseForm::RefreshViewWhenDateChanges()
{
    RefreshView();
}

void TWorkPageBaseForm::SetActiveControl()
{
    // Focus is taken only when the page can accept it.
    if (isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::OtherFocusReason);
}

void TWorkPageBaseForm::CanEdit(bool &ACut, bool &ACopy, bool &APaste, bool &ADelete, bool &ASelectAll)
{
    ACut = ACopy = APaste = ADelete = ASelectAll = false;
    QWidget *mainForm = TUIUtils::MainForm();
    // When the main window is not the active window, for example while a dialog is up, every flag
    // stays false.
    if (!mainForm || QApplication::activeWindow() != mainForm->window())
        return;
    const bool clipboardText = ClipboardHasText();
    const bool readOnly = TUIUtils::FocusedWindowIsReadOnly();
    // A text selection decides the flags. With no caret, the page's own GetEditState answers
    // instead.
    switch (TUIUtils::GetSelTextState()) {
    case stsNoSelText:
        APaste = clipboardText && !readOnly;
        ASelectAll = true;
        break;
    case stsHasSelText:
        ACut = !readOnly;
        ACopy = true;
        ADelete = !readOnly;
        APaste = clipboardText && !readOnly;
        ASelectAll = true;
        break;
    case stsNoCaret:
        GetEditState(ACut, ACopy, APaste, ADelete, ASelectAll);
        break;
    }
}

bool TWorkPageBaseForm::CanCut()
{
    // Each query runs CanEdit again, so it reflects the clipboard and focus at that moment.
    bool cut, copy, paste, del, selectAll;
    CanEdit(cut, copy, paste, del, selectAll);
    return cut;
}

bool TWorkPageBaseForm::CanCopy()
{
    bool cut, copy, paste, del, selectAll;
    CanEdit(cut, copy, paste, del, selectAll);
    return copy;
}

bool TWorkPageBaseForm::CanPaste()
{
    bool cut, copy, paste, del, selectAll;
    CanEdit(cut, copy, paste, del, selectAll);
    return paste;
}

bool TWorkPageBaseForm::CanDelete()
{
    bool cut, copy, paste, del, selectAll;
    CanEdit(cut, copy, paste, del, selectAll);
    return del;
}

bool TWorkPageBaseForm::CanSelectAll()
{
    bool cut, copy, paste, del, selectAll;
    CanEdit(cut, copy, paste, del, selectAll);
    return selectAll;
}

void TWorkPageBaseForm::Cut()
{
    Route(CanCut(), ecCut, [this] { DoCut(); });
}

void TWorkPageBaseForm::Copy()
{
    Route(CanCopy(), ecCopy, [this] { DoCopy(); });
}

void TWorkPageBaseForm::Paste()
{
    Route(CanPaste(), ecPaste, [this] { DoPaste(); });
}

void TWorkPageBaseForm::Delete()
{
    // Delete is sent to editors as ecClear.
    Route(CanDelete(), ecClear, [this] { DoDelete(); });
}

void TWorkPageBaseForm::SelectAll()
{
    Route(CanSelectAll(), ecSelectAll, [this] { DoSelectAll(); });
}

void TWorkPageBaseForm::SafeSaveData()
{
    try {
        QString message;
        // When CheckData fails, nothing is saved and the message is discarded.
        if (CheckData(message))
            SaveData();
    } catch (...) {
        // Leaving a page or closing the program is never blocked by a failed
        // save; the error text is dropped.
    }
}

int TWorkPageBaseForm::GetCaptionTextWidth() const
{
    QString text = pnlCaption->Caption();
    // This undoes the '&' doubling so the width measures the text as shown, including the leading
    // space.
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return QFontMetrics(pnlCaption->font()).horizontalAdvance(text);
}
