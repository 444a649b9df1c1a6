/*
 * The diary list page shows diary records in a grid whose designed columns include two picture
 * columns, one for weather and one for emotion, plus attachment and priority pictures. It also
 * adds the diary's plain-text content to the find, naming and export field lists.
 * AfterConstruction sets the info class before the base class's construction, then fills the
 * picture lists and strips the comment frame's hot keys. AppLanguageChanged repeats these steps
 * and resets the alternate captions, because they all use language texts. NewBypastDiary asks for
 * a date and opens a new diary with that date, year and month filled in.
 */
#include "calendarui/diary/DiaryViewForm.h"

#include "datafile/picklists/DiaryUtils.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/services/VxTimer.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/diary/EditDiaryFrame.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/options/Options.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/views/FindUtils.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ImageList.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "records/notes/Diary.h"
#include "shell/InfoClassOf.h"
#include "shell/grid/KwCxGridManager.h"
#include "shell/grid/KwCxGridTableViewWrapper.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/theme/ImagesForm.h"
#include "ui/dates/InputDateForm.h"
#include "ui/KwCreateForm.h"

namespace {

// One designed column: its field (also its key), caption, width and whether
// it shows.
struct TDiaryColumnDef
{
    // The grid column's name is made from this field, so the field also serves as the column's
    // key.
    const char *Field;
    const char *Caption;
    int Width;
    bool Visible;
};

// The columns of the diary list, in their order.
const TDiaryColumnDef DiaryColumnDefs[] = {
    {"C_IconKind", "", 22, true},
    {"C_IconKind2", "", 22, true},
    {"C_AttachmentFlag", "", 18, true},
    {"C_Priority", "", 22, true},
    {"C_Date", "Date", 90, true},
    {"C_Title", "Title", 160, true},
    {"C_ContentBrief", "Content Brief", 320, true},
    {"C_Categories", "Categories", 112, false},
};

// The field names are compared case-insensitively; a null column never matches.
bool DiaryColumnIs(const TcxCustomGridTableItem *AColumn, const char *AField)
{
    return AColumn && AColumn->FieldName().compare(QLatin1String(AField), Qt::CaseInsensitive) == 0;
}

// Nothing happens when the view has no column for AField. A column whose properties are of another
// type first gets fresh image-combo properties. The kinds list for AKind then replaces its items,
// with descriptions hidden, so only pictures show.
void FillDiaryIconKindColumn(TcxCustomGridTableView *AView, const char *AField, TWeatherOrEmotionKind AKind)
{
    TcxCustomGridTableItem *item =
        AView->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(AView, QLatin1String(AField)));
    if (!item)
        return;
    auto *properties = qobject_cast<TcxImageComboBoxProperties *>(item->Properties());
    if (!properties) {
        item->SetProperties(std::make_unique<TcxImageComboBoxProperties>());
        // The properties are read back from the column because the unique_ptr has been handed over
        // to it.
        properties = qobject_cast<TcxImageComboBoxProperties *>(item->Properties());
    }
    TImageComboBoxProperties kinds;
    TDiaryUtils::FillDiaryIconKindList(kinds, AKind);
    QList<TcxImageComboBoxItem> items;
    for (const TImageComboBoxItem &kind : kinds.Items())
        items.append(TcxImageComboBoxItem{kind.Description, kind.Value, kind.ImageIndex});
    properties->SetItems(items);
    properties->SetShowDescriptions(false);
    // Without a current images form, the item list is set but the column gets no images.
    if (TImagesForm *images = TImagesForm::Current())
        properties->SetImages(images->ilSmallMain);
}

} // namespace

TDiaryViewForm::TDiaryViewForm(QWidget *AOwner) : TInfoViewBaseForm(AOwner)
{
    setObjectName(QStringLiteral("DiaryViewForm"));
}

TDiaryViewForm::~TDiaryViewForm() = default;

void TDiaryViewForm::AfterConstruction()
{
    // The diary class is set before the base class's AfterConstruction runs.
    SetInfoClass(GetInfoClass());
    TInfoViewBaseForm::AfterConstruction();
    FillIconKindLists();
    StripCommentFrameHotKeys();
}

void TDiaryViewForm::Register()
{
    // The static page class lives for the whole program, so registering it by reference stays
    // valid.
    static const TWorkPageClass diaryViewForm(
        QStringLiteral("TDiaryViewForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TDiaryViewForm>(AOwner); },
        InfoClassOf<TDiary>());
    TInfoViewBaseForm::RegisterInfoViewForm(diaryViewForm);
}

const TInfoObjectClass *TDiaryViewForm::GetInfoClass() const
{
    return InfoClassOf<TDiary>();
}

void TDiaryViewForm::CreateDesignedColumns()
{
    TcxGridTableView *view = grdListMainView;
    // Only columns missing from the view, found by their field-derived name, are created. Columns
    // already present keep their settings, and a second call adds no duplicates.
    for (const TDiaryColumnDef &def : DiaryColumnDefs) {
        const QString field = QLatin1String(def.Field);
        const QString name = TkwCxGridUtils::MakeColumnNameOfField(view, field);
        if (view->FindItemByName(name))
            continue;
        TcxGridColumn *column = view->CreateColumn(name);
        column->SetFieldName(field);
        column->SetCaption(QLatin1String(def.Caption));
        column->SetWidth(def.Width);
        column->SetVisible(def.Visible);
        column->SetHeaderAlignmentHorz(TcxAlignmentHorz::taCenter);
    }
    const auto column = [view](const char *AField) {
        return view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QLatin1String(AField)));
    };
    TImageList *smallImages = TImagesForm::Current() ? TImagesForm::Current()->ilSmallMain : nullptr;
    // The header picture is the image of dikFine for C_IconKind and of dikHappy for C_IconKind2.
    // Sizing is turned off, so the 22-pixel width stays fixed.
    for (const auto &[field, glyph] : {std::pair{"C_IconKind", dikFine}, std::pair{"C_IconKind2", dikHappy}}) {
        if (TcxCustomGridTableItem *icon = column(field)) {
            auto properties = std::make_unique<TcxImageComboBoxProperties>();
            properties->SetShowDescriptions(false);
            properties->SetImages(smallImages);
            icon->SetProperties(std::move(properties));
            icon->SetMinWidth(22);
            icon->Options()->SetHorzSizing(false);
            // Without small images, the header shows no picture, but its alignment is still set.
            if (smallImages)
                icon->SetHeaderGlyph(smallImages->Icon(TImagesStore::ImageIndexOfDiaryIconKind(glyph)));
            icon->SetHeaderGlyphAlignmentHorz(TcxAlignmentHorz::taCenter);
        }
    }
    if (TcxCustomGridTableItem *attachment = column("C_AttachmentFlag")) {
        attachment->SetMinWidth(18);
        auto properties = std::make_unique<TcxImageComboBoxProperties>();
        properties->SetShowDescriptions(false);
        // A false flag maps to image index -1 (no picture) and a true flag to image index 70 of
        // the small images.
        properties->SetItems({{QString(), false, -1}, {QString(), true, 70}});
        properties->SetImages(smallImages);
        attachment->SetProperties(std::move(properties));
        // The attachment column can be neither edited nor focused.
        attachment->Options()->SetEditing(false);
        attachment->Options()->SetFocusing(false);
        attachment->Options()->SetHorzSizing(false);
    }
    if (TcxCustomGridTableItem *priority = column("C_Priority")) {
        priority->SetMinWidth(22);
        auto properties = std::make_unique<TcxImageComboBoxProperties>();
        properties->SetShowDescriptions(false);
        priority->SetProperties(std::move(properties));
        priority->Options()->SetHorzSizing(false);
    }
    // The descending date sort puts the newest entries first.
    if (TcxCustomGridTableItem *date = column("C_Date"))
        date->SetSortOrder(TcxDataSortOrder::soDescending);
    if (TcxCustomGridTableItem *brief = column("C_ContentBrief"))
        brief->Options()->SetEditing(false);
    if (TcxCustomGridTableItem *categories = column("C_Categories"))
        categories->Options()->SetEditing(false);
}

void TDiaryViewForm::SetupSpecialColumns()
{
    // The base class sets its special columns first; then the picture columns get their alternate
    // captions.
    TInfoViewBaseForm::SetupSpecialColumns();
    SetIconKindColumnCaptions();
}

void TDiaryViewForm::SetIconKindColumnCaptions()
{
    TcxGridTableView *view = GetTableView();
    TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(view);
    if (!wrapper)
        return;
    // The headers show a picture: the names show wherever columns are
    // listed by name.
    const TVxRSStore *texts = TVxRSStore::Sole();
    // The weather and emotion captions are read from the current language texts, which is why
    // AppLanguageChanged calls this again.
    for (const auto &[field, caption] : {std::pair{"C_IconKind", texts->DiaryWeatherColumnCaption()},
                                         std::pair{"C_IconKind2", texts->DiaryEmotionColumnCaption()}})
        if (TcxCustomGridTableItem *icon =
                view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QLatin1String(field))))
            wrapper->SetKwAlternateCaption(icon, caption);
}

void TDiaryViewForm::FillIconKindLists()
{
    // The main table view is always filled. The card view is filled only when it has rows.
    FillDiaryIconKindColumn(grdListMainView, "C_IconKind", woekWeather);
    FillDiaryIconKindColumn(grdListMainView, "C_IconKind2", woekEmotion);
    if (grdListCardView->RowCount() > 0) {
        FillDiaryIconKindColumn(grdListCardView, "C_IconKind", woekWeather);
        FillDiaryIconKindColumn(grdListCardView, "C_IconKind2", woekEmotion);
    }
}

QString TDiaryViewForm::GetInfoCommentFrameClass()
{
    return QStringLiteral("TEditDiaryFrame");
}

void TDiaryViewForm::StripCommentFrameHotKeys()
{
    // Hot keys are stripped only when the comment frame is a diary edit frame.
    if (auto *frame = qobject_cast<TEditDiaryFrame *>(InfoCommentFrame()))
        frame->StripHotKey();
}

void TDiaryViewForm::AppLanguageChanged()
{
    TInfoViewBaseForm::AppLanguageChanged();
    SetIconKindColumnCaptions();
    FillIconKindLists();
    StripCommentFrameHotKeys();
}

// --- field lists -------------------------------------------------------------------

void TDiaryViewForm::GetFindFieldInfos(TFieldDataKind AFieldDataKind, TFindFieldInfoDynArray &AFindFieldInfos)
{
    TInfoViewBaseForm::GetFindFieldInfos(AFieldDataKind, AFindFieldInfos);
    // Text searches can also match the plain-text content, which has no grid column. Its display
    // name has the hot key stripped.
    if (AFieldDataKind == fdkText)
        TFindUtils::AddFindFieldInfoToArray(
            AFindFieldInfos, TStrUtils::StripHotkey(TVxRSStore::Sole()->DiaryContentFieldDisplayName()),
            QStringLiteral("C_ContentPlainText"));
}

void TDiaryViewForm::GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs)
{
    TInfoViewBaseForm::GetFieldNameDisplayNamePairs(APairs);
    // Adds the plain-text content field under the "Content" display name.
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("C_ContentPlainText"), TVxRSStore::Sole()->Content());
}

void TDiaryViewForm::GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                             TExportableFieldInfoDynArray &AExportableFieldInfos)
{
    TInfoViewBaseForm::GetExportableFieldInfos(AGridViewSetting, AExportableFieldInfos);
    const TcxCustomGridTableItem *brief = TkwCxGridUtils::GetColumnByFieldName(
        GetTableView(), QStringLiteral("C_ContentBrief"), false);
    // The exported content gets three quarters of the brief column's width, for example 320 → 240,
    // or 0 when that column is missing.
    AddExportableFieldInfo(AExportableFieldInfos, QStringLiteral("C_ContentPlainText"), TVxRSStore::Sole()->Content(),
                           QString(), brief ? brief->Width() * 3 / 4 : 0);
}

bool TDiaryViewForm::IsSearchableColumn(TcxCustomGridTableItem *AColumn)
{
    // Date, Title and Content Brief are always searchable; other columns follow the base class.
    if (DiaryColumnIs(AColumn, "C_Date") || DiaryColumnIs(AColumn, "C_Title") || DiaryColumnIs(AColumn, "C_ContentBrief"))
        return true;
    return TInfoViewBaseForm::IsSearchableColumn(AColumn);
}

bool TDiaryViewForm::IsListedColumn(TcxCustomGridTableItem *AColumn)
{
    // Date and Title are always listed; other columns follow the base class.
    if (DiaryColumnIs(AColumn, "C_Date") || DiaryColumnIs(AColumn, "C_Title"))
        return true;
    return TInfoViewBaseForm::IsListedColumn(AColumn);
}

bool TDiaryViewForm::IsExportableColumn(TcxCustomGridTableItem *AColumn)
{
    // Date and Title are always exportable; other columns follow the base class.
    if (DiaryColumnIs(AColumn, "C_Date") || DiaryColumnIs(AColumn, "C_Title"))
        return true;
    return TInfoViewBaseForm::IsExportableColumn(AColumn);
}

// --- files ---------------------------------------------------------------------------

QFont TDiaryViewForm::GetDefaultImportFont()
{
    // Without an options object, the base class's font is used.
    TOptions *options = TOptions::Sole(false);
    if (!options)
        return TInfoViewBaseForm::GetDefaultImportFont();
    TFont font;
    options->GetDefaultDiaryFont(font);
    return font.ToQFont();
}

QString TDiaryViewForm::GetExportFileName(TInfoObject *AInfoObject)
{
    const auto *diary = dynamic_cast<const TDiary *>(AInfoObject);
    if (!diary)
        return TInfoViewBaseForm::GetExportFileName(AInfoObject);
    // The name drops the first character of the class name and adds the date as yymmdd. For
    // example, a class name "TDiary" gives "Diary" followed by six digits.
    return diary->InfoClassType().ClassName().mid(1) + FormatDateTime(QStringLiteral("yymmdd"), diary->Date());
}

// --- commands ------------------------------------------------------------------------

void TDiaryViewForm::NewBypastDiary()
{
    TDateTime chosen = 0;
    // The dialog opens on today's date with the time removed and null limits. If it is cancelled,
    // no diary is created.
    if (!TInputDateForm::Execute(TDateUtils::DateOf(TVxTimer::Now()), chosen, this, NullDateTime, NullDateTime))
        return;
    // The callback reads the date through this member rather than a capture of chosen.
    FInputDateResult = chosen;
    TEditInfoBaseForm::ExecuteForNew(nullptr, *InfoClassOf<TDiary>(), FolderID(), [this](TInfoObject *ANew) {
        auto *diary = dynamic_cast<TDiary *>(ANew);
        // An object that is not a diary is left unchanged.
        if (!diary)
            return;
        int year = 0;
        int month = 0;
        int day = 0;
        // The year and month come from the chosen date, so they always match the date set on the
        // record.
        TDateTimeConv::DecodeDate(FInputDateResult, year, month, day);
        diary->SetDate(FInputDateResult);
        diary->SetYear(year);
        diary->SetMonth(month);
    });
}
