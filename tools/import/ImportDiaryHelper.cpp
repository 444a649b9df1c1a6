/*
 * Imports diary entries. Content columns go to the base's StoreContentText and every other column
 * goes to the generic setter. Before a save, the date is checked, and the two icon kinds are
 * sorted into the weather slot and the mood slot.
 */
#include "tools/import/ImportDiaryHelper.h"

#include "datafile/picklists/DiaryUtils.h"
#include "foundation/dates/DateUtils.h"
#include "platform/dataset/Field.h"
#include "records/notes/Diary.h"

TImportDiaryHelper::TImportDiaryHelper() : TImportInfoHelper(GetInfoClass()) {}

const TInfoObjectClass &TImportDiaryHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TDiary::ClassType());
}

void TImportDiaryHelper::SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue)
{
    // StoreContentText reports whether it handled the column; the generic setter runs only when it
    // did not.
    if (!StoreContentText(AField, AOriginalFieldName, AValue))
        TImportInfoHelper::SetFieldValue(AField, AOriginalFieldName, AValue);
}

void TImportDiaryHelper::DoPrepareSaveRecord(TInfoObject *AInfoObject)
{
    auto *diary = static_cast<TDiary *>(AInfoObject);
    TField *date = diary->FieldByName(QStringLiteral("C_Date"));
    // Only a date carrying a nonzero time part is passed back through SetDate; a null date or one
    // at midnight is left untouched.
    if (!date->IsNull() && TDateUtils::TimeOf(date->AsDateTime()) != 0)
        diary->SetDate(date->AsDateTime());

    // Both kinds are read before either setter runs, so the swap uses the original values. A mood
    // kind M in the weather slot and a weather kind W in the mood slot end as W and M.
    const int weather = diary->IconKind();
    const int emotion = diary->IconKind2();
    if (!TDiaryUtils::IsWeatherIconKind(weather) || weather == dikGeneral)
        diary->SetIconKind(TDiaryUtils::IsWeatherIconKind(emotion) ? static_cast<TDiaryIconKind>(emotion) : dikGeneral);
    if (!TDiaryUtils::IsEmotionIconKind(emotion) || emotion == dikGeneral)
        diary->SetIconKind2(TDiaryUtils::IsEmotionIconKind(weather) ? static_cast<TDiaryIconKind>(weather)
                                                                      : dikGeneral);
    TImportInfoHelper::DoPrepareSaveRecord(AInfoObject);
}
