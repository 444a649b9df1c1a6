/*
 * Turns a help folder or page plus a topic into a file URL and hands it to the desktop's browser.
 * GetHelpPageUrl does the resolving: TopicPage splits off an anchor and accepts only an existing
 * page inside the help folder, and failing that the page given or the folder's index page is used.
 * Both Show methods use that same resolution; only ShowHtmlHelpOrTell tells the user by message
 * box when nothing opens.
 */
#include "foundation/system/HelpUtils.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace {

// The topic's page inside the folder; empty when it is not a page there.
QString TopicPage(const QString &AFolder, const QString &ATopic, QString &AAnchor)
{
    QString topic = ATopic.trimmed();
    // The anchor is everything after the first '#': "intro.htm#setup" gives the topic "intro.htm"
    // and the anchor "setup". AAnchor is left untouched when there is no '#'.
    const qsizetype hash = topic.indexOf(u'#');
    if (hash >= 0) {
        AAnchor = topic.mid(hash + 1);
        topic.truncate(hash);
    }
    // Backslashes count as folder separators and leading slashes are dropped, so "\guide\a.htm" is
    // read as "guide/a.htm" below the folder.
    topic.replace(u'\\', u'/');
    while (topic.startsWith(u'/'))
        topic.remove(0, 1);
    if (topic.isEmpty())
        return QString();
    const QString page = QDir::cleanPath(AFolder + u'/' + topic);
    // cleanPath has already resolved "..", so "../x.htm" falls outside and is refused; the added
    // slash keeps a sibling such as "help2" from passing for "help".
    if (!page.startsWith(QDir::cleanPath(AFolder) + u'/') || !QFileInfo(page).isFile())
        return QString();
    return page;
}

} // namespace

QString THelpUtils::GetHelpPageUrl(const QString &AHelpFile, const QString &AHelpTopic)
{
    const QFileInfo help(AHelpFile);
    if (AHelpFile.isEmpty() || !help.exists())
        return QString();
    // Without its closing slash, so that the pages in it are named with one.
    const QString folder = QDir::cleanPath(help.isDir() ? help.absoluteFilePath() : help.absolutePath());

    QString anchor;
    const QString page = TopicPage(folder, AHelpTopic, anchor);
    if (!page.isEmpty()) {
        QUrl url = QUrl::fromLocalFile(page);
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        return url.toString();
    }
    // When AHelpFile names a page rather than a folder, that page is the fallback and any anchor
    // is dropped.
    if (!help.isDir())
        return QUrl::fromLocalFile(help.absoluteFilePath()).toString();
    // "index.htm" is tried before "index.html".
    for (const char *start : {"index.htm", "index.html"}) {
        const QString file = folder + u'/' + QLatin1String(start);
        if (QFileInfo(file).isFile())
            return QUrl::fromLocalFile(file).toString();
    }
    return QString();
}

bool THelpUtils::ShowHtmlHelp(const QString &AHelpFile, const QString &AHelpTopic)
{
    const QString url = GetHelpPageUrl(AHelpFile, AHelpTopic);
    return !url.isEmpty() && QDesktopServices::openUrl(QUrl(url));
}

bool THelpUtils::ShowHtmlHelpOrTell(const QString &AHelpFile, const QString &AHelpTopic, QWidget *AOwner)
{
    const QString url = GetHelpPageUrl(AHelpFile, AHelpTopic);
    if (url.isEmpty()) {
        TMsgBoxUtils::ShowInfo(TVxRSStore::Sole()->HelpNotInstalled(), AOwner);
        return false;
    }
    if (QDesktopServices::openUrl(QUrl(url)))
        return true;
    // The URL is always a file URL here, so toLocalFile gives back the page's path, shown with the
    // system's separators and without the anchor.
    const QString page = QDir::toNativeSeparators(QUrl(url).toLocalFile());
    TMsgBoxUtils::ShowWarning(Format(TkwRSStore::Sole()->NoProgramOpensFileFmt(), {page}), AOwner);
    return false;
}
