/*
 * Maps a work page to a help topic key and reads that key from the "General" section of an ini
 * file. For record lists, a registered function turns the record type id into a class name. That
 * name is looked up in a fixed table of view keys. The static helpers build a temporary manager
 * per call, so each reopens the current language's file.
 */
#include "datafile/services/HelpManager.h"

#include "foundation/app/Local.h"
#include "platform/ini/IniFile.h"

namespace {

THelpManager::TInfoClassNameFunc &HelpInfoClassNameFunc()
{
    static THelpManager::TInfoClassNameFunc func;
    return func;
}

// The record classes with a list topic, in the order they are tried.
struct THelpViewKey
{
    const char *ClassName;
    const char *Key;
};

// Each class name maps to the same key its matching XxxViewTopic accessor reads.
const THelpViewKey CHelpViewKeys[] = {
    {"TContact", "ContactView"},         {"TEvent", "EventView"},
    {"TTask", "TaskView"},               {"TDiary", "DiaryView"},
    {"TStickyNote", "StickyNoteView"},   {"TNote", "NoteView"},
    {"TPassword", "PasswordView"},       {"TSoftRegCode", "SoftRegCodeView"},
    {"TEmailAccount", "EmailAccountView"}, {"TFTPAccount", "FTPAccountView"},
    {"TFavoriteURL", "FavoriteURLView"},
};

} // namespace

THelpManager::THelpManager()
    : THelpManager(TLocal::GetHelpInfoFile())
{
}

THelpManager::THelpManager(const QString &AHelpInfoFile)
    : FIniFile(std::make_unique<TIniFile>(AHelpInfoFile))
{
}

THelpManager::~THelpManager() = default;

QString THelpManager::Topic(const char *AKey) const
{
    // A missing file, section or key answers the empty default.
    return FIniFile->ReadString(QStringLiteral("General"), QString::fromLatin1(AKey), QString());
}

QString THelpManager::GetHelpTopicOfWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) const
{
    switch (AWorkPageKind) {
    case wpkInfo: {
        const TInfoClassNameFunc &className = HelpInfoClassNameFunc();
        if (!className)
            return QString();
        const QString name = className(AInfoTypeID);
        // Names are compared exactly, letter case included; an unlisted or empty class name
        // answers the empty topic.
        for (const THelpViewKey &key : CHelpViewKeys) {
            if (name == QLatin1String(key.ClassName))
                return Topic(key.Key);
        }
        return QString();
    }
    case wpkToday:
        return TodayViewTopic();
    case wpkCalendar:
        return CalendarViewTopic();
    case wpkAdvancedFind:
        return AdvancedFindTopic();
    case wpkRecycleBin:
        return RecycleBinTopic();
    }
    // Reached only for a kind value outside the cases above.
    return QString();
}

QString THelpManager::GetHelpTopic(TWorkPageKind AWorkPageKind, int AInfoTypeID)
{
    return THelpManager().GetHelpTopicOfWorkPage(AWorkPageKind, AInfoTypeID);
}

QString THelpManager::GetDefaultHelpTopic()
{
    return THelpManager().DefaultTopic();
}

QString THelpManager::GetConnectToServerHelpTopic()
{
    return THelpManager().ConnectToServerTopic();
}

void THelpManager::RegisterInfoClassNameFunc(TInfoClassNameFunc AFunc)
{
    HelpInfoClassNameFunc() = std::move(AFunc);
}
