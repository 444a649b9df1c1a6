/*
 * Backs the rich-text editor's default-document options with keys of the "RichViewEdit" section,
 * reached through the INI interface that SetIniFile supplies. Every accessor first checks that an
 * INI file is set. Before StartUp hands one over, and after ShutDown takes it back, gets return
 * their defaults and sets are dropped. The integer properties share ReadInteger and WriteInteger
 * through two macros, and the enumerated ones write through WriteOrdinal, which bounds them. The
 * background picture is kept as a bare file name and is looked up in the options file's folder.
 */
#include "foundation/options/KwRichViewEditOptions.h"

#include "foundation/app/AppInfo.h"
#include "foundation/options/KwIniFile.h"
#include "foundation/i18n/KwMultiLang.h"

#include <QtCore/QFileInfo>

namespace {

const QString RichViewEditSection = QStringLiteral("RichViewEdit");

} // namespace

TkwRichViewEditOptions *TkwRichViewEditOptions::Sole(bool ACreate)
{
    return TSole<TkwRichViewEditOptions>::Get(ACreate);
}

TkwRichViewEditOptions::TkwRichViewEditOptions() = default;

TkwRichViewEditOptions::~TkwRichViewEditOptions() = default;

// The value is trimmed first; an empty, missing or non-numeric value reads as ADefault, so " 12 "
// gives 12 and "12px" gives the default.
int TkwRichViewEditOptions::ReadInteger(const char *AKey, int ADefault) const
{
    if (!FIniFile)
        return ADefault;
    bool ok = false;
    const int value = FIniFile->ReadString(RichViewEditSection, QLatin1String(AKey), QString()).trimmed().toInt(&ok);
    return ok ? value : ADefault;
}

void TkwRichViewEditOptions::WriteInteger(const char *AKey, int AValue)
{
    if (FIniFile)
        FIniFile->WriteString(RichViewEditSection, QLatin1String(AKey), QString::number(AValue));
}

// Bounds the value to 0..127 before writing, so 200 is stored as 127 and -1 as 0; the getter does
// not bound what it reads.
void TkwRichViewEditOptions::WriteOrdinal(const char *AKey, int AValue)
{
    WriteInteger(AKey, qBound(0, AValue, 127));
}

// Derived from TAppInfo::OptionsFile on each call, so it follows the options file wherever that
// lies.
QString TkwRichViewEditOptions::OptionsFolder()
{
    return QFileInfo(TAppInfo::OptionsFile()).absolutePath();
}

// KW_RVE_INTEGER writes the value as given, while KW_RVE_ORDINAL, used for the three enumerations,
// writes it bounded; both use the property's name as the key.
#define KW_RVE_INTEGER(AName, ADefault)                                                                        \
    int TkwRichViewEditOptions::Get##AName() const { return ReadInteger(#AName, ADefault); }                  \
    void TkwRichViewEditOptions::Set##AName(int AValue) { WriteInteger(#AName, AValue); }
#define KW_RVE_ORDINAL(AName, ADefault)                                                                        \
    int TkwRichViewEditOptions::Get##AName() const { return ReadInteger(#AName, ADefault); }                  \
    void TkwRichViewEditOptions::Set##AName(int AValue) { WriteOrdinal(#AName, AValue); }

KW_RVE_ORDINAL(DefaultParaAlignment, 0)
KW_RVE_INTEGER(DefaultParaFirstIndent, 0)
KW_RVE_INTEGER(DefaultParaLeftIndent, 0)
KW_RVE_INTEGER(DefaultParaRightIndent, 0)
KW_RVE_INTEGER(DefaultParaSpaceBefore, 0)
KW_RVE_INTEGER(DefaultParaSpaceAfter, 0)
KW_RVE_ORDINAL(DefaultParaLineSpacingType, 0)
KW_RVE_INTEGER(DefaultBackgroundColor, NoneColor)
KW_RVE_ORDINAL(DefaultBackgroundStyle, 0)
KW_RVE_INTEGER(DefaultLeftMargin, -1)
KW_RVE_INTEGER(DefaultTopMargin, -1)
KW_RVE_INTEGER(DefaultRightMargin, -1)
KW_RVE_INTEGER(DefaultBottomMargin, -1)

#undef KW_RVE_INTEGER
#undef KW_RVE_ORDINAL

int TkwRichViewEditOptions::GetDefaultParaLineSpacing() const
{
    // The language object is looked up without creating it, so before it exists the default is
    // 100.
    const TkwMultiLang *lang = TkwMultiLang::Sole(false);
    return ReadInteger("DefaultParaLineSpacing", lang && lang->CurrIsChineseLanguage() ? 130 : 100);
}

void TkwRichViewEditOptions::SetDefaultParaLineSpacing(int AValue)
{
    WriteInteger("DefaultParaLineSpacing", AValue);
}

QString TkwRichViewEditOptions::GetDefaultBackgroundBitmap() const
{
    if (!FIniFile)
        return QString();
    const QString value = FIniFile->ReadString(RichViewEditSection, QStringLiteral("DefaultBackgroundBitmap"), QString());
    // Backslashes become slashes so that a Windows path such as "C:\Pics\paper.bmp" still yields
    // the name "paper.bmp", which is then looked up in the options folder. A value that ends in a
    // separator has no file name and reads as empty.
    QString path = value.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        return QString();
    const QString file = OptionsFolder() + QLatin1Char('/') + name;
    return QFileInfo(file).isFile() ? file : QString();
}

// Only the file name of AValue is stored and its folder is dropped, so the picture must lie in the
// options folder to be found again.
void TkwRichViewEditOptions::SetDefaultBackgroundBitmap(const QString &AValue)
{
    if (FIniFile)
        FIniFile->WriteString(RichViewEditSection, QStringLiteral("DefaultBackgroundBitmap"),
                              AValue.isEmpty() ? QString() : QFileInfo(AValue).fileName());
}
