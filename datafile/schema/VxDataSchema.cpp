/*
 * Builds the record store's table definitions in three passes. The first adds fixed fields for the
 * folder table and the two event views. The second adds the secret columns, each limited to
 * CMaxPasswordLength characters. The third adds every sized text column read from the data file's
 * create-tables script. The constructor registers for language changes, and each change rebuilds
 * everything, because the display names come from the string stores. Each secret then gets a
 * stored form that enciphers under the open file's password, sized by the script's column size.
 */
#include "datafile/schema/VxDataSchema.h"

#include "datafile/schema/VxColumnDisplayName.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "datafile/schema/VxSchemaColumnSizes.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/schema/KwFieldDef.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "persistence/schema/TableDef.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcVxDataSchema, "qab.datafile.schema")

namespace {

// Secrets are enciphered as UTF-8 text under the open file's password.
constexpr bool SecretsAsUTF8 = true;

QString SecretKeyText()
{
    // Sole(false) may answer null; with no file object the key text is an empty QString.
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file ? file->Password() : QString();
}

// The column of a secret holds its cipher text: a secret is refused when
// that would not fit the column or would not read back as typed.
void SetSecretStoredForm(TkwFieldDef *ADef, int AColumnSize)
{
    // SecretKeyText is called inside each lambda rather than captured once, so the key is the
    // password of whichever file is open when a value is written or read.
    ADef->SetStoredForm(
        AColumnSize,
        [](const QString &AValue) {
            return TPasswordDataSetConverter::EncryptText(AValue, SecretKeyText(), SecretsAsUTF8);
        },
        [](const QString &AStored, QString &AValue) {
            return TPasswordDataSetConverter::TryDecryptText(AStored, SecretKeyText(), SecretsAsUTF8, AValue);
        });
}

} // namespace

// Listening starts before the first build, so a language change from here on rebuilds the
// definitions.
TVxDataSchema::TVxDataSchema()
{
    TkwMultiLang::Sole()->RegisterAppLanguageChangedListener(this);
    SetTableNamePrefix(QStringLiteral("T_"));
    SetFieldNamePrefix(QStringLiteral("C_"));
    // Sizes from the script count characters, so a VARCHAR(100) column accepts 100 characters
    // whatever their encoded length.
    SetCountStringSizeInCharacters(true);
    BuildTableDefs();
}

TVxDataSchema::~TVxDataSchema()
{
    // Sole(false) may answer null during shutdown, and then there is nothing to unregister from.
    if (TkwMultiLang *engine = TkwMultiLang::Sole(false))
        engine->UnRegisterAppLanguageChangedListener(this);
}

void TVxDataSchema::AppLanguageChanged()
{
    BuildTableDefs();
}

void TVxDataSchema::BuildTableDefs()
{
    // Every build starts from an empty set, so a rebuild after a language change does not add the
    // fields a second time.
    TableDefs().Clear();
    const TkwRSStore *kwStrings = TkwRSStore::Sole();
    const TVxRSStore *vxStrings = TVxRSStore::Sole();

    TkwTableDef *folder = AddTableDef(QStringLiteral("T_Folder"));
    folder->AddFieldDef(QStringLiteral("C_InfoTypeID"), QStringLiteral("C_InfoTypeID"), TFieldType::ftInteger,
                        true, 0);
    folder->AddFieldDef(QStringLiteral("C_ParentID"), QStringLiteral("C_ParentID"), TFieldType::ftInteger, false,
                        0);
    folder->AddFieldDef(QStringLiteral("C_Name"), kwStrings->Name(), TFieldType::ftString, true, 0);

    // Both views get the same two required date-time fields.
    for (const char *eventTable : {"V_Event", "V_EventItem"}) {
        TkwTableDef *event = AddTableDef(QString::fromLatin1(eventTable));
        event->AddFieldDef(QStringLiteral("C_StartTime"), vxStrings->EventStartTime(), TFieldType::ftDateTime,
                           true, 0);
        event->AddFieldDef(QStringLiteral("C_EndTime"), vxStrings->EventEndTime(), TFieldType::ftDateTime, true,
                           0);
    }

    // The secrets: at most CMaxPasswordLength characters, and a cipher text
    // that fits the column (below).
    QList<std::pair<QString, TkwFieldDef *>> secrets;
    // An existing definition is reused, so V_EmailAccount holds both of its secrets. Each secret
    // is remembered with its table name because its stored form needs the script's column sizes,
    // which are known only after the next pass.
    const auto addSecret = [this, &secrets](const char *ATable, const char *AColumn, const QString &ADisplayName) {
        const QString tableName = QString::fromLatin1(ATable);
        TkwTableDef *table = TableDefs().Find(tableName);
        if (!table)
            table = AddTableDef(tableName);
        secrets.append({tableName, table->AddFieldDef(QString::fromLatin1(AColumn), ADisplayName,
                                                      TFieldType::ftString, false, CMaxPasswordLength)});
    };
    addSecret("V_Password", "C_Password", vxStrings->PasswordFieldDisplayName());
    addSecret("V_SoftRegCode", "C_RegCode", vxStrings->RegCodeFieldDisplayName());
    addSecret("V_EmailAccount", "C_IncomingPassword", vxStrings->IncomingPasswordFieldDisplayName());
    addSecret("V_EmailAccount", "C_OutgoingPassword", vxStrings->OutgoingPasswordFieldDisplayName());
    addSecret("V_FTPAccount", "C_Password", vxStrings->PasswordFieldDisplayName());
    addSecret("V_FavoriteURL", "C_Password", vxStrings->PasswordFieldDisplayName());

    // Every other text column of limited size: what the column cannot hold
    // is refused, naming the field, before anything is written.
    const TVxSchemaColumnSizes sizes = ColumnSizes();
    for (const QString &tableName : sizes.TableNames()) {
        TkwTableDef *table = TableDefs().Find(tableName);
        if (!table)
            table = AddTableDef(tableName);
        for (const TVxColumnSize &column : sizes.ColumnsOf(tableName)) {
            // Fields already defined are kept. A string field takes the script's size only while
            // its own size is 0 or less, so the secrets keep 127 and a folder C_Name listed in the
            // script takes the script's size.
            TkwFieldDef *def = table->FieldDefs().Find(column.Column);
            if (!def)
                table->AddFieldDef(column.Column, VxColumnDisplayName(tableName, column.Column),
                                   TFieldType::ftString, false, column.Size);
            else if (def->IsString() && def->Size() <= 0)
                def->SetSize(column.Size);
        }
    }
    // SizeOf answers 0 for a column the script does not size, including every secret when the
    // script could not be read.
    for (const auto &[tableName, def] : secrets)
        SetSecretStoredForm(def, sizes.SizeOf(tableName, def->FieldName()));
}

TVxSchemaColumnSizes TVxDataSchema::ColumnSizes()
{
    try {
        // An empty script gives no tables, so the sized-column pass adds nothing and each secret's
        // stored form gets size 0.
        return TVxSchemaColumnSizes(TVxDBFileSQLProvider::GetCreateTablesSQL());
    } catch (const std::exception &e) {
        qCWarning(lcVxDataSchema) << "The sizes of the text columns are not known:" << e.what();
        return TVxSchemaColumnSizes(QString());
    }
}
