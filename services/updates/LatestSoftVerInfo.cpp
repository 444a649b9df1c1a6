/*
 * Parses the latest-version text into header lines and release notes, and answers header values by
 * name. The constructor normalises line endings, splits the text at the first blank line and
 * rejects it unless MajorVer is positive and ReleaseDate reads. Each accessor re-scans the stored
 * header lines, so nothing is cached. HasNewVersion compares BuildVer with the running build from
 * TkwAppUsedInfo.
 */
#include "services/updates/LatestSoftVerInfo.h"

#include "foundation/strings/KwRSStore.h"
#include "platform/core/NullValues.h"
#include "services/updates/KwAppUsedInfo.h"

#include <QtCore/QRegularExpression>

ECannotGetLatestSoftVerInfoException::ECannotGetLatestSoftVerInfoException()
    : Exception(TkwRSStore::Sole()->GetSoftUpdatesInfoFailure())
{
}

TLatestSoftVerInfo::TLatestSoftVerInfo(const QString &AText)
{
    QString text = AText;
    // CR LF is replaced first and lone CR after it, so both line-ending styles become a single LF
    // without doubling any line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break ends the last line; it starts no empty one.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    qsizetype line = 0;
    for (; line < lines.size(); ++line) {
        // A line of only spaces also ends the header, and that line is skipped. When no blank line
        // exists, line reaches the list size and the release notes are empty.
        if (lines.at(line).trimmed().isEmpty()) {
            ++line;
            break;
        }
        FCustomInfos.append(lines.at(line));
    }
    FReleaseNotes = lines.mid(line);
    if (MajorVer() <= 0 || ReleaseDate() == NullDateTime)
        throw ECannotGetLatestSoftVerInfoException();
}

QString TLatestSoftVerInfo::CustomInfo(const QString &AName) const
{
    for (const QString &line : FCustomInfos) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals > 0 skips lines that have no '=' or start with it. Names compare trimmed and
        // case-insensitively, and with duplicate names the first line wins.
        if (equals > 0 && line.left(equals).trimmed().compare(AName, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}

int TLatestSoftVerInfo::IntegerInfo(const char *AName) const
{
    bool ok = false;
    const int value = CustomInfo(QLatin1String(AName)).toInt(&ok);
    // A value that fails to parse, such as "7a", or an empty one reads as 0, which the constructor
    // treats as invalid for MajorVer.
    return ok ? value : 0;
}

int TLatestSoftVerInfo::MajorVer() const
{
    return IntegerInfo("MajorVer");
}

int TLatestSoftVerInfo::MinorVer() const
{
    return IntegerInfo("MinorVer");
}

int TLatestSoftVerInfo::ReleaseVer() const
{
    return IntegerInfo("ReleaseVer");
}

int TLatestSoftVerInfo::BuildVer() const
{
    return IntegerInfo("BuildVer");
}

TDateTime TLatestSoftVerInfo::ReleaseDate() const
{
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    const QString value = CustomInfo(QStringLiteral("ReleaseDate"));
    // Only exactly eight digits pass. TryEncodeDate then rejects impossible values such as month
    // 13, which also read as NullDateTime.
    if (!eightDigits.match(value).hasMatch())
        return NullDateTime;
    TDateTime result = NullDateTime;
    if (!TDateTimeConv::TryEncodeDate(value.left(4).toInt(), value.mid(4, 2).toInt(), value.mid(6, 2).toInt(),
                                      result))
        return NullDateTime;
    return result;
}

bool TLatestSoftVerInfo::HasNewVersion() const
{
    return IsNewerThan(TkwAppUsedInfo::RunningBuild());
}

bool TLatestSoftVerInfo::SameAs(const ILatestSoftVerInfo &AOther) const
{
    // Compares the known fields and the notes but no other custom header line, so two files that
    // differ only in such lines count as the same.
    return MajorVer() == AOther.MajorVer() && MinorVer() == AOther.MinorVer() && ReleaseVer() == AOther.ReleaseVer()
        && BuildVer() == AOther.BuildVer() && ReleaseDate() == AOther.ReleaseDate()
        && FileURL() == AOther.FileURL() && NewsURL() == AOther.NewsURL() && ReleaseNotes() == AOther.ReleaseNotes();
}
