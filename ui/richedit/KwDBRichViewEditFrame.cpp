/*
 * Builds the editing form: the data-aware rich-text control inside a main panel, with the two tool
 * bars and a hidden note bar above it and, when a strip maker exists, a fixed-width attachment
 * strip to its right. The constructor connects the control's caret, selection, undo and redo
 * signals to UpdateActions and UpdateCaretDisplay, so the tool-bar state follows the caret. A
 * field that loads empty first gets the new-document defaults. Hyperlink clicks pass a scheme
 * check before the shell opens them. The form registers for app-language changes in the
 * constructor and unregisters in the destructor, and skin-change events refresh the border colour.
 */
#include "ui/richedit/KwDBRichViewEditFrame.h"

#include "foundation/i18n/KwMultiLang.h"
#include "foundation/widgets/KwOfficeColors.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/RichViewUtils.h"
#include "foundation/system/ShellUtils.h"

#include "platform/core/Format.h"
#include "platform/richedit/RVAControlPanel.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/richedit/KwRichViewAttachmentStrip.h"
#include "ui/theme/KwSkinChangedEvent.h"

#include <QtCore/QUrl>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextDocument>
#include <QtGui/QTextOption>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {

// The schemes a document's hyperlink may open.
bool RichViewLinkAllowed(const QUrl &AUrl)
{
    // The scheme is lowercased first, so "HTTPS" passes. A URL that QUrl marks invalid is refused
    // even with an allowed scheme, and any other scheme, such as "file" or "javascript", is
    // refused.
    const QString scheme = AUrl.scheme().toLower();
    return AUrl.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
                              || scheme == QLatin1String("mailto"));
}

} // namespace

TkwDBRichViewEditFrame::TkwDBRichViewEditFrame(QWidget *AOwner)
    : TkwBaseForm(AOwner, Qt::Widget)
{
    setObjectName(QStringLiteral("kwDBRichViewEditFrame"));
    setWindowFlags(Qt::Widget);
    // These palette colours are where the font-colour and background-colour pickers start until
    // the user picks others.
    FFontColor = palette().color(QPalette::WindowText);
    FFontBackColor = palette().color(QPalette::Window);

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    rveMain = new TDBRichViewEditDx(pnlMain);
    rveMain->SetBorderColor(TkwOfficeColors::GetBorderColor());
    // The filter lets eventFilter below see the control's focus-in and Escape key events.
    rveMain->installEventFilter(this);
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    pnlForeign = new QWidget(pnlMain);
    pnlForeign->setObjectName(QStringLiteral("pnlForeign"));
    auto *foreignLabel = new QLabel(QStringLiteral("This text was written by another program and cannot be shown "
                                                   "here with its formatting. Its plain text is shown."),
                                    pnlForeign);
    foreignLabel->setObjectName(QStringLiteral("lblForeign"));
    foreignLabel->setWordWrap(true);
    btnReplaceForeign = new QPushButton(QStringLiteral("&Edit as Plain Text"), pnlForeign);
    btnReplaceForeign->setObjectName(QStringLiteral("btnReplaceForeign"));
    auto *foreignLayout = new QHBoxLayout(pnlForeign);
    foreignLayout->setContentsMargins(4, 2, 4, 2);
    foreignLayout->addWidget(foreignLabel, 1);
    foreignLayout->addWidget(btnReplaceForeign);
    // The note bar stays hidden until the control reports foreign content through
    // ForeignContentChanged(true).
    pnlForeign->hide();
    connect(btnReplaceForeign, &QPushButton::clicked, this, [this] {
        // No is the default answer, so pressing Enter does not replace the formatted content.
        if (TMsgBoxUtils::ShowYesNo(TkwRSStore::Sole()->QueryReplaceForeignFormatting(), mbrNo, this))
            rveMain->ReplaceForeignContent();
    });
    connect(rveMain, &TDBRichViewEdit::ForeignContentChanged, this, [this](bool AForeign) {
        pnlForeign->setVisible(AForeign);
        UpdateActions();
    });

    BuildActions();
    BuildBars();
    BuildMenus();
    // The top-to-bottom order is main tool bar, advanced tool bar, note bar, then the editor.
    // tbMain and tbAdvance exist here only because BuildBars ran just before, and the editor's
    // stretch factor of 1 gives it all the spare height.
    mainLayout->addWidget(tbMain);
    mainLayout->addWidget(tbAdvance);
    mainLayout->addWidget(pnlForeign);
    mainLayout->addWidget(rveMain, 1);

    // Make can return nullptr, and then the form has no strip. That is why this line and every
    // FAttachments use elsewhere are guarded.
    FAttachments = IkwRichViewAttachmentStrip::Make(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(pnlMain, 1);
    if (FAttachments) {
        FAttachments->Widget()->setFixedWidth(100);
        layout->addWidget(FAttachments->Widget());
    }

    connect(rveMain, &QTextEdit::currentCharFormatChanged, this, [this] { UpdateCaretDisplay(); });
    connect(rveMain, &QTextEdit::cursorPositionChanged, this, [this] { UpdateActions(); });
    connect(rveMain, &QTextEdit::selectionChanged, this, [this] { UpdateActions(); });
    connect(rveMain, &QTextEdit::undoAvailable, this, [this] { UpdateActions(); });
    connect(rveMain, &QTextEdit::redoAvailable, this, [this] { UpdateActions(); });
    connect(rveMain, &TRichViewEdit::HyperlinkClicked, this, &TkwDBRichViewEditFrame::FollowHyperlink);
    // For an empty field the defaults are applied before the caret display is refreshed, so the
    // tool bars show the default font rather than a bare one.
    connect(rveMain, &TDBRichViewEdit::FieldLoaded, this, [this](bool AEmpty) {
        if (AEmpty)
            ApplyDefaultsToEmptyDocument();
        UpdateCaretDisplay();
    });
    rveMain->setContextMenuPolicy(Qt::CustomContextMenu);
    // The read-only menu is shown when either the form's own flag or the control's read-only state
    // is set.
    connect(rveMain, &QWidget::customContextMenuRequested, this, [this](const QPoint &APos) {
        (FReadOnly || rveMain->isReadOnly() ? pmReadOnly : pmEdit)->popup(rveMain->mapToGlobal(APos));
    });

    // The control panel's language is set once here; AppLanguageChanged repeats the same call
    // whenever the app language changes later.
    TRichViewUtils::SetLanguage(TRVAControlPanel::Instance(), TkwMultiLang::Sole()->GetCurrLangID(),
                                TkwMultiLang::Sole()->GetCurrSubLangIDs());
    TkwMultiLang::Sole()->RegisterAppLanguageChangedListener(this);
    ApplyReadingDirection();
    UpdateCaretDisplay();
    UpdateActions();
}

TkwDBRichViewEditFrame::~TkwDBRichViewEditFrame()
{
    CloseFindDialog();
    CloseSpellCheckDialog();
    // Sole(false) is checked for nullptr before unregistering.
    if (TkwMultiLang *lang = TkwMultiLang::Sole(false))
        lang->UnRegisterAppLanguageChangedListener(this);
}

QAction *TkwDBRichViewEditFrame::Action(const QString &AName) const
{
    // Only direct children are searched. NewAction parents every action to this form, so each one
    // is found by its object name, and an unknown name gives nullptr.
    return findChild<QAction *>(AName, Qt::FindDirectChildrenOnly);
}

void TkwDBRichViewEditFrame::FollowHyperlink(const QString &ATarget)
{
    // StrictMode makes a malformed target an invalid URL, which RichViewLinkAllowed then rejects.
    const QUrl url(ATarget, QUrl::StrictMode);
    if (!RichViewLinkAllowed(url)) {
        TMsgBoxUtils::ShowWarning(Format(TkwRSStore::Sole()->LinkNotFollowedFmt(), {ATarget}), this);
        return;
    }
    TShellUtils::OpenURLOrTell(url.toString(), this);
}

void TkwDBRichViewEditFrame::ApplyReadingDirection()
{
    // Qt lays out right-to-left text on every system, so the option alone
    // decides.
    TOptions *options = TOptions::Sole(false);
    // Only the option value 1 turns right-to-left on. Without an options object the layout is
    // left-to-right.
    const bool rtl = options && options->GetBiDiMode() == 1;
    rveMain->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // Setting the widget's direction alone does not change the text's direction, so the document's
    // default text option is set as well.
    QTextOption option = rveMain->document()->defaultTextOption();
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    rveMain->document()->setDefaultTextOption(option);
}

void TkwDBRichViewEditFrame::AppLanguageChanged()
{
    TRichViewUtils::SetLanguage(TRVAControlPanel::Instance(), TkwMultiLang::Sole()->GetCurrLangID(),
                                TkwMultiLang::Sole()->GetCurrSubLangIDs());
}

bool TkwDBRichViewEditFrame::event(QEvent *AEvent)
{
    // On a skin change the border colour is read again before the event continues to the base
    // form.
    if (AEvent->type() == TkwSkinChangedEvent::EventType)
        rveMain->SetBorderColor(TkwOfficeColors::GetBorderColor());
    return TkwBaseForm::event(AEvent);
}

bool TkwDBRichViewEditFrame::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Each time the control gains focus it becomes the control panel's default control, as the
    // paragraph and background commands also do before their dialogs.
    if (AWatched == rveMain && AEvent->type() == QEvent::FocusIn)
        TRVAControlPanel::Instance().SetDefaultControl(rveMain);
    // Returning false for Escape lets the key reach the control and skips the base form's filter
    // for that key.
    if (AWatched == rveMain && AEvent->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(AEvent)->key() == Qt::Key_Escape)
        return false;
    return TkwBaseForm::eventFilter(AWatched, AEvent);
}
