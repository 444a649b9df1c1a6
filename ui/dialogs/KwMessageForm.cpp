/*
 * Builds and runs the program's message form. Build lays out the icon, message, check box and
 * buttons by hand from dialog units of the message font, and wires each button to ButtonClicked
 * with its modal result. SetModalResult ends the modal run for any result but mrNone. ShowModal
 * resets the result and any stored error, runs the base modal loop, then rethrows an error that
 * RunAutoExecProc caught after showEvent posted it. keyPressEvent and reject turn keys and the
 * close box into button presses or mrCancel, and the waiting kind ignores typing.
 */
#include "ui/dialogs/KwMessageForm.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/KwUtils.h"
#include "foundation/dialogs/ModalResult.h"

#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <array>
#include <cmath>
#include <utility>

namespace {

// One kind of button: its flag in the button set, its object name, and the modal result its click
// gives.
struct TButtonKind
{
    TMsgDlgBtn Kind;
    const char *Name;
    int ModalResult;
};

// The buttons in the order they stand on the form.
constexpr std::array<TButtonKind, 11> CButtonKinds = {{
    {mbYes, "Yes", mrYes},
    {mbNo, "No", mrNo},
    {mbOK, "OK", mrOk},
    {mbCancel, "Cancel", mrCancel},
    {mbAbort, "Abort", mrAbort},
    {mbRetry, "Retry", mrRetry},
    {mbIgnore, "Ignore", mrIgnore},
    {mbAll, "All", mrAll},
    {mbNoToAll, "NoToAll", mrNoToAll},
    {mbYesToAll, "YesToAll", mrYesToAll},
    {mbHelp, "Help", mrNone}, // shows help, the form stays open
}};

// The Help button's handler for every form; when empty, DefaultShowHtmlHelp runs instead.
TkwMessageForm::TShowHtmlHelpProc g_showHtmlHelp;

constexpr int CIconSize = 32;
constexpr int CCheckBoxHeight = 17;
// With the check box the buttons move down 17 + 8 + 4 = 29 pixels and the form grows by 17 + 16 =
// 33, leaving 4 more below the buttons.
constexpr int CCheckBoxButtonShift = CCheckBoxHeight + 8 + 4;
constexpr int CCheckBoxExtraHeight = CCheckBoxHeight + 16;
// The client width never falls below this, however short the message or few the buttons.
constexpr int CMinClientWidth = 300;

// a * b / c rounded to the nearest integer, as dialog units are scaled.
int MulDiv(int a, int b, int c)
{
    // lround rounds halves away from zero: MulDiv(50, 7, 4) is 87.5, giving 88.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

QStyle::StandardPixmap IconOf(TMsgDlgType AType)
{
    switch (AType) {
    case mtWarning: return QStyle::SP_MessageBoxWarning;
    case mtError: return QStyle::SP_MessageBoxCritical;
    case mtInformation: return QStyle::SP_MessageBoxInformation;
    case mtConfirmation: return QStyle::SP_MessageBoxQuestion;
    case mtWait: return QStyle::SP_BrowserReload;
    // SP_CustomBase marks "no icon"; Build tests for it.
    default: return QStyle::SP_CustomBase; // no icon
    }
}

void DefaultShowHtmlHelp(const QString &AHelpFile, const QString &AHelpTopic)
{
    // Without a file name, or when the file does not exist, the Help button does nothing.
    if (AHelpFile.isEmpty() || !QFileInfo::exists(AHelpFile))
        return;
    QUrl url = QUrl::fromLocalFile(AHelpFile);
    // The topic becomes the URL fragment, so topic "intro" gives a URL ending in "#intro".
    if (!AHelpTopic.isEmpty())
        url.setFragment(AHelpTopic);
    QDesktopServices::openUrl(url);
}

} // namespace

TkwMessageForm::TkwMessageForm(QWidget *AOwnerForm, const QString &AMsg, TMsgDlgType AType,
                               TMsgDlgButtons AButtons, bool AWithCheckBox)
    : TkwBaseForm(AOwnerForm)
{
    Build(AMsg, AType, AButtons, AWithCheckBox);
}

TkwMessageForm::~TkwMessageForm() = default;

void TkwMessageForm::Build(const QString &AMsg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                           bool AWithCheckBox)
{
    setObjectName(QStringLiteral("MessageForm"));
    // The application's message-box font, which also sets the dialog units below.
    setFont(QApplication::font("QMessageBox"));
    setLayoutDirection(QGuiApplication::layoutDirection());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Dialog units of the form's font.
    const QFontMetrics metrics(font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average letter width, truncated: a 52-letter advance of 364 gives unitX 7. Horizontal
    // units are a quarter of it and vertical ones an eighth of the line height, so with unitY 16
    // the margins come to 14 and 16 and a button to at least 88 by 28.
    const int unitX = metrics.horizontalAdvance(letters) / 52;
    const int unitY = metrics.height();
    const int horzMargin = MulDiv(8, unitX, 4);
    const int vertMargin = MulDiv(8, unitY, 8);
    const int horzSpacing = MulDiv(10, unitX, 4);
    const int vertSpacing = MulDiv(10, unitY, 8);
    int buttonWidth = MulDiv(50, unitX, 4);
    const int buttonHeight = MulDiv(14, unitY, 8);
    const int buttonSpacing = MulDiv(4, unitX, 4);

    // The buttons with the captions of the language in use, all as wide as
    // the widest of them needs on this form (its font and style).
    TkwRSStore *captions = TkwRSStore::Sole();
    QList<std::pair<const TButtonKind *, QPushButton *>> buttons;
    for (const TButtonKind &kind : CButtonKinds) {
        // Only kinds in AButtons get a button, and always in the table's order.
        if (!HasMsgDlgButton(AButtons, kind.Kind))
            continue;
        auto *button = new QPushButton(captions->GetMsgDlgBtnCaptions(kind.Kind), this);
        button->setObjectName(QString::fromLatin1(kind.Name));
        buttons.append({&kind, button});
        // One caption that needs more room widens every button.
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    }
    const int buttonCount = static_cast<int>(buttons.size());

    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Without any screen the layout uses a 1024 by 768 area.
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // The text wraps at half the screen width; the zero height lets the rectangle grow to hold all
    // its lines.
    const QRect textRect = metrics.boundingRect(QRect(0, 0, screenRect.width() / 2, 0),
                                                Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, AMsg);
    const QStyle::StandardPixmap icon = IconOf(AType);
    const bool hasIcon = icon != QStyle::SP_CustomBase;
    int iconTextWidth = textRect.width();
    int iconTextHeight = textRect.height();
    // The icon sits left of the text with the horizontal spacing between them, and the row is at
    // least as tall as the icon.
    if (hasIcon) {
        iconTextWidth += CIconSize + horzSpacing;
        iconTextHeight = std::max(iconTextHeight, CIconSize);
    }
    const int buttonGroupWidth =
        buttonCount > 0 ? buttonCount * buttonWidth + (buttonCount - 1) * buttonSpacing : 0;
    // Example: text 250 wide with an icon gives 250 + 32 + 18 = 300, and two buttons of 88 with
    // spacing 7 give 183, so the client width is 300 + 2 × 14 = 328.
    const int clientWidth =
        std::max(CMinClientWidth, std::max(iconTextWidth, buttonGroupWidth) + 2 * horzMargin);
    // The height stacks the margin, the icon-and-text row, the spacing, the buttons and the
    // margin, plus the check box's extra height.
    const int clientHeight = iconTextHeight + buttonHeight + vertSpacing + 2 * vertMargin
        + (AWithCheckBox ? CCheckBoxExtraHeight : 0);
    setFixedSize(clientWidth, clientHeight);
    QRect placed(0, 0, clientWidth, clientHeight);
    // Centred on the screen here; KwMessageDlgPosHelp may place it again.
    placed.moveCenter(screenRect.center());
    setGeometry(placed);

    setWindowTitle(TkwUtils::GetProductNameFromAppTitle());

    if (hasIcon) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        image->setGeometry(horzMargin, vertMargin, CIconSize, CIconSize);
        image->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(CIconSize, CIconSize));
    }

    FMessage = new QLabel(this);
    FMessage->setObjectName(QStringLiteral("Message"));
    FMessage->setTextFormat(Qt::PlainText);
    FMessage->setWordWrap(true);
    FMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FMessage->setText(AMsg);
    // Without an icon this is the margin alone; with one the message starts after the icon and
    // spacing, e.g. 14 + 32 + 18 = 64. Right-to-left layouts mirror it across the client width.
    int messageLeft = iconTextWidth - textRect.width() + horzMargin;
    if (layoutDirection() == Qt::RightToLeft)
        messageLeft = clientWidth - messageLeft - textRect.width();
    FMessage->setGeometry(messageLeft, vertMargin, textRect.width(), textRect.height());

    // The check box, then the buttons, start one spacing below the taller of icon and text.
    const int belowText = iconTextHeight + vertMargin + vertSpacing;
    if (AWithCheckBox) {
        FDontShowAgain = new QCheckBox(captions->MsgDlgDontShowAgain(), this);
        FDontShowAgain->setObjectName(QStringLiteral("DontShowAgain"));
        FDontShowAgain->setGeometry(horzMargin, belowText, clientWidth - 2 * horzMargin, CCheckBoxHeight);
    }

    FWaiting = AType == mtWait;
    const TMsgDlgBtn defaultKind =
        HasMsgDlgButton(AButtons, mbOK) ? mbOK : HasMsgDlgButton(AButtons, mbYes) ? mbYes : mbRetry;
    const TMsgDlgBtn cancelKind =
        HasMsgDlgButton(AButtons, mbCancel) ? mbCancel : HasMsgDlgButton(AButtons, mbNo) ? mbNo : mbOK;
    // Centres the button row; integer division drops an odd leftover pixel.
    int left = (clientWidth - buttonGroupWidth) / 2;
    const int top = belowText + (AWithCheckBox ? CCheckBoxButtonShift : 0);
    for (const auto &[kindOf, button] : buttons) {
        const TButtonKind &kind = *kindOf;
        button->setGeometry(left, top, buttonWidth, buttonHeight);
        const int modalResult = kind.ModalResult;
        // The result is captured by value; Help's mrNone makes ButtonClicked show help instead of
        // closing.
        connect(button, &QPushButton::clicked, this, [this, modalResult] { ButtonClicked(modalResult); });
        FButtons.append(button);
        left += buttonWidth + buttonSpacing;
        if (FWaiting) {
            // Neither Enter nor Space reaches a button of a waiting box.
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        if (kind.Kind == defaultKind) {
            button->setDefault(true);
            button->setFocus();
            FDefaultButton = button;
        }
        if (kind.Kind == cancelKind)
            FCancelButton = button;
    }
    // A waiting box loses its close box whatever the caller asks.
    if (FWaiting)
        RemoveCloseBox();
    // The buttons were made first, to be measured: Tab still reaches them
    // after the check box.
    QWidget *previous = FDontShowAgain;
    // The chain runs from the check box through the buttons in table order; without a check box it
    // starts at the first button.
    for (QPushButton *button : std::as_const(FButtons)) {
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

int TkwMessageForm::ShowModal()
{
    // Each run starts with no result and no stored error, so a form shown again neither returns
    // nor rethrows the last one.
    FModalResult = mrNone;
    FAutoExecError = nullptr;
    const QPointer<TkwMessageForm> self(this);
    const int result = TkwBaseForm::ShowModal();
    // Once the form is freed no member may be read, the stored error included.
    if (!self)
        return result;  // freed with its owner while it showed
    if (FAutoExecError)
        std::rethrow_exception(FAutoExecError);
    return result;
}

void TkwMessageForm::SetHelp(const QString &AHelpFile, const QString &AHelpTopic)
{
    FHelpFile = AHelpFile;
    FHelpTopic = AHelpTopic;
}

void TkwMessageForm::RemoveCloseBox()
{
    FNoCloseBox = true;
    // Replaces the flags whole: a dialog with a title bar only, with no close button and no window
    // menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TkwMessageForm::SetBusyCursor(bool ABusy)
{
    if (ABusy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void TkwMessageForm::SetModalResult(int AModalResult)
{
    FModalResult = AModalResult;
    // mrNone only stores the value and leaves the form open; any other value ends the modal run
    // with it.
    if (AModalResult != mrNone)
        done(AModalResult);
}

void TkwMessageForm::SetShowHtmlHelpProc(const TShowHtmlHelpProc &AProc)
{
    g_showHtmlHelp = AProc;
}

void TkwMessageForm::reject()
{
    // Closing the window: Escape is handled in keyPressEvent.
    if (!FNoCloseBox)
        SetModalResult(mrCancel);
}

void TkwMessageForm::showEvent(QShowEvent *AEvent)
{
    TkwBaseForm::showEvent(AEvent);
    // FActivated limits the procedure to one run, even when the form shows again.
    if (FActivated)
        return;
    FActivated = true;
    // Posted, so that the form is up before the procedure starts its work.
    if (FAutoExecProc)
        QMetaObject::invokeMethod(this, [this] { RunAutoExecProc(); }, Qt::QueuedConnection);
}

void TkwMessageForm::keyPressEvent(QKeyEvent *AEvent)
{
    // Dropping the keypad flag lets a key typed on the keypad match as well.
    const Qt::KeyboardModifiers modifiers = AEvent->modifiers() & ~Qt::KeypadModifier;
    // Checked first, so Ctrl+C works in every kind of box, the waiting one too.
    if (AEvent->key() == Qt::Key_C && modifiers == Qt::ControlModifier) {
        CopyToClipboard();
        AEvent->accept();
        return;
    }
    // In a waiting box every key but Ctrl+C is accepted here and goes no further, ahead of the
    // Escape and letter checks.
    if (FWaiting) {
        // Typing meant for another window: a button answers a click or Alt
        // with its letter only (the button's own shortcut).
        AEvent->accept();
        return;
    }
    if (AEvent->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        // Escape only clicks the cancel button; without one it does nothing and never reaches
        // reject.
        if (FCancelButton)
            FCancelButton->click();
        AEvent->accept();
        return;
    }
    // As in the desktop's own boxes, the underlined letter of a button
    // presses it without Alt ("y" for "&Yes").
    if ((modifiers & ~Qt::ShiftModifier) == Qt::NoModifier) {
        if (QAbstractButton *button = ButtonOfMnemonic(AEvent->key())) {
            button->click();
            AEvent->accept();
            return;
        }
    }
    TkwBaseForm::keyPressEvent(AEvent);
}

QAbstractButton *TkwMessageForm::ButtonOfMnemonic(int AKey) const
{
    // A key without a code matches no button.
    if (AKey == 0 || AKey == Qt::Key_unknown)
        return nullptr;
    QList<QAbstractButton *> buttons(FButtons.cbegin(), FButtons.cend());
    if (FDontShowAgain)
        buttons.append(FDontShowAgain);
    for (QAbstractButton *button : buttons) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        // The first visible, enabled match wins: buttons in table order, then the check box, whose
        // click toggles it. QKeySequence::mnemonic gives Alt plus the letter, and only the key
        // part is compared.
        if (!mnemonic.isEmpty() && mnemonic[0].key() == AKey && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

void TkwMessageForm::ButtonClicked(int AModalResult)
{
    // Every button but Help closes the form with its result.
    if (AModalResult != mrNone) {
        SetModalResult(AModalResult);
        return;
    }
    // A handler set with SetShowHtmlHelpProc takes the place of the default.
    if (g_showHtmlHelp)
        g_showHtmlHelp(FHelpFile, FHelpTopic);
    else
        DefaultShowHtmlHelp(FHelpFile, FHelpTopic);
}

void TkwMessageForm::RunAutoExecProc()
{
    if (!FAutoExecProc)
        return;
    try {
        // The procedure may end the form itself through SetModalResult.
        FAutoExecProc(this);
    } catch (...) {
        // Never through Qt's event loop: kept and raised again by ShowModal.
        FAutoExecError = std::current_exception();
        // done(mrNone) ends the run here, unlike SetModalResult(mrNone), which leaves the form
        // open.
        done(mrNone);
    }
}

void TkwMessageForm::CopyToClipboard()
{
    QApplication::beep();
    QGuiApplication::clipboard()->setText(CopyText());
}

QString TkwMessageForm::CopyText() const
{
    const QString lineBreak = QStringLiteral("\r\n");
    // Lines of 27 dashes frame the title, the message and the button row, each followed by a CR LF
    // break.
    const QString line = QString(27, QLatin1Char('-')) + lineBreak;
    QString buttons;
    for (const QPushButton *button : FButtons)
        buttons += QString(button->text()).remove(QLatin1Char('&')) + QStringLiteral("   ");
    return line + windowTitle() + lineBreak + line + FMessage->text() + lineBreak + line + buttons + lineBreak
        + line;
}
