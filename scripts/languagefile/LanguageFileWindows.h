#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QTextEdit;
class TContact;
class TGridViewSetting;
class TStickyNote;
class TVxDBFileMgr;

// Every form, frame and data module class of the program, each with a way
// to make one, so that the language-file generator can write the texts of
// each into its section. A window class added to the program is added here
// too (the sections come out in this order).
//
// The windows are made as the program makes them, but with neutral
// arguments (no file name, no user, an empty record): what a window shows
// of its arguments is no text to translate.
class TLanguageFileWindows
{
public:
    using TMaker = std::function<std::unique_ptr<QObject>()>;
    struct TWindow
    {
        QString ClassName;
        TMaker Make;
    };

    // Set up over the open data file (the record dialogs read its folders
    // and categories).
    TLanguageFileWindows();
    ~TLanguageFileWindows();
    TLanguageFileWindows(const TLanguageFileWindows &) = delete;
    TLanguageFileWindows &operator=(const TLanguageFileWindows &) = delete;

    // The main window: made before a data file is open, as at start-up.
    static TMaker MainWindow();
    // The others, in the order of the file.
    QList<TWindow> Windows() const;

    // The sections of the small question dialogs that come up only while
    // something is asked, so no window above makes them: after the windows,
    // in this order.
    struct TSectionTexts
    {
        QString Section;
        QList<QPair<QString, QString>> Texts;
    };
    static QList<TSectionTexts> QuestionTexts();
    // The texts ("Section/Key") that the windows take from the system (the
    // installed fonts and spelling dictionaries) or from their state (the
    // caption of the open navigation group, the snooze amounts of the chosen
    // unit, the holiday groups of the holiday folder, the day amounts a
    // holiday may remind ahead, the times of day in the system's format, the
    // sound files last used and the fields an import can fill): no language
    // file holds them.
    static QStringList DerivedTexts();

private:
    // What the windows are made over; owned here, so that they outlive them.
    std::unique_ptr<TVxDBFileMgr> FDBFileMgr;
    std::unique_ptr<TContact> FContact;
    std::unique_ptr<QTextEdit> FTextEdit;
    std::unique_ptr<TGridViewSetting> FGridViewSetting;
    std::unique_ptr<TStickyNote> FStickyNote;
};
