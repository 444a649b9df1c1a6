#include "tools/import/ImportPasswordHelperBase.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "platform/dataset/Field.h"
#include "records/secrets/PasswordObject.h"

void TImportPasswordHelperBase::SetFieldValue(TField *AField, const QString &AOriginalFieldName,
                                              const Variant &AValue)
{
    const auto *passwordClass = dynamic_cast<const TPasswordObjectClass *>(&InfoClass());
    const QString text = AValue.toString();
    if (passwordClass && !text.isEmpty()
        && passwordClass->GetPasswordFieldNames().contains(AOriginalFieldName, Qt::CaseInsensitive)) {
        const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
        const QString key = file ? file->Password() : QString();
        // Secret columns hold UTF-8 text enciphered with the file's password.
        // A cipher text cut to its column would not decipher any more: the
        // plain text is shortened until its cipher text fits.
        QString plain = text;
        QString cipher = TPasswordDataSetConverter::EncryptText(plain, key, true);
        while (AField->Size() > 0 && cipher.size() > AField->Size() && !plain.isEmpty()) {
            plain.chop(1);
            cipher = TPasswordDataSetConverter::EncryptText(plain, key, true);
        }
        AField->SetAsString(cipher);
        return;
    }
    TImportInfoHelper::SetFieldValue(AField, AOriginalFieldName, AValue);
}
