#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One language file of the language folder, as its header describes it.
struct TLanguageFileInfo
{
    QString LanguageFile;   // the full path
    QString LanguageName;   // "LanguageName", the language's own name
    int LangID = 9;         // "LangID", the primary language
    QList<int> SubLangIDs;  // "SubLangIDs"
};

// Language files in the order the folder listing gives them.
using TLanguageFileInfoDynArray = QList<TLanguageFileInfo>;
