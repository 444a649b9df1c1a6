#include "foundation/app/KwVersionConstants.h"

#include <QtCore/QList>

#ifndef QAB_VERSION_MAJOR
#error "KwVersionConstants.cpp is compiled with the version numbers (see foundation/CMakeLists.txt)"
#endif

namespace {
struct TStringValue
{
    const char *Key;
    QString Value;
};

QString VersionText()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(QAB_VERSION_MAJOR)
        .arg(QAB_VERSION_MINOR)
        .arg(QAB_VERSION_RELEASE)
        .arg(QAB_BUILD_NUMBER);
}

const QList<TStringValue> &StringValues()
{
    static const QList<TStringValue> values = {
        {"CompanyName", QStringLiteral("Quelmarin Software")},
        {"FileDescription", QStringLiteral("Quelmarin Address Book")},
        {"FileVersion", VersionText()},
        {"InternalName", QStringLiteral("quelmarin-addressbook")},
        {"LegalCopyright", QStringLiteral("Copyright (C) %1 Quelmarin Software").arg(QAB_FIRST_YEAR)},
        {"LegalTrademarks", QString()},
        {"OriginalFilename", QStringLiteral("quelmarin-addressbook")},
        {"ProductName", QStringLiteral("Quelmarin Address Book")},
        {"ProductVersion", VersionText()},
        {"Comments", QString()},
    };
    return values;
}
} // namespace

bool TkwVersionConstants::Value(const QString &AKey, QString &AValue) const
{
    for (const TStringValue &value : StringValues()) {
        if (AKey.compare(QLatin1String(value.Key), Qt::CaseInsensitive) == 0) {
            AValue = value.Value;
            return true;
        }
    }
    return false;
}

const TkwVersionConstants &TkwVersionConstants::Program()
{
    static const TkwVersionConstants constants{QAB_VERSION_MAJOR, QAB_VERSION_MINOR, QAB_VERSION_RELEASE,
                                               QAB_BUILD_NUMBER, QAB_FIRST_YEAR};
    return constants;
}
