#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;

// Where a shell link goes: the desktop folder, the applications menu, the
// quick-launch bar (none on this desktop) and the autostart folder.
enum TShellLinkKind : int { slkDesktop, slkStartMenu, slkQuickLaunch, slkStartup };

// Files and addresses opened through the desktop, the mail program, shell
// links and file associations, the desktop's way: a link is a ".desktop"
// launcher, a file association a MIME type with the program as its default
// application. Nothing passes through a shell command line.
class TShellUtils
{
public:
    TShellUtils() = delete;

    // Without parameters the file is opened with the desktop's application
    // for it; a file that would run as a program (executable, or a ".desktop"
    // launcher) only after the user agreed (it may come from a shared data
    // file). With parameters the file is run as a program with them as its
    // arguments (split like a command line, quotes kept together), in the
    // file's folder; when AWaitMilliseconds is not 0, waits up to that long
    // for it to end.
    static void OpenFile(const QString &AFile, const QString &AParams = QString(), int AWaitMilliseconds = 0);
    // Opens http, https, ftp and mailto addresses in the desktop's
    // application for them; any other address is not opened (false).
    static bool OpenURL(const QString &AURL);
    // The web address to open for a typed web page: text without a scheme
    // is taken as a host ("http://" in front); only http, https and ftp
    // addresses with a host are answered. Empty when nothing is to be opened.
    static QString GetWebPageURL(const QString &AText);
    // Opens GetMailToURL in the mail program.
    static void SendMailTo(const QString &AEmailAddress, const QString &ASubject, const QString &ABody);

    // The same for a person's command: when the desktop has no program that
    // opens the file, the address or a new mail, a warning (owned by AOwner)
    // names the file, the address or the mail recipient, so that the person
    // can go on by hand; false then. A program file the person chose not to
    // open and an address that is not opened at all (OpenURL) give false
    // without a word.
    static bool OpenFileOrTell(const QString &AFile, QWidget *AOwner = nullptr);
    static bool OpenURLOrTell(const QString &AURL, QWidget *AOwner = nullptr);
    static bool SendMailToOrTell(const QString &AEmailAddress, const QString &ASubject, const QString &ABody,
                                 QWidget *AOwner = nullptr);
    // "mailto:" + address, then "?subject=…" and "&body=…" for the parts
    // that are not empty, both escaped ("%", "<", ">", "?", "&" and "#"; blanks
    // stay), line breaks (CR LF) of the body as "%0A". The address is
    // percent-encoded whole (its "@" kept): whatever it holds stays one
    // recipient and adds no headers, body or other recipients.
    static QString GetMailToURL(const QString &AEmailAddress, const QString &ASubject, const QString &ABody);

    // The launcher file of a link: the kind's folder (created when missing) +
    // name + ".desktop"; empty for the quick-launch bar.
    static QString GetShellLinkFile(TShellLinkKind AKind, const QString &ALinkName);
    // Writes the launcher: AShortcutTo with the arguments AParameters (split
    // like a command line), working folder the program's folder. False on any
    // error, and always for the quick-launch bar.
    static bool CreateShellLink(TShellLinkKind AKind, const QString &AShortcutTo, const QString &ALinkName,
                                const QString &AParameters);
    // True when the launcher file exists and reads as a launcher.
    static bool ShellLinkExists(TShellLinkKind AKind, const QString &ALinkName);
    // A missing file is no error.
    static void DeleteShellLink(TShellLinkKind AKind, const QString &ALinkName);

    // Files ending in AFileExt (with its dot) open with the program
    // ACommandFile; errors are swallowed (see TFileAssociation).
    static void CreateFileAssociation(const QString &AFileExt, const QString &ACommandFile);
    static void DeleteFileAssociation(const QString &AFileExt, const QString &ACommandFile);
    static bool FileAssociationExists(const QString &AFileExt, const QString &ACommandFile);

    // Asks whether a file that would run as a program is to be opened; true
    // to open it. The default shows a Yes/No message box (default No).
    using TOpenProgramQuestion = std::function<bool(const QString &AFile)>;
    // Replaces the question (tests answer it); an empty one puts the message
    // box back. Returns the previous question.
    static TOpenProgramQuestion SetOpenProgramQuestion(TOpenProgramQuestion AQuestion);
    // True for a file that would run as a program when opened: a ".desktop"
    // launcher, or a regular file with an execute permission.
    static bool IsProgramFile(const QString &AFile);
};
