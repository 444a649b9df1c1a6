#include "datafile/VxDataSchema.h"

#include "datafile/VxContactTableDef.h"
#include "foundation/KwMultiLang.h"
#include "foundation/KwRSStore.h"
#include "foundation/VxRSStore.h"

TVxDataSchema::TVxDataSchema()
{
    TkwMultiLang::Sole()->RegisterAppLanguageChangedListener(this);
    SetTableNamePrefix(QStringLiteral("T_"));
    SetFieldNamePrefix(QStringLiteral("C_"));
    SetCountStringSizeInCharacters(true);
    BuildTableDefs();
}

TVxDataSchema::~TVxDataSchema()
{
    if (TkwMultiLang *engine = TkwMultiLang::Sole(false))
        engine->UnRegisterAppLanguageChangedListener(this);
}

void TVxDataSchema::AppLanguageChanged()
{
    BuildTableDefs();
}

void TVxDataSchema::BuildTableDefs()
{
    TableDefs().Clear();
    const TkwRSStore *kwStrings = TkwRSStore::Sole();
    const TVxRSStore *vxStrings = TVxRSStore::Sole();

    TkwTableDef *folder = AddTableDef(QStringLiteral("T_Folder"));
    folder->AddFieldDef(QStringLiteral("C_InfoTypeID"), QStringLiteral("C_InfoTypeID"), TFieldType::ftInteger,
                        true, 0);
    folder->AddFieldDef(QStringLiteral("C_ParentID"), QStringLiteral("C_ParentID"), TFieldType::ftInteger, false,
                        0);
    folder->AddFieldDef(QStringLiteral("C_Name"), kwStrings->Name(), TFieldType::ftString, true, 0);

    for (const char *eventTable : {"V_Event", "V_EventItem"}) {
        TkwTableDef *event = AddTableDef(QString::fromLatin1(eventTable));
        event->AddFieldDef(QStringLiteral("C_StartTime"), vxStrings->EventStartTime(), TFieldType::ftDateTime,
                           true, 0);
        event->AddFieldDef(QStringLiteral("C_EndTime"), vxStrings->EventEndTime(), TFieldType::ftDateTime, true,
                           0);
    }

    AddTableDef(QStringLiteral("V_Password"))
        ->AddFieldDef(QStringLiteral("C_Password"), vxStrings->PasswordFieldDisplayName(), TFieldType::ftString,
                      false, CMaxPasswordLength);
    AddTableDef(QStringLiteral("V_SoftRegCode"))
        ->AddFieldDef(QStringLiteral("C_RegCode"), vxStrings->RegCodeFieldDisplayName(), TFieldType::ftString,
                      false, CMaxPasswordLength);

    AddVxContactTableDef(*this);

    TkwTableDef *emailAccount = AddTableDef(QStringLiteral("V_EmailAccount"));
    emailAccount->AddFieldDef(QStringLiteral("C_IncomingPassword"), vxStrings->IncomingPasswordFieldDisplayName(),
                              TFieldType::ftString, false, CMaxPasswordLength);
    emailAccount->AddFieldDef(QStringLiteral("C_OutgoingPassword"), vxStrings->OutgoingPasswordFieldDisplayName(),
                              TFieldType::ftString, false, CMaxPasswordLength);

    for (const char *accountTable : {"V_FTPAccount", "V_FavoriteURL"})
        AddTableDef(QString::fromLatin1(accountTable))
            ->AddFieldDef(QStringLiteral("C_Password"), vxStrings->PasswordFieldDisplayName(),
                          TFieldType::ftString, false, CMaxPasswordLength);
}
