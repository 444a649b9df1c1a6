#pragma once

#include <QtCore/QString>

class QWidget;

// The help: one folder of HTML pages per language, opened in the browser.
class THelpUtils
{
public:
    THelpUtils() = delete;

    // Nothing to set up or take down for the browser; kept for the start and
    // end of the program.
    static void InitializeHtmlHelp() {}
    static void UnInitializeHtmlHelp() {}
    // Opens a topic of the help: AHelpFile is the help folder (or one page
    // of it), AHelpTopic a page of that folder, optionally with "#anchor".
    // Nothing happens when the help does not exist; without a topic, or when
    // the topic's page does not exist, the folder's start page ("index.htm"
    // or "index.html", else the page given) is opened. False when nothing
    // was opened.
    static bool ShowHtmlHelp(const QString &AHelpFile, const QString &AHelpTopic);
    // The same for a person's command: when the help does not exist, a
    // message (owned by AOwner) says that no help is installed; when the
    // desktop cannot open the page, a warning names the page's file, so that
    // the person can open it by hand. False then.
    static bool ShowHtmlHelpOrTell(const QString &AHelpFile, const QString &AHelpTopic, QWidget *AOwner = nullptr);
    // The page ShowHtmlHelp opens; empty when there is none.
    static QString GetHelpPageUrl(const QString &AHelpFile, const QString &AHelpTopic);
};
