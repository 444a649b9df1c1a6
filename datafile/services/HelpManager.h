#pragma once

#include "datafile/services/WorkPageKind.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TIniFile;

// Which help topic belongs to a page. The topics live outside the program,
// in the "General" section of each language's "HelpInfo.ini" (English's
// when the language has none), so that every translation maps the pages to
// its own help pages. A missing file, section or key answers the empty
// topic; the caller then opens the help's start page.
class THelpManager
{
public:
    // Opens the current language's "HelpInfo.ini".
    THelpManager();
    // Opens the file given (tests, other callers that know it).
    explicit THelpManager(const QString &AHelpInfoFile);
    ~THelpManager();

    QString DefaultTopic() const { return Topic("Default"); }
    QString TodayViewTopic() const { return Topic("TodayView"); }
    QString CalendarViewTopic() const { return Topic("CalendarView"); }
    QString ContactViewTopic() const { return Topic("ContactView"); }
    QString EventViewTopic() const { return Topic("EventView"); }
    QString TaskViewTopic() const { return Topic("TaskView"); }
    QString DiaryViewTopic() const { return Topic("DiaryView"); }
    QString StickyNoteViewTopic() const { return Topic("StickyNoteView"); }
    QString NoteViewTopic() const { return Topic("NoteView"); }
    QString PasswordViewTopic() const { return Topic("PasswordView"); }
    QString SoftRegCodeViewTopic() const { return Topic("SoftRegCodeView"); }
    QString EmailAccountViewTopic() const { return Topic("EmailAccountView"); }
    QString FTPAccountViewTopic() const { return Topic("FTPAccountView"); }
    QString FavoriteURLViewTopic() const { return Topic("FavoriteURLView"); }
    QString AdvancedFindTopic() const { return Topic("AdvancedFind"); }
    QString RecycleBinTopic() const { return Topic("RecycleBin"); }
    QString ConnectToServerTopic() const { return Topic("ConnectToServer"); }

    // The topic of a page: for a record list that of its record type (the
    // empty topic for a type without one); AInfoTypeID counts only for
    // record lists.
    QString GetHelpTopicOfWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) const;

    // Each opens the file, answers and closes it again.
    static QString GetHelpTopic(TWorkPageKind AWorkPageKind, int AInfoTypeID);
    static QString GetDefaultHelpTopic();
    static QString GetConnectToServerHelpTopic();

    // The record layer tells the class name of a record type ("TContact",
    // "TEvent" ...; empty when the open file has no such type). It registers
    // the function at start-up; an empty one withdraws it.
    using TInfoClassNameFunc = std::function<QString(int AInfoTypeID)>;
    static void RegisterInfoClassNameFunc(TInfoClassNameFunc AFunc);

private:
    QString Topic(const char *AKey) const;

    std::unique_ptr<TIniFile> FIniFile;
};
