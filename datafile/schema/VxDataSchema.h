#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "persistence/schema/DataSchema.h"

class TVxSchemaColumnSizes;

// The data schema of the record store: tables are named with the prefix
// "T_" (views "V_"), columns with "C_". It checks the fields the record
// types need: the folder's record type and name, the start and end of
// events, the length of passwords and registration codes, and that the
// enciphered form of a secret fits its column and reads back as typed; and
// every text column of limited size of the data file's schema script holds
// at most its size (also through the views that select all of a table's
// columns). Tables are matched by the name a record gives, so records read
// through a view are checked under the view's name.
//
// The display names in its messages come from the string catalogues; after
// the interface language changed (AppLanguageChanged) the definitions are
// built again, so that the messages name the fields in the new language.
//
// The data files hold UTF8 text whose VARCHAR sizes count characters, so the
// schema measures texts in characters.
class TVxDataSchema : public TkwDataSchema, public IAppLanguageChangedListener
{
public:
    TVxDataSchema();
    ~TVxDataSchema() override;

    void AppLanguageChanged() override;

    // The longest password or registration code, in characters.
    static constexpr int CMaxPasswordLength = 127;

private:
    // Discards every table definition and builds them all again.
    void BuildTableDefs();
    // The sized text columns of the current format's schema script.
    static TVxSchemaColumnSizes ColumnSizes();
};
