/*
 * Describes the diary record type to the framework (type GUID, display names, icons, default view)
 * and keeps a diary's derived fields in step. The date is held as a whole day, and a date change
 * updates year and month. A content change refreshes the plain text and the one-line brief, and
 * the brief is cut to ContentBriefSize before each write.
 */
#include "records/notes/Diary.h"

#include "foundation/data/DBUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TDiary, TInfoObject, TDiaryClass)

QUuid TDiaryClass::InfoTypeGUID() const
{
    static const QUuid guid = QUuid::fromString(QStringLiteral("{79217745-85A5-4CE2-8D49-4B258413DF85}"));
    return guid;
}

QString TDiaryClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->Diary();
}

QString TDiaryClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->Diaries();
}

QString TDiaryClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllDiaries();
}

QString TDiaryClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedDiaries();
}

QString TDiaryClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyDiaries();
}

int TDiaryClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfDiary();
}

int TDiaryClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllDiaries();
}

int TDiaryClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllDiaries();
}

QString TDiaryClass::GetCommentFieldDisplayName() const
{
    return TVxRSStore::Sole()->DiaryContentFieldDisplayName();
}

TGeneralViewSettingRec TDiaryClass::DefaultGeneralViewSetting() const
{
    TGeneralViewSettingRec rec = TInfoObjectClass::DefaultGeneralViewSetting();
    rec.ShowComment = true;
    // The details pane gives three quarters of its height to the content field, which the diary
    // shows by default.
    rec.DetailsCommentHeightPercent = 75.0;
    return rec;
}

namespace {
// A null date passes through unchanged. Any other value loses its time of day, so Date and SetDate
// both deal in whole days.
TDateTime DayOf(TDateTime AValue)
{
    return TDBUtils::IsNullDateTime(AValue) ? AValue : TDateUtils::DateOf(AValue);
}
} // namespace

TDateTime TDiary::Date() const
{
    // C_Date is truncated on read as well, so a time of day stored in it by other means is never
    // returned.
    return DayOf(GetDateField(QStringLiteral("C_Date")));
}

void TDiary::SetDate(TDateTime AValue)
{
    SetDateField(QStringLiteral("C_Date"), DayOf(AValue));
}

void TDiary::InitNewObject()
{
    TInfoObject::InitNewObject();
    // The date is set to today, and year and month are then filled by calling DateChanged
    // directly.
    SetDate(TDateTimeConv::Date());
    DateChanged();  // the handlers come after the defaults
    SetIconKind(dikFine);
    SetIconKind2(dikHappy);
    SetTitle(TVxRSStore::Sole()->DiaryDefaultTitle());
}

void TDiary::RegisterFieldOnChanges()
{
    TInfoObject::RegisterFieldOnChanges();
    // Binding these handlers means an edit to either field updates the fields derived from it.
    RegisterFieldOnChange(QStringLiteral("C_Date"), TFieldOnChangeProc(this, &TDiary::DateChanged));
    RegisterFieldOnChange(QStringLiteral("C_Content"), TFieldOnChangeProc(this, &TDiary::ContentChanged));
}

void TDiary::DateChanged()
{
    const TDateTime date = Date();
    // A null date leaves Year and Month at their previous values.
    if (TDBUtils::IsNullDateTime(date))
        return;
    int year = 0;
    int month = 0;
    int day = 0;
    TDateTimeConv::DecodeDate(date, year, month, day);
    SetYear(year);
    SetMonth(month);
}

void TDiary::ContentChanged()
{
    const QString text = CommentText();
    SetContentPlainText(text);
    // The brief is the first line of the content. Its length is capped only in DoBeforeWrite.
    SetContentBrief(TStrUtils::GetFirstLine(text));
}

void TDiary::DoBeforeWrite()
{
    TInfoObject::DoBeforeWrite();
    const QString brief = ContentBrief();
    // Example: if ContentBriefSize were 100, a 150-character first line would be stored as its
    // first 100 characters. Shorter briefs are written unchanged.
    if (brief.size() > ContentBriefSize)
        SetContentBrief(brief.left(ContentBriefSize));
}
