/*
 * Text and date searches share one filter, so both drop the same fixed list of column names.
 */
#include "records/core/VxFindUtils.h"

namespace {

bool IsUnfindableFieldName(const QString &AName)
{
    // The list is built once, and membership is a linear case-insensitive comparison, so "c_guid"
    // and "C_GUID" are both dropped.
    static const QStringList unfindable{
        QStringLiteral("C_GUID"),        QStringLiteral("C_Attachments"), QStringLiteral("C_Folders"),
        QStringLiteral("C_Categories"),  QStringLiteral("C_Contacts"),    QStringLiteral("C_Photos"),
        QStringLiteral("C_RemindSound"), QStringLiteral("C_RemindActions"), QStringLiteral("C_Settings"),
        QStringLiteral("C_FormBounds")};
    for (const QString &name : unfindable)
        if (AName.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList FindableFieldNames(const QStringList &ANames)
{
    QStringList kept;
    // An empty input, or one with only unfindable names, returns an empty list.
    for (const QString &name : ANames)
        if (!IsUnfindableFieldName(name))
            kept.append(name);
    return kept;
}

} // namespace

QStringList TVxFindUtils::GetFindableTextFieldNames(const QStringList &ANames)
{
    return FindableFieldNames(ANames);
}

QStringList TVxFindUtils::GetFindableDateFieldNames(const QStringList &ANames)
{
    return FindableFieldNames(ANames);
}
