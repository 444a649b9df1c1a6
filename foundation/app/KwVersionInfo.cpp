/*
 * Fills a version record from constants fixed at build time, but only when the file asked about is
 * the running program or the name is empty or names no existing file; otherwise every number stays
 * 0 and every text empty. The constructor decides with IsProgramFile, copies the four version
 * parts into both the file and the product fields, then fetches each text through
 * GetCustomKeyValue. The static helpers build a temporary record for each call.
 */
#include "foundation/app/KwVersionInfo.h"

#include "foundation/KwUtils.h"
#include "foundation/app/KwVersionConstants.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

TkwVersionInfo::TkwVersionInfo(const QString &AFile)
{
    if (!IsProgramFile(AFile))
        return;
    // Must be set before the GetCustomKeyValue calls below, which return empty while FConstants is
    // null.
    FConstants = &TkwVersionConstants::Program();
    // File and product versions come from the same constants: constants 2, 1, 0, 57 give 2, 1, 0,
    // 57 to both sets of fields.
    FFileMajorVer = FProductMajorVer = FConstants->MajorVer;
    FFileMinorVer = FProductMinorVer = FConstants->MinorVer;
    FFileReleaseVer = FProductReleaseVer = FConstants->ReleaseVer;
    FFileBuildVer = FProductBuildVer = FConstants->BuildVer;
    FCompanyName = GetCustomKeyValue(QStringLiteral("CompanyName"));
    FFileDescription = GetCustomKeyValue(QStringLiteral("FileDescription"));
    FFileVersion = GetCustomKeyValue(QStringLiteral("FileVersion"));
    FInternalName = GetCustomKeyValue(QStringLiteral("InternalName"));
    FCopyright = GetCustomKeyValue(QStringLiteral("LegalCopyright"));
    FTrademarks = GetCustomKeyValue(QStringLiteral("LegalTrademarks"));
    FOriginalFilename = GetCustomKeyValue(QStringLiteral("OriginalFilename"));
    FProductName = GetCustomKeyValue(QStringLiteral("ProductName"));
    FProductVersion = GetCustomKeyValue(QStringLiteral("ProductVersion"));
    FComments = GetCustomKeyValue(QStringLiteral("Comments"));
}

QString TkwVersionInfo::GetCustomKeyValue(const QString &AKey) const
{
    QString value;
    // Empty both without constants and for a key that Value does not recognise; after a false
    // return the content of value is not used.
    if (FConstants && FConstants->Value(AKey, value))
        return value;
    return QString();
}

QString TkwVersionInfo::FormattedFileVersion() const
{
    return TkwUtils::FormatVersion(FFileMajorVer, FFileMinorVer, FFileReleaseVer, FFileBuildVer);
}

QString TkwVersionInfo::FormattedProductVersion() const
{
    return TkwUtils::FormatVersion(FProductMajorVer, FProductMinorVer, FProductReleaseVer, FProductBuildVer);
}

QString TkwVersionInfo::GetProductName(const QString &AFile)
{
    return TkwVersionInfo(AFile).ProductName();
}

int TkwVersionInfo::GetFileBuildVer(const QString &AFile)
{
    return TkwVersionInfo(AFile).FileBuildVer();
}

bool TkwVersionInfo::IsProgramFile(const QString &AFile)
{
    const QFileInfo file(AFile);
    // An empty name, or one of no existing file, counts as the program's own.
    if (AFile.isEmpty() || !file.exists())
        return true;
    const QString program = QCoreApplication::applicationFilePath();
    // Without a known program path no existing file can match.
    if (program.isEmpty())
        return false;
    // Canonical paths resolve links and relative parts, so two spellings of one file compare
    // equal.
    return file.canonicalFilePath() == QFileInfo(program).canonicalFilePath();
}
