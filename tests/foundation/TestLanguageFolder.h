#pragma once

#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

// A temporary program folder whose language folder holds one language file,
// for a test that switches to that language with TkwMultiLang::Localize.
// The program is in English again, in its own folder, once it is gone.
class TTestLanguageFolder
{
public:
    // AText: the file's text after its UTF-8 mark.
    TTestLanguageFolder(const QString &AFileName, const QByteArray &AText)
    {
        if (!FProgram.isValid())
            return;
        TAppInfo::OverrideExePath(FProgram.path() + u'/');
        QFile file(TAppInfo::LanguagePath() + AFileName);
        FValid = QDir().mkpath(TAppInfo::LanguagePath()) && file.open(QIODevice::WriteOnly)
                 && file.write("\xEF\xBB\xBF" + AText) == AText.size() + 3;
    }
    ~TTestLanguageFolder()
    {
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        TAppInfo::OverrideExePath(QString());
    }
    TTestLanguageFolder(const TTestLanguageFolder &) = delete;
    TTestLanguageFolder &operator=(const TTestLanguageFolder &) = delete;

    bool IsValid() const { return FValid; }

private:
    QTemporaryDir FProgram;
    bool FValid = false;
};
