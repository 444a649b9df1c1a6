#pragma once

#include "tools/import/ImportInfoHelper.h"

// The import helper of notes: the plain text becomes the note's rich-text
// content.
class TImportNoteHelper : public TImportInfoHelper
{
public:
    TImportNoteHelper();

    static const TInfoObjectClass &GetInfoClass();

    // "C_ContentPlainText" fills the content, its plain text and its brief.
    void SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue) override;
};
