/*
 * Implements the typed columns of a changed occurrence over the base object's fields. Reads and
 * writes go through a few private helpers by column name. Each setter looks the field up, puts the
 * row into edit mode and then writes. A new object starts with every follow-the-event flag
 * cleared.
 */
#include "calendar/events/EventItemRec.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/DataSet.h"

#include <algorithm>
#include <limits>

// Registers TEventItemRec under the modification-tracking base, with TEventItemRecClass as its
// class type.
QAB_DEFINE_DOMAIN_CLASS_WITH(TEventItemRec, TVxModificationTrackObjectBase, TEventItemRecClass)

QString TEventItemRecClass::RecordTypePluralName() const
{
    return TVxRSStore::Sole()->Events();
}

void TEventItemRec::SetRemindBeforeMinutes(qint64 AValue)
{
    // The value is clamped into the 32-bit range before the int cast, so the cast cannot wrap:
    // 3000000000 is stored as 2147483647 and -3000000000 as -2147483648.
    const qint64 stored = std::clamp<qint64>(AValue, std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max());
    SetInt(QStringLiteral("C_RemindBeforeMinutes"), static_cast<int>(stored));
}

TField *TEventItemRec::CommentField() const
{
    const IDataSetSourcePtr &holder = DataHolder();
    // With no data holder or no data set the result is nullptr. FindField also gives nullptr when
    // the column is missing.
    if (!holder || !holder->DataSet())
        return nullptr;
    return holder->DataSet()->FindField(QStringLiteral("C_Comment"));
}

void TEventItemRec::InitNewObject()
{
    // The base defaults come first, so the values set below take precedence over any that it sets.
    TVxModificationTrackObjectBase::InitNewObject();
    SetLabelID(1);
    SetWholeDayFlag(false);
    SetPriority(vxpNormal);
    SetRemindType(rtNoRemind);
    SetUseOwnLabelAndColor(false);
    SetUseOwnContent(false);
    SetUseOwnPlace(false);
    SetUseOwnTimeSetting(false);
    SetUseOwnPriority(false);
    SetUseOwnRemindSetting(false);
    SetUseOwnRemindSoundFile(false);
    SetUseOwnRemindActions(false);
    SetUseOwnComment(false);
    SetUseOwnMobileComment(false);
}

QString TEventItemRec::GetText(const QString &AFieldName) const
{
    return FieldByName(AFieldName)->AsString();
}

void TEventItemRec::SetText(const QString &AFieldName, const QString &AValue)
{
    TField *field = FieldByName(AFieldName);
    EnsureEditMode();
    // A null text is written as the empty text, so the column is never set to NULL.
    field->SetAsString(AValue.isNull() ? QStringLiteral("") : AValue);
}

int TEventItemRec::GetInt(const QString &AFieldName) const
{
    return FieldByName(AFieldName)->AsInteger();
}

void TEventItemRec::SetInt(const QString &AFieldName, int AValue)
{
    TField *field = FieldByName(AFieldName);
    EnsureEditMode();
    field->SetAsInteger(AValue);
}

bool TEventItemRec::GetBool(const QString &AFieldName) const
{
    return FieldByName(AFieldName)->AsBoolean();
}

void TEventItemRec::SetBool(const QString &AFieldName, bool AValue)
{
    TField *field = FieldByName(AFieldName);
    EnsureEditMode();
    field->SetAsBoolean(AValue);
}

void TEventItemRec::SetDate(const QString &AFieldName, TDateTime AValue)
{
    // The field is looked up before edit mode is entered, as in the other setters.
    FieldByName(AFieldName);
    EnsureEditMode();
    SetDateTimeFieldValue(AFieldName, AValue);
}

void TEventItemRec::SetID(const QString &AFieldName, int AValue)
{
    FieldByName(AFieldName);
    EnsureEditMode();
    SetIDFieldValue(AFieldName, AValue);
}
