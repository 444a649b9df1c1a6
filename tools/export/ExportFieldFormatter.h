#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <memory>

// Turns one value of an export field into the text written.
class IExportFieldFormatter
{
public:
    virtual ~IExportFieldFormatter() = default;
    virtual QString FormatFieldValue(const QString &AFieldName, const Variant &AValue) const = 0;
};

using IExportFieldFormatterPtr = std::shared_ptr<IExportFieldFormatter>;

// The formatter of one record type, known by its table name for reading
// (such as "V_Contact"): Booleans as the local Yes or No, the ordinal
// fields that have names (priority, gender, task state, diary icons, mail
// authentication, task modifier) by their names, dates by the short date
// and times by the short time.
//
// ANumericMonthDates: dates are written with the short date format whose
// month is a number and whose year has four digits, so that a CSV file
// reads back the same whatever the user's format (the CSV writer's export
// asks for it; reports keep the user's format).
class TExportFieldFormatter final : public IExportFieldFormatter
{
public:
    explicit TExportFieldFormatter(const QString &ATableName, bool ANumericMonthDates = false);

    QString FormatFieldValue(const QString &AFieldName, const Variant &AValue) const override;

    void SetNumericMonthDates(bool AValue) { FNumericMonthDates = AValue; }
    bool NumericMonthDates() const { return FNumericMonthDates; }
    const QString &TableName() const { return FTableName; }

    // The short date format with numeric months and a four-digit year
    // derived from AFormat (a QLocale date format).
    static QString NumericMonthDateFormat(const QString &AFormat);

private:

    QString FTableName;
    bool FNumericMonthDates;
};
