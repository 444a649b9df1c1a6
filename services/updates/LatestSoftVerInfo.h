#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// The latest version could not be learnt: the file could not be fetched or
// does not describe a version. Its message is the catalogue's
// "GetSoftUpdatesInfoFailure".
class ECannotGetLatestSoftVerInfoException : public Exception
{
public:
    ECannotGetLatestSoftVerInfoException();
};

// What the product site's latest-version file says.
class ILatestSoftVerInfo
{
public:
    virtual ~ILatestSoftVerInfo() = default;
    virtual int MajorVer() const = 0;
    virtual int MinorVer() const = 0;
    virtual int ReleaseVer() const = 0;
    virtual int BuildVer() const = 0;
    // The null date when the file gives none that reads.
    virtual TDateTime ReleaseDate() const = 0;
    virtual QString FileURL() const = 0;
    virtual QString NewsURL() const = 0;
    // The lines after the header, joined with line breaks.
    virtual QString ReleaseNotes() const = 0;
    // A header value by name (empty when the header lacks it).
    virtual QString CustomInfo(const QString &AName) const = 0;
    // Whether it describes a build newer than ABuildVer (only the build
    // numbers are compared).
    virtual bool IsNewerThan(int ABuildVer) const = 0;
    // The same against the running program's build.
    virtual bool HasNewVersion() const = 0;
};
using ILatestSoftVerInfoPtr = std::shared_ptr<const ILatestSoftVerInfo>;

// The latest-version file, read line by line: header lines Name=Value up to
// the first blank line (MajorVer, MinorVer, ReleaseVer, BuildVer as integers,
// 0 when missing or not a number; ReleaseDate as eight digits yyyymmdd;
// FileURL, NewsURL; any other name too), then the release notes, every line
// unchanged. It is valid when MajorVer is above 0 and ReleaseDate a date.
class TLatestSoftVerInfo : public ILatestSoftVerInfo
{
public:
    // Parses AText; ECannotGetLatestSoftVerInfoException when it is not valid.
    explicit TLatestSoftVerInfo(const QString &AText);

    int MajorVer() const override;
    int MinorVer() const override;
    int ReleaseVer() const override;
    int BuildVer() const override;
    TDateTime ReleaseDate() const override;
    QString FileURL() const override { return CustomInfo(QStringLiteral("FileURL")); }
    QString NewsURL() const override { return CustomInfo(QStringLiteral("NewsURL")); }
    QString ReleaseNotes() const override { return FReleaseNotes.join(QLatin1Char('\n')); }
    QString CustomInfo(const QString &AName) const override;
    bool IsNewerThan(int ABuildVer) const override { return BuildVer() > ABuildVer; }
    bool HasNewVersion() const override;

    // Whether two files say the same (the prompt refills only for news).
    bool SameAs(const ILatestSoftVerInfo &AOther) const;

private:
    int IntegerInfo(const char *AName) const;

    QStringList FCustomInfos;
    QStringList FReleaseNotes;
};
