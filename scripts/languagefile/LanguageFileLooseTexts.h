#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;

// The texts a window shows that no language file can hold, so that they
// would stay English in every language: the caption, hint or column
// captions of a control without a name (the translation finds a control by
// its name), the tab of a page without one, the placeholder of an edit and
// the prefix or suffix of a spin box. Read in the probe pass of the
// generator, where every catalogue text and every text of the language's
// local settings carries the probe mark: a text with a word of Latin
// letters and no mark came from a literal of the program. A button that
// shows the text of one of the window's named commands follows the command,
// and the controls the window fills from its state are left out.
class TLanguageFileLooseTexts
{
public:
    TLanguageFileLooseTexts() = delete;

    // One line per such text of AWindow and the windows inside it:
    // "<window class>: <kind> "<text>"". AMark: the probe mark;
    // ADerivedTexts: the controls ("Section/Name") whose texts the windows
    // take from their state (TLanguageFileWindows::DerivedTexts).
    static QStringList Of(QObject *AWindow, const QString &AMark, const QStringList &ADerivedTexts);
};
