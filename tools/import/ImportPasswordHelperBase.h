#pragma once

#include "tools/import/ImportInfoHelper.h"

// The import helper base of the record types that keep secrets (passwords,
// registration codes, e-mail and FTP accounts, favourite web addresses): a
// value for one of the record class's secret columns is stored enciphered
// under the open file's password, as those columns are kept in the file.
class TImportPasswordHelperBase : public TImportInfoHelper
{
public:
    using TImportInfoHelper::TImportInfoHelper;

    void SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue) override;
};
