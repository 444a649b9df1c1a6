/*
 * Execute reuses the news window if one is open, else creates it, then fills it through SetNews
 * and brings it to the front. The window deletes itself on close, and a guarded pointer empties
 * then, so the next Execute builds a fresh one. The link is a plain QLabel turned into a link by
 * an event filter: hovering recolours it, and a left-button release opens the address if it is
 * http or https, then closes the window. Fonts follow the language setting and are applied again
 * on a language change.
 */
#include "services/news/NewsForm.h"

#include "foundation/i18n/KwMultiLang.h"
#include "foundation/system/ShellUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QEnterEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// Becomes null by itself when the window is deleted, which WA_DeleteOnClose does on close.
QPointer<TNewsForm> g_NewsForm;

bool IsNewsWebAddress(const QString &AURL)
{
    const QUrl url(AURL.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

TNewsForm *TNewsForm::Execute(const IkwNewsEntryPtr &ANewsEntry, QWidget *AOwner)
{
    TNewsForm *form = g_NewsForm.data();
    if (!form)
    {
        // Only a new window gets an owner; an open one keeps its first owner.
        form = CreateForm<TNewsForm>(TUIUtils::GetOwner(AOwner, aoMainForm));
        g_NewsForm = form;
    }
    form->SetNews(ANewsEntry);
    TUIUtils::ShowForm(form);
    form->raise();
    form->activateWindow();
    return form;
}

TNewsForm *TNewsForm::Current()
{
    return g_NewsForm.data();
}

TNewsForm::TNewsForm(QWidget *AOwner)
    : TkwBaseForm(AOwner, Qt::Window)
{
    setObjectName(QStringLiteral("NewsForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    mmContent = new QPlainTextEdit(this);
    mmContent->setObjectName(QStringLiteral("mmContent"));
    mmContent->setReadOnly(true);

    lblURL = new QLabel(this);
    lblURL->setObjectName(QStringLiteral("lblURL"));
    lblURL->setTextFormat(Qt::PlainText);
    lblURL->setCursor(Qt::PointingHandCursor);
    lblURL->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(mmContent, 1);
    layout->addWidget(lblURL);

    resize(443, 389);
    // Centres the window on the primary screen's free area; without a screen it stays where Qt
    // places it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ApplyFonts();
}

TNewsForm::~TNewsForm() = default;

void TNewsForm::SetNews(const IkwNewsEntryPtr &ANewsEntry)
{
    FNews = ANewsEntry;
    // A null entry leaves the window's earlier contents on show.
    if (!FNews)
        return;
    // Marked on every SetNews, so passing the same entry again marks it again.
    FNews->MarkAsReaded();
    setWindowTitle(FNews->GetTitle());
    mmContent->setPlainText(FNews->GetContent());
    lblURL->setText(FNews->GetURLTitle());
    // Without a link title the label is hidden, so the link cannot be clicked at all.
    lblURL->setVisible(!FNews->GetURLTitle().isEmpty());
    lblURL->setToolTip(FNews->GetURL());
}

void TNewsForm::AppLanguageChanged()
{
    // The caption is the item's title, whatever the language.
    if (FNews)
        setWindowTitle(FNews->GetTitle());
    ApplyFonts();
}

void TNewsForm::ApplyFonts()
{
    QFont font = this->font();
    // The larger size of the language setting, or 12 points when that object is not there.
    if (TkwMultiLang *multiLang = TkwMultiLang::Sole(false))
        font.setPointSize(multiLang->GetLargerFontSize());
    else
        font.setPointSize(12);
    mmContent->setFont(font);
    font.setUnderline(true);
    lblURL->setFont(font);
    // Resets the label to the not-hovered blue after its palette may have been replaced along with
    // the font.
    SetLinkHot(false);
}

void TNewsForm::SetLinkHot(bool AHot)
{
    QPalette palette = lblURL->palette();
    palette.setColor(QPalette::WindowText, AHot ? Qt::red : Qt::blue);
    lblURL->setPalette(palette);
}

void TNewsForm::OpenLink()
{
    // The address comes from the product site: only a web page opens.
    if (FNews && IsNewsWebAddress(FNews->GetURL()))
        TShellUtils::OpenURLOrTell(FNews->GetURL().trimmed(), this);
    // Closes even when the address is refused, so a click always ends the window.
    close();
}

bool TNewsForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == lblURL)
    {
        switch (AEvent->type())
        {
        case QEvent::Enter:
            SetLinkHot(true);
            break;
        case QEvent::Leave:
            SetLinkHot(false);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(AEvent)->button() == Qt::LeftButton)
            {
                OpenLink();
                // Consumes the release so nothing else acts on the click of a window that is now
                // closing.
                return true;
            }
            break;
        default:
            break;
        }
    }
    return TkwBaseForm::eventFilter(AWatched, AEvent);
}
