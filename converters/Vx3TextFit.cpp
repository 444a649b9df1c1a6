#include "converters/Vx3TextFit.h"

#include <QtCore/QUuid>

TVx3TextFit::TFitRule TVx3TextFit::RuleOfColumn(const QString &AColumnName)
{
    const QString name = AColumnName.toLower();
    if (name.contains(QLatin1String("home")))
        return frHomePhones;
    if (name.contains(QLatin1String("business")))
        return frBusinessPhones;
    if (name.contains(QLatin1String("mobile")))
        return frMobiles;
    if (name.contains(QLatin1String("name")))
        return frName;
    return frCut;
}

const TVx3TextFit::TPhoneGroup &TVx3TextFit::PhoneGroup(TFitRule ARule)
{
    static const TPhoneGroup home{
        {QStringLiteral("C_HomePhone"), QStringLiteral("C_HomePhone2"), QStringLiteral("C_HomePhone3"),
         QStringLiteral("C_HomePhone4"), QStringLiteral("C_HomeFax")},
        {QString(), QStringLiteral(" P2: "), QStringLiteral(" P3: "), QStringLiteral(" P4: "), QStringLiteral(" Fax: ")}};
    static const TPhoneGroup business{
        {QStringLiteral("C_BusinessPhone"), QStringLiteral("C_BusinessPhone2"), QStringLiteral("C_BusinessPhone3"),
         QStringLiteral("C_BusinessPhone4"), QStringLiteral("C_BusinessFax")},
        {QString(), QStringLiteral(" P2: "), QStringLiteral(" P3: "), QStringLiteral(" P4: "), QStringLiteral(" Fax: ")}};
    static const TPhoneGroup mobile{
        {QStringLiteral("C_Mobile"), QStringLiteral("C_Mobile2"), QStringLiteral("C_Mobile3"),
         QStringLiteral("C_Mobile4")},
        {QString(), QStringLiteral(" M2: "), QStringLiteral(" M3: "), QStringLiteral(" M4: ")}};
    switch (ARule) {
    case frBusinessPhones: return business;
    case frMobiles: return mobile;
    default: return home;
    }
}

QStringList TVx3TextFit::PackPhones(const QStringList &AValues, const QStringList &ALabels)
{
    QString joined;
    for (int i = 0; i < AValues.size(); ++i) {
        if (AValues[i].isEmpty())
            continue;
        if (!joined.isEmpty() && i < ALabels.size())
            joined += ALabels[i];
        joined += AValues[i];
    }
    QStringList pieces;
    for (int i = 0; i < AValues.size(); ++i)
        pieces << joined.mid(i * NarrowColumnSize, NarrowColumnSize);
    return pieces;
}

QString TVx3TextFit::ShortenedName(const QString &AName)
{
    // Trimmed as the text routines trim: blanks and control characters.
    qsizetype first = 0;
    qsizetype last = AName.size() - 1;
    while (first <= last && AName.at(first).unicode() <= 32)
        ++first;
    while (last >= first && AName.at(last).unicode() <= 32)
        --last;
    const QString trimmed = AName.mid(first, last - first + 1);
    return trimmed.left(31) + u'-' + QUuid::createUuid().toString(QUuid::Id128).toUpper();
}
