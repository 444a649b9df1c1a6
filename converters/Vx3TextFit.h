#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// How texts of the previous Firebird format that are too long for the
// narrower 64-character columns of the current format are fitted: phone
// numbers of a kind are packed together into the kind's columns, a name is
// shortened to a unique value, anything else is cut.
class TVx3TextFit
{
public:
    TVx3TextFit() = delete;

    static constexpr int NarrowColumnSize = 64;

    enum TFitRule { frHomePhones, frBusinessPhones, frMobiles, frName, frCut };
    // The rule of a column by its name in lower case: "home", "business",
    // "mobile", "name", in that order, else cut.
    static TFitRule RuleOfColumn(const QString &AColumnName);

    // One kind of phone numbers: its columns in order and the label put
    // before each but the first.
    struct TPhoneGroup
    {
        QStringList Columns;
        QStringList Labels;
    };
    // The group of frHomePhones, frBusinessPhones or frMobiles.
    static const TPhoneGroup &PhoneGroup(TFitRule ARule);

    // The non-empty values joined, each after its label once the text holds
    // something, cut into pieces of the narrow size, one for each value
    // (empty pieces for the rest; what does not fit is lost).
    static QStringList PackPhones(const QStringList &AValues, const QStringList &ALabels);
    // The first 31 characters of the trimmed name, "-" and the 32 digits of
    // a new GUID: 64 characters that no other row has.
    static QString ShortenedName(const QString &AName);
};
