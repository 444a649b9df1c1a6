#pragma once

#include "tools/import/ImportInfoHelper.h"

// The import helper of diary entries: the plain text becomes the entry's
// rich-text content, and weather and mood icons given in each other's
// columns change places.
class TImportDiaryHelper : public TImportInfoHelper
{
public:
    TImportDiaryHelper();

    static const TInfoObjectClass &GetInfoClass();

    // "C_ContentPlainText" fills the content, its plain text and its brief.
    void SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue) override;
    // The date keeps its day only. The weather icon (C_IconKind) takes the
    // second icon when the first is no weather or the general one, and the
    // mood icon (C_IconKind2) the first when the second is no mood or the
    // general one; a kind that fits neither becomes the general one.
    void DoPrepareSaveRecord(TInfoObject *AInfoObject) override;
};
