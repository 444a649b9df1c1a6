#pragma once

#include "tools/import/ImportInfoHelper.h"

// The import helper of contacts: several street columns make one street of
// several lines, the two lunar-calendar flags choose the calendar of the
// birthday and the anniversary, and gender and dates are checked before the
// post.
class TImportContactHelper : public TImportInfoHelper
{
public:
    TImportContactHelper();

    static const TInfoObjectClass &GetInfoClass();

    // "BirthdayLunarFlag" writes C_BirthdayCalendarID and
    // "AnniversaryLunarFlag" C_AnniversaryCalendarID.
    QString GetActualFieldName(const QString &AOriginalFieldName) const override;
    // A street value joins a street already there after a line break; a
    // true lunar flag gives the date's column the key of the open file's
    // lunar calendar (a false one, or a file without that calendar, leaves
    // the default).
    void SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue) override;
    // A gender outside the known ones becomes unknown; birthday and
    // anniversary keep their date only, and a date its calendar cannot show
    // is dropped.
    void DoPrepareSaveRecord(TInfoObject *AInfoObject) override;
};
