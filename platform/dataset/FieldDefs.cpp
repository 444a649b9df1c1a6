#include "platform/dataset/FieldDefs.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DatabaseError.h"

const TFieldDef &TFieldDefs::Items(int AIndex) const
{
    CheckIndex(AIndex, FItems.size());
    return FItems[AIndex];
}

TFieldDef &TFieldDefs::Items(int AIndex)
{
    CheckIndex(AIndex, FItems.size());
    return FItems[AIndex];
}

TFieldDef &TFieldDefs::Add(const QString &AName, TFieldType ADataType, int ASize, bool ARequired)
{
    if (AName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Field name missing"));
    if (ADataType == TFieldType::ftUnknown)
        throw EDatabaseError(QStringLiteral("Field '%1' is of an unknown type").arg(AName));
    if (IndexOf(AName) >= 0)
        throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(AName));
    FItems.append(TFieldDef(AName, ADataType, ASize, ARequired));
    return FItems.last();
}

int TFieldDefs::IndexOf(const QString &AName) const
{
    for (int i = 0; i < FItems.size(); ++i) {
        if (FItems[i].Name().compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TFieldDef &TFieldDefs::Find(const QString &AName) const
{
    const int index = IndexOf(AName);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(AName));
    return FItems[index];
}
