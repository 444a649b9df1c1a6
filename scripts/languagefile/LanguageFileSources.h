#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The window classes the program's sources declare: every class that
// derives, directly or through other classes, from the translated bases
// (TkwBaseForm, TkwBaseFrame, TkwBaseDataModule), read from the C++ sources
// of the program's layers. A class that only serves other window classes as
// their base is left out, unless the sources make one of its own
// (CreateForm<T>, new T, std::make_unique<T> or std::make_shared<T>).
//
// The language-file generator holds this list against the windows it makes:
// a window class it does not make would have no section in the language
// files, and so would stay English in every language.
class TLanguageFileSources
{
public:
    // The folders of the program's layers under the source root, from the
    // bottom up.
    static QStringList LayerFolders();

    // The window classes of the sources under ASourceRoot, sorted by name.
    static QStringList WindowClasses(const QString &ASourceRoot);
};
