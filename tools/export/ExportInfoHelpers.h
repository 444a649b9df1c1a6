#pragma once

#include "tools/export/ExportInfoHelper.h"

// Contacts: the lunar flags of birthday and anniversary.
class TExportContactHelper final : public TExportInfoHelper
{
public:
    using TExportInfoHelper::TExportInfoHelper;
    static const TInfoObjectClass &GetInfoClass();
    QString GetActualFieldName(const QString &AFieldName) const override;
    Variant GetFieldValue(const QString &AFieldName, TField *AField) const override;
};

// Events: start and end as date and time, the reminder as on/off, date and
// time; in a report the span as one time text ("All day", "Multi-day" or
// "start - end").
class TExportEventHelper final : public TExportInfoHelper
{
public:
    using TExportInfoHelper::TExportInfoHelper;
    static const TInfoObjectClass &GetInfoClass();
    QString GetActualFieldName(const QString &AFieldName) const override;
    QString GetActualDisplayName(const QString &AFieldName, const QString &ADisplayName) const override;
    Variant GetFieldValue(const QString &AFieldName, TField *AField) const override;
};

// Tasks: the reminder as on/off, date and time; the completion caption of
// a report.
class TExportTaskHelper final : public TExportInfoHelper
{
public:
    using TExportInfoHelper::TExportInfoHelper;
    static const TInfoObjectClass &GetInfoClass();
    QString GetActualFieldName(const QString &AFieldName) const override;
    QString GetActualDisplayName(const QString &AFieldName, const QString &ADisplayName) const override;
    Variant GetFieldValue(const QString &AFieldName, TField *AField) const override;
};

// Registers the three helpers above (the tools layer calls it when the
// program starts).
void RegisterExportInfoHelpers();
