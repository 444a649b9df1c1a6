/*
 * Import helper for notes: the plain-text content target goes to StoreContentText, and every other
 * target is left to the base helper.
 */
#include "tools/import/ImportNoteHelper.h"

#include "records/notes/Note.h"

TImportNoteHelper::TImportNoteHelper() : TImportInfoHelper(GetInfoClass()) {}

const TInfoObjectClass &TImportNoteHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TNote::ClassType());
}

void TImportNoteHelper::SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue)
{
    if (!StoreContentText(AField, AOriginalFieldName, AValue))
        TImportInfoHelper::SetFieldValue(AField, AOriginalFieldName, AValue);
}
