/*
 * Holds the reminder-minute conversion and the helpers behind the recurrence IsNull properties;
 * every other property is inline in the header.
 */
#include "records/eventtask/EventTaskBaseRec.h"

#include "platform/dataset/Field.h"

#include <algorithm>
#include <limits>

QAB_DEFINE_DOMAIN_CLASS_WITH(TEventTaskBaseRec, TInfoObject, TInfoObjectClass)

qint64 TEventTaskBaseRec::GetRemindBeforeMinutes() const
{
    return GetIntField(QStringLiteral("C_RemindBeforeMinutes"));
}

void TEventTaskBaseRec::SetRemindBeforeMinutes(qint64 AValue)
{
    // Clamping before the cast keeps static_cast from wrapping, and values already in range pass
    // through unchanged: 90 stays 90.
    const qint64 stored = std::clamp<qint64>(AValue, std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max());
    SetIntField(QStringLiteral("C_RemindBeforeMinutes"), static_cast<int>(stored));
}

bool TEventTaskBaseRec::FieldIsNull(const QString &AFieldName) const
{
    return FieldByName(AFieldName)->IsNull();
}

void TEventTaskBaseRec::ClearFieldWhen(const QString &AFieldName, bool AClear)
{
    // A false flag leaves the row alone and does not even enter edit mode.
    if (!AClear)
        return;
    TField *field = FieldByName(AFieldName);
    EnsureEditMode();
    field->Clear();
}
