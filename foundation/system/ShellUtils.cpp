/*
 * Opens files, addresses and mail through the desktop, starts programs with parameters as detached
 * processes, and writes launcher files in the desktop, start menu and autostart folders. A file
 * that is a program opens only after a confirmation: the question set with SetOpenProgramQuestion
 * (shared and guarded by a mutex), or by default a Yes/No box. The *OrTell variants take the same
 * paths and add a warning that names what could not be opened. File associations are passed to
 * TFileAssociation.
 */
#include "foundation/system/ShellUtils.h"

#include "foundation/system/DesktopEntry.h"
#include "foundation/system/FileAssociation.h"
#include "foundation/files/FileUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "platform/core/Format.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <csignal>
#include <mutex>

namespace {

std::mutex g_QuestionLock;
TShellUtils::TOpenProgramQuestion g_Question;

bool AskOpenProgram(const QString &AFile)
{
    // The question is copied under the lock and called outside it, so it may itself call
    // SetOpenProgramQuestion, and a swap meanwhile does not touch the running one.
    TShellUtils::TOpenProgramQuestion question;
    {
        const std::lock_guard lock(g_QuestionLock);
        question = g_Question;
    }
    if (question)
        return question(AFile);
    // No is the box's default answer.
    return TMsgBoxUtils::ShowYesNo(
        Format(TkwRSStore::Sole()->OpenProgramFileConfirmationFmt(), {AFile}), mbrNo);
}

// True while the process lives (a process that ended but was not reaped yet
// counts as ended).
bool ProcessAlive(qint64 APid)
{
    // Signal 0 only tests the process: a process of another user fails with a permission error and
    // so counts as ended.
    if (::kill(static_cast<pid_t>(APid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(APid));
    // An unreadable stat file is taken as alive.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may itself hold ')', so the last one is searched; the state
    // letter follows it after a space, and 'Z' marks a process not yet reaped.
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || close + 2 >= text.size() || text.at(close + 2) != 'Z';
}

void WaitForProcess(qint64 APid, int AMilliseconds)
{
    const QDeadlineTimer deadline(AMilliseconds);
    // Polls every 20 ms; a process that ends is noticed at most that late.
    while (ProcessAlive(APid) && !deadline.hasExpired())
        QThread::msleep(20);
}

bool IsOpenableScheme(const QUrl &AUrl)
{
    const QString scheme = AUrl.scheme().toLower();
    // Only these four schemes are opened; file and other addresses are refused.
    return AUrl.isValid()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")
               || scheme == QLatin1String("mailto"));
}

enum class TDesktopOpen { Opened, Declined, Failed };

// A file opened by the desktop's application for it; a program file only
// after the user agreed.
TDesktopOpen OpenFileOnDesktop(const QString &AFile)
{
    const QFileInfo info(AFile);
    // The question gets the absolute path of the program file.
    if (TShellUtils::IsProgramFile(AFile) && !AskOpenProgram(info.absoluteFilePath()))
        return TDesktopOpen::Declined;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? TDesktopOpen::Opened
                                                                                    : TDesktopOpen::Failed;
}

void TellCannotOpen(const QString &AFormat, const QString &AWhat, QWidget *AOwner)
{
    TMsgBoxUtils::ShowWarning(Format(AFormat, {AWhat}), AOwner);
}

QString EscapeMailPart(const QString &AText)
{
    QString result = AText;
    // '%' is escaped first so that the escapes added after it are not escaped again; "a&b" becomes
    // "a%26b". Spaces and line breaks are left as they are.
    result.replace(u'%', QLatin1String("%25"));
    result.replace(u'<', QLatin1String("%3C"));
    result.replace(u'>', QLatin1String("%3E"));
    result.replace(u'?', QLatin1String("%3F"));
    result.replace(u'&', QLatin1String("%26"));
    result.replace(u'#', QLatin1String("%23"));
    return result;
}

} // namespace

bool TShellUtils::IsProgramFile(const QString &AFile)
{
    const QFileInfo info(AFile);
    // Folders and missing files are never program files.
    if (!info.isFile())
        return false;
    // Launcher files count as programs whatever their permissions.
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return true;
    // Any one execute bit is enough.
    return (info.permissions() & (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther)) != 0;
}

TShellUtils::TOpenProgramQuestion TShellUtils::SetOpenProgramQuestion(TOpenProgramQuestion AQuestion)
{
    const std::lock_guard lock(g_QuestionLock);
    // The previous question is handed back so the caller can restore it; an empty question brings
    // back the Yes/No box.
    std::swap(g_Question, AQuestion);
    return AQuestion;
}

void TShellUtils::OpenFile(const QString &AFile, const QString &AParams, int AWaitMilliseconds)
{
    // Without parameters the file goes to the desktop (with the confirmation for programs); with
    // parameters it is started as a program directly, without asking, in its own folder.
    if (AParams.isEmpty()) {
        OpenFileOnDesktop(AFile);
        return;
    }
    const QFileInfo info(AFile);
    qint64 pid = 0;
    // splitCommand reads shell-like quoting: -a "b c" gives the two arguments "-a" and "b c".
    if (!QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(AParams), info.absolutePath(),
                                 &pid)
        || pid <= 0)
        return;
    // 0 returns at once; a negative wait is as good as unlimited; a positive one waits that many
    // milliseconds or until the process ends.
    if (AWaitMilliseconds != 0)
        WaitForProcess(pid, AWaitMilliseconds < 0 ? 0x7FFFFFFF : AWaitMilliseconds);
}

bool TShellUtils::OpenURL(const QString &AURL)
{
    const QUrl url(AURL.trimmed());
    return IsOpenableScheme(url) && QDesktopServices::openUrl(url);
}

QString TShellUtils::GetWebPageURL(const QString &AText)
{
    QString text = AText.trimmed();
    if (text.isEmpty())
        return QString();
    static const QRegularExpression schemePrefix(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    static const QRegularExpression hostWithPort(QStringLiteral("^[^/:]+:\\d+(/|$)"));
    if (!schemePrefix.match(text).hasMatch() || hostWithPort.match(text).hasMatch())
        text.prepend(QStringLiteral("http://"));
    // StrictMode turns invalid characters into an invalid URL, which is refused below.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address without a host is refused, and so is mailto.
    if (!url.isValid() || url.host().isEmpty()
        || !(scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

QString TShellUtils::GetMailToURL(const QString &AEmailAddress, const QString &ASubject, const QString &ABody)
{
    // The address is percent-encoded except for '@'.
    QString result = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(AEmailAddress, "@"));
    if (ASubject.isEmpty() && ABody.isEmpty())
        return result;
    result += u'?';
    if (!ASubject.isEmpty())
        result += QStringLiteral("subject=") + EscapeMailPart(ASubject);
    if (!ABody.isEmpty()) {
        if (!ASubject.isEmpty())
            result += u'&';
        // CR LF pairs become %0A; '&' in the subject or body is already escaped so it cannot start
        // a field of its own.
        result += QStringLiteral("body=") + EscapeMailPart(ABody).replace(QLatin1String("\r\n"), QLatin1String("%0A"));
    }
    return result;
}

void TShellUtils::SendMailTo(const QString &AEmailAddress, const QString &ASubject, const QString &ABody)
{
    // Failure to open is not reported.
    OpenURL(GetMailToURL(AEmailAddress, ASubject, ABody));
}

bool TShellUtils::OpenFileOrTell(const QString &AFile, QWidget *AOwner)
{
    switch (OpenFileOnDesktop(AFile)) {
    case TDesktopOpen::Opened:
        return true;
    // The user already said no, so nothing is shown.
    case TDesktopOpen::Declined:
        return false;
    case TDesktopOpen::Failed:
        break;
    }
    TellCannotOpen(TkwRSStore::Sole()->NoProgramOpensFileFmt(), QDir::toNativeSeparators(QFileInfo(AFile).absoluteFilePath()),
                   AOwner);
    return false;
}

bool TShellUtils::OpenURLOrTell(const QString &AURL, QWidget *AOwner)
{
    const QUrl url(AURL.trimmed());
    // A refused scheme gives false without a message.
    if (!IsOpenableScheme(url))
        return false;
    if (QDesktopServices::openUrl(url))
        return true;
    TellCannotOpen(TkwRSStore::Sole()->NoProgramOpensAddressFmt(), url.toString(), AOwner);
    return false;
}

bool TShellUtils::SendMailToOrTell(const QString &AEmailAddress, const QString &ASubject, const QString &ABody,
                                   QWidget *AOwner)
{
    const QUrl url(GetMailToURL(AEmailAddress, ASubject, ABody));
    // The URL always starts with "mailto:", so this fails only when the QUrl is invalid.
    if (!IsOpenableScheme(url))
        return false;
    if (QDesktopServices::openUrl(url))
        return true;
    // The warning names the mail address, not the whole mailto URL.
    TellCannotOpen(TkwRSStore::Sole()->NoMailProgramFmt(), AEmailAddress, AOwner);
    return false;
}

QString TShellUtils::GetShellLinkFile(TShellLinkKind AKind, const QString &ALinkName)
{
    QString folder;
    switch (AKind) {
    case slkDesktop:
        folder = TFileUtils::GetSpecialFolderPath(sfDesktop);
        break;
    case slkStartMenu:
        folder = TFileUtils::GetSpecialFolderPath(sfStartMenu);
        break;
    case slkStartup:
        folder = TFileUtils::GetSpecialFolderPath(sfStartup);
        break;
    case slkQuickLaunch:
        // Quick launch has no folder, so every link call for it fails or does nothing.
        break;
    }
    // A name with '/' is refused so that the launcher stays in the folder: "App" on the desktop
    // gives "<desktop>/App.desktop".
    if (folder.isEmpty() || ALinkName.isEmpty() || ALinkName.contains(u'/'))
        return QString();
    return folder + u'/' + ALinkName + QStringLiteral(".desktop");
}

bool TShellUtils::CreateShellLink(TShellLinkKind AKind, const QString &AShortcutTo, const QString &ALinkName,
                                  const QString &AParameters)
{
    const QString file = GetShellLinkFile(AKind, ALinkName);
    if (file.isEmpty() || AShortcutTo.isEmpty())
        return false;
    const QFileInfo target(AShortcutTo);
    TDesktopEntry entry;
    entry.Name = ALinkName;
    entry.Program = target.absoluteFilePath();
    // Parameters are split like a command line, and the program runs in its own folder.
    entry.Arguments = QProcess::splitCommand(AParameters);
    entry.WorkingFolder = target.absolutePath();
    return entry.Save(file);
}

bool TShellUtils::ShellLinkExists(TShellLinkKind AKind, const QString &ALinkName)
{
    const QString file = GetShellLinkFile(AKind, ALinkName);
    TDesktopEntry entry;
    // A file that is there but does not load as a desktop entry counts as absent.
    return !file.isEmpty() && TDesktopEntry::Load(file, entry);
}

void TShellUtils::DeleteShellLink(TShellLinkKind AKind, const QString &ALinkName)
{
    const QString file = GetShellLinkFile(AKind, ALinkName);
    // A failed removal is not reported.
    if (!file.isEmpty())
        QFile::remove(file);
}

void TShellUtils::CreateFileAssociation(const QString &AFileExt, const QString &ACommandFile)
{
    // Each call builds its own TFileAssociation from the extension and program path.
    TFileAssociation(AFileExt, ACommandFile).Create();
}

void TShellUtils::DeleteFileAssociation(const QString &AFileExt, const QString &ACommandFile)
{
    TFileAssociation(AFileExt, ACommandFile).Delete();
}

bool TShellUtils::FileAssociationExists(const QString &AFileExt, const QString &ACommandFile)
{
    return TFileAssociation(AFileExt, ACommandFile).Exists();
}
