/*
 * Three menu commands a quick action runs. Each stores its value when made and acts on it when
 * triggered. It does so through a lambda connected with the action itself as context, so the
 * connection ends when the action is freed.
 */
#include "shell/actions/InfoActionsCommands.h"

#include "foundation/widgets/ImagesStore.h"
#include "foundation/system/ShellUtils.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace {

// A value shown in a caption keeps its "&" (no hot key of its own).
QString InfoActionCaptionOr(const QString &ACaption, const QString &AValue)
{
    // A given caption is used as it is, with no escaping.
    if (!ACaption.isEmpty())
        return ACaption;
    QString text = AValue;
    // Doubling "&" makes it show literally: "a&b" becomes "a&&b" and reads "a&b" instead of
    // underlining b.
    return text.replace(u'&', QLatin1String("&&"));
}

} // namespace

TSendEmailAction::TSendEmailAction(QObject *AOwner, const QString &AEmailAddress, const QString &ACaption)
    : TBarAction(AOwner, QString())
    , FEmailAddress(AEmailAddress)
{
    setText(InfoActionCaptionOr(ACaption, AEmailAddress));
    connect(this, &QAction::triggered, this, [this] {
        // Spaces around the address are dropped; a blank address does nothing.
        const QString address = FEmailAddress.trimmed();
        if (!address.isEmpty())
            TShellUtils::SendMailToOrTell(address, QString(), QString());
    });
}

TVisitWebpageAction::TVisitWebpageAction(QObject *AOwner, const QString &AWebpage, const QString &ACaption)
    : TBarAction(AOwner, QString())
    , FWebpage(AWebpage)
{
    setText(InfoActionCaptionOr(ACaption, AWebpage));
    connect(this, &QAction::triggered, this, [this] {
        // The stored page is turned into a URL first; an empty result means there is nothing to
        // open.
        const QString url = TShellUtils::GetWebPageURL(FWebpage);
        if (!url.isEmpty())
            TShellUtils::OpenURLOrTell(url);
    });
}

TCopyToClipboardAction::TCopyToClipboardAction(QObject *AOwner, const QString &AText, const QString &ACaption)
    : TBarAction(AOwner, QString())
    , FText(AText)
{
    // The caption is taken as given; the callers in InfoActionsOfTypes have already escaped it.
    setText(ACaption);
    SetImageIndex(TImagesStore::ImageIndexOfCopy());
    connect(this, &QAction::triggered, this, [this] {
        // The clipboard may be missing, in which case the trigger does nothing.
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(FText);
    });
}
