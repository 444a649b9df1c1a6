/*
 * Base of records holding secrets. Around the record's own encoding and decoding, it enciphers or
 * deciphers the columns the concrete record type names, keyed by the open data file's password.
 * Columns that cannot be deciphered are tracked in FUndecipherable, and a notice is raised when
 * decoding finds any. Copying another record carries those marks over for the current row.
 */
#include "records/secrets/PasswordObject.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "persistence/secrets/UndecipherableSecretsNotice.h"
#include "platform/dataset/DataSet.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TPasswordObject, TInfoObject, TPasswordObjectClass)

namespace {
// Secret columns are kept as UTF-8 text.
constexpr bool SecretsAsUTF8 = true;

TDataSet *RowsOf(const TDomainObject &AObject)
{
    return AObject.DataHolder() ? AObject.DataHolder()->DataSet() : nullptr;
}
} // namespace

QStringList TPasswordObjectClass::GetPasswordFieldNames() const
{
    // Each concrete record type overrides this. Reaching the base throws.
    throw EAbstractError();
}

const TPasswordObjectClass &TPasswordObject::PasswordClassType() const
{
    const auto *cls = dynamic_cast<const TPasswordObjectClass *>(&DomainClassType());
    // Falls back to ClassType() when the domain class is not a password class.
    return cls ? *cls : static_cast<const TPasswordObjectClass &>(ClassType());
}

QString TPasswordObject::KeyText()
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // When Sole returns null, the key is an empty string.
    return file ? file->Password() : QString();
}

void TPasswordObject::EncodeDataHolder()
{
    TInfoObject::EncodeDataHolder();
    // The base encoding runs first, then the named columns of the rows are enciphered.
    TPasswordDataSetConverter::Encode(RowsOf(*this), GetPasswordFieldNames(), KeyText(), SecretsAsUTF8,
                                      &FUndecipherable);
}

void TPasswordObject::DecodeDataHolder()
{
    TInfoObject::DecodeDataHolder();
    // Only a positive result from Decode raises the notice. Zero raises nothing.
    if (TPasswordDataSetConverter::Decode(RowsOf(*this), GetPasswordFieldNames(), KeyText(), SecretsAsUTF8,
                                          &FUndecipherable) > 0)
        TUndecipherableSecretsNotice::Report();
}

void TPasswordObject::AssignOtherInfo(const TDomainObject &ASource)
{
    TInfoObject::AssignOtherInfo(ASource);
    const auto *source = dynamic_cast<const TPasswordObject *>(&ASource);
    TDataSet *sourceRows = source ? RowsOf(*source) : nullptr;
    TDataSet *rows = RowsOf(*this);
    // Marks are copied from the source's current row to this record's current row only when the
    // source is a password record and both sides have rows.
    if (sourceRows && rows)
        FUndecipherable.CopyRow(source->FUndecipherable, sourceRows->GetBookmark(), rows->GetBookmark());
}
