#include "calendar/LunarCalendarLangChangedListener.h"

#include "calendar/LunarNames.h"
#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"

#include <QtCore/QDir>

namespace {
TLunarCalendarLangChangedListener::TLanguageFolderFunc &LanguageFolderFunc()
{
    static TLunarCalendarLangChangedListener::TLanguageFolderFunc func;
    return func;
}

bool CurrIsSimplChinese(const TkwMultiLang &AEngine)
{
    return AEngine.LanguageFileLoaded()
        && AEngine.CurrLanguageFileName().compare(QStringLiteral("Chinese_Simpl.lng"), Qt::CaseInsensitive) == 0;
}

// The file name with its extension (the text from the last dot on) replaced.
QString ChangeFileExt(const QString &AFileName, const QString &AExtension)
{
    const qsizetype dot = AFileName.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? AFileName : AFileName.left(dot)) + AExtension;
}
} // namespace

TLunarCalendarLangChangedListener *TLunarCalendarLangChangedListener::Sole(bool ACreate)
{
    return TSole<TLunarCalendarLangChangedListener>::Get(ACreate);
}

void TLunarCalendarLangChangedListener::SetLanguageFolderFunc(TLanguageFolderFunc AFunc)
{
    LanguageFolderFunc() = std::move(AFunc);
}

QString TLunarCalendarLangChangedListener::LanguageFolder()
{
    const TLanguageFolderFunc &func = LanguageFolderFunc();
    return func ? func() : TAppInfo::LanguagePath();
}

QString TLunarCalendarLangChangedListener::CurrNamesFileName()
{
    const QString folder = LanguageFolder();
    if (folder.isEmpty())
        return QString();
    const QString languageFile = TkwMultiLang::Sole()->CurrLanguageFileName();
    return QDir(folder).filePath(ChangeFileExt(languageFile, QStringLiteral(".lc")));
}

TLunarCalendarLangChangedListener::~TLunarCalendarLangChangedListener() = default;

void TLunarCalendarLangChangedListener::AppLanguageChanged()
{
    const TkwMultiLang &engine = *TkwMultiLang::Sole();
    if (engine.CurrIsEnglishLanguage())
        return;
    const bool simplChinese = CurrIsSimplChinese(engine);
    if (FCurrIsSimplChineseLanguage && simplChinese)
        return;
    TLunarNames::Sole()->LoadFromFile(CurrNamesFileName());
    FCurrIsSimplChineseLanguage = simplChinese;
}
