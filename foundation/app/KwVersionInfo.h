#pragma once

#include <QtCore/QString>

struct TkwVersionConstants;

// The version information of a program file: the four parts of its file and
// product versions and its string values. The program's own file answers the
// constants fixed when it was built; any other file carries no version
// information here (VersionInfoAvailable false, numbers 0, texts empty).
class TkwVersionInfo
{
public:
    // Reads the version information of AFile, or of the program's own file
    // when AFile is empty or names no existing file.
    explicit TkwVersionInfo(const QString &AFile = QString());

    bool VersionInfoAvailable() const { return FConstants != nullptr; }

    int FileMajorVer() const { return FFileMajorVer; }
    int FileMinorVer() const { return FFileMinorVer; }
    int FileReleaseVer() const { return FFileReleaseVer; }
    int FileBuildVer() const { return FFileBuildVer; }
    int ProductMajorVer() const { return FProductMajorVer; }
    int ProductMinorVer() const { return FProductMinorVer; }
    int ProductReleaseVer() const { return FProductReleaseVer; }
    int ProductBuildVer() const { return FProductBuildVer; }

    const QString &CompanyName() const { return FCompanyName; }
    const QString &FileDescription() const { return FFileDescription; }
    const QString &FileVersion() const { return FFileVersion; }
    const QString &InternalName() const { return FInternalName; }
    const QString &Copyright() const { return FCopyright; }
    const QString &Trademarks() const { return FTrademarks; }
    const QString &OriginalFilename() const { return FOriginalFilename; }
    const QString &ProductName() const { return FProductName; }
    const QString &ProductVersion() const { return FProductVersion; }
    const QString &Comments() const { return FComments; }

    // The string value of AKey ("CompanyName", "LegalCopyright", ...);
    // empty without version information or for a key it does not hold.
    QString GetCustomKeyValue(const QString &AKey) const;

    // TkwUtils::FormatVersion of the file version ("1.0 (Build 0)").
    QString FormattedFileVersion() const;
    // The same for the product version.
    QString FormattedProductVersion() const;

    // The product name of AFile's version information (the program's own for
    // an empty or missing file).
    static QString GetProductName(const QString &AFile = QString());
    // The build number of AFile's file version.
    static int GetFileBuildVer(const QString &AFile = QString());

    // Whether AFile names the running program's own file (an empty name or
    // one of no existing file counts as the program's own, as the
    // constructor reads it).
    static bool IsProgramFile(const QString &AFile);

private:
    const TkwVersionConstants *FConstants = nullptr;
    int FFileMajorVer = 0;
    int FFileMinorVer = 0;
    int FFileReleaseVer = 0;
    int FFileBuildVer = 0;
    int FProductMajorVer = 0;
    int FProductMinorVer = 0;
    int FProductReleaseVer = 0;
    int FProductBuildVer = 0;
    QString FCompanyName;
    QString FFileDescription;
    QString FFileVersion;
    QString FInternalName;
    QString FCopyright;
    QString FTrademarks;
    QString FOriginalFilename;
    QString FProductName;
    QString FProductVersion;
    QString FComments;
};
