/*
 * Sets up the contact list page. A fixed table of column definitions drives creation of the grid
 * columns, and a few columns then get their own editors and options. After construction the page
 * subscribes to option-change notices, fills the gender choice lists and takes the messenger and
 * custom-field captions from the open file's general options. It refreshes those captions when
 * contact options change, and both the gender lists and the captions when the language changes. It
 * also appends the reminder switches, and in a Chinese interface the lunar flags, to the import
 * and export field lists.
 */
#include "shell/infoview/ContactViewForm.h"

#include "datafile/options/GlobalFileOptions.h"
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "records/contacts/Contact.h"
#include "shell/infoview/ContactUtils.h"
#include "shell/InfoClassOf.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/theme/ImagesForm.h"
#include "ui/KwCreateForm.h"
#include "platform/graphics/ImageList.h"

namespace {

// One designed column: its key, the field it shows (the key when empty),
// its caption, width and whether it shows.
struct TContactColumnDef
{
    // Turned into the column's name by MakeColumnNameOfField; every later lookup of the column
    // uses that same derived name.
    const char *Key;
    // Null means the field is the key itself. For example, key C_WorkPosition binds to field
    // C_JobTitle, while key C_Email binds to C_Email.
    const char *Field;
    // Empty for the picture columns and for the messenger and custom columns, whose captions are
    // set at runtime from the shared settings.
    const char *Caption;
    // Zero leaves the column's default width; the birthday and anniversary columns use this.
    int Width;
    bool Visible;
};

// The columns of the contact list, in their order.
const TContactColumnDef ContactColumnDefs[] = {
    {"Icon", "C_ID", "", 22, true},
    {"C_AttachmentFlag", nullptr, "", 18, true},
    {"C_Priority", nullptr, "", 22, false},
    {"C_FirstName", nullptr, "First Name", 112, false},
    {"C_MiddleName", nullptr, "Middle Name", 112, false},
    {"C_LastName", nullptr, "Last Name", 112, false},
    {"C_FullName", nullptr, "Full Name", 128, true},
    {"C_Company", nullptr, "Company", 172, true},
    {"C_Department", nullptr, "Department", 112, false},
    {"C_WorkPosition", "C_JobTitle", "Job Title", 112, false},
    {"C_BusinessStreet", nullptr, "Street (b.)", 112, false},
    {"C_BusinessCity", nullptr, "City (b.)", 112, false},
    {"C_BusinessState", nullptr, "State (b.)", 112, false},
    {"C_BusinessZipcode", nullptr, "Zip Code (b.)", 112, false},
    {"C_BusinessCountry", nullptr, "Country/Region (b.)", 112, false},
    {"C_BusinessPhone", nullptr, "Business Phone", 112, true},
    {"C_BusinessPhone2", nullptr, "Business Phone 2", 112, false},
    {"C_BusinessPhone3", nullptr, "Business Phone 3", 112, false},
    {"C_BusinessPhone4", nullptr, "Business Phone 4", 112, false},
    {"C_BusinessFax", nullptr, "Business Fax", 112, false},
    {"C_BusinessWebPage", nullptr, "Business Web Page", 112, false},
    {"C_HomeStreet", nullptr, "Street (h.)", 112, false},
    {"C_HomeCity", nullptr, "City (h.)", 112, false},
    {"C_HomeState", nullptr, "State (h.)", 112, false},
    {"C_HomeZipcode", nullptr, "Zip Code (h.)", 112, false},
    {"C_HomeCountry", nullptr, "Country/Region (h.)", 112, false},
    {"C_HomePhone", nullptr, "Home Phone", 112, true},
    {"C_HomePhone2", nullptr, "Home Phone 2", 112, false},
    {"C_HomePhone3", nullptr, "Home Phone 3", 112, false},
    {"C_HomePhone4", nullptr, "Home Phone 4", 112, false},
    {"C_HomeFax", nullptr, "Home Fax", 112, false},
    {"C_PersonalWebPage", nullptr, "Personal Web Page", 112, false},
    {"C_Mobile", nullptr, "Mobile Phone", 100, true},
    {"C_Mobile2", nullptr, "Mobile Phone 2", 108, false},
    {"C_Mobile3", nullptr, "Mobile Phone 3", 108, false},
    {"C_Mobile4", nullptr, "Mobile Phone 4", 108, false},
    {"C_Email", nullptr, "E-mail", 128, true},
    {"C_Email2", nullptr, "E-mail 2", 144, false},
    {"C_Email3", nullptr, "E-mail 3", 144, false},
    {"C_Email4", nullptr, "E-mail 4", 144, false},
    {"C_IM", nullptr, "", 112, false},
    {"C_IM2", nullptr, "", 112, false},
    {"C_IM3", nullptr, "", 112, false},
    {"C_IM4", nullptr, "", 112, false},
    {"C_Office", nullptr, "Office", 112, false},
    {"C_Chief", "C_Supervisor", "Supervisor", 112, false},
    {"C_Assistant", nullptr, "Assistant", 112, false},
    {"C_Salutation", nullptr, "Salutation", 112, false},
    {"C_Nickname", nullptr, "Nickname", 112, false},
    {"C_Gender", nullptr, "Gender", 112, false},
    {"C_Spouse", nullptr, "Spouse", 112, false},
    {"C_Birthday", nullptr, "Birthday", 0, false},
    {"C_Anniversary", nullptr, "Anniversary", 0, false},
    {"C_Family", nullptr, "Family", 112, false},
    {"C_Hobby", nullptr, "Hobbies", 112, false},
    {"C_Specialty", nullptr, "Specialty", 112, false},
    {"C_Strength", nullptr, "Strengths", 112, false},
    {"C_Personality", nullptr, "Personality", 112, false},
    {"C_Custom1", nullptr, "", 112, false},
    {"C_Custom2", nullptr, "", 112, false},
    {"C_Custom3", nullptr, "", 112, false},
    {"C_Custom4", nullptr, "", 112, false},
    {"C_Custom5", nullptr, "", 112, false},
    {"C_Custom6", nullptr, "", 112, false},
    {"C_Custom7", nullptr, "", 112, false},
    {"C_Custom8", nullptr, "", 112, false},
    {"C_Categories", nullptr, "Categories", 112, false},
};

// Answers the open file's general options, or null when Sole(false) returns no global options
// object. The callers then fall back to empty captions.
TGlobalGeneralFileOptions *ContactViewSharedSettings()
{
    TGlobalFileOptions *options = TGlobalFileOptions::Sole(false);
    return options ? options->GeneralFileOptionsObj() : nullptr;
}

} // namespace

TContactViewForm::TContactViewForm(QWidget *AOwner) : TInfoViewBaseForm(AOwner)
{
    setObjectName(QStringLiteral("ContactViewForm"));
}

TContactViewForm::~TContactViewForm()
{
    // The handler is removed with an event built from the same object and method as the one added
    // in AfterConstruction. The manager may be absent here, so the lookup is checked.
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(false))
        options->RemoveOnOptionsModifiedEvent(
            TOptionsModifiedEvent(this, &TContactViewForm::ContactOptionsModified));
}

void TContactViewForm::AfterConstruction()
{
    // The info class is set before the inherited step runs, so that step already sees the contact
    // class.
    SetInfoClass(GetInfoClass());
    TInfoViewBaseForm::AfterConstruction();
    // ContactOptionsModified reacts only to notices that include contact options.
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
        TOptionsModifiedEvent(this, &TContactViewForm::ContactOptionsModified));
    // CreateDesignedColumns gives the gender column only empty image-combo properties; its items
    // come from here.
    FillGenderLists();
    SetIMCaptions();
    SetCustomFieldCaptions();
}

void TContactViewForm::Register()
{
    // A function-local static, so the page class object is built only once however often Register
    // is called. The lambda creates the form through CreateForm.
    static const TWorkPageClass contactViewForm(
        QStringLiteral("TContactViewForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TContactViewForm>(AOwner); },
        InfoClassOf<TContact>());
    TInfoViewBaseForm::RegisterInfoViewForm(contactViewForm);
}

const TInfoObjectClass *TContactViewForm::GetInfoClass() const
{
    return InfoClassOf<TContact>();
}

void TContactViewForm::CreateDesignedColumns()
{
    TcxGridTableView *view = grdListMainView;
    for (const TContactColumnDef &def : ContactColumnDefs) {
        const QString key = QLatin1String(def.Key);
        // A column that already exists under the derived name is skipped and keeps its own
        // settings. Running this again therefore adds only the missing columns and never
        // duplicates one.
        if (view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, key)))
            continue;
        TcxGridColumn *column = view->CreateColumn(TkwCxGridUtils::MakeColumnNameOfField(view, key));
        // Example: key C_Chief with field C_Supervisor binds to C_Supervisor.
        column->SetFieldName(def.Field ? QLatin1String(def.Field) : key);
        column->SetCaption(QLatin1String(def.Caption));
        if (def.Width > 0)
            column->SetWidth(def.Width);
        column->SetVisible(def.Visible);
        // Only newly created columns get a centred header; columns that already existed keep their
        // alignment.
        column->SetHeaderAlignmentHorz(TcxAlignmentHorz::taCenter);
    }
    // Finds columns that existed before the loop as well, so the adjustments below apply to them
    // too.
    const auto column = [view](const char *AKey) {
        return view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QLatin1String(AKey)));
    };
    // Null when no images form exists, and the picture columns then get no image list.
    TImageList *smallImages = TImagesForm::Current() ? TImagesForm::Current()->ilSmallMain : nullptr;
    if (TcxCustomGridTableItem *icon = column("Icon")) {
        auto properties = std::make_unique<TcxImageComboBoxProperties>();
        properties->SetShowDescriptions(false);
        properties->SetImages(smallImages);
        properties->SetDefaultImageIndex(21);
        icon->SetProperties(std::move(properties));
        icon->SetMinWidth(22);
        icon->SetHeaderGlyphAlignmentHorz(TcxAlignmentHorz::taCenter);
        // The icon column shows the record id (field C_ID) as a picture only. It cannot be edited,
        // focused, resized or sorted.
        icon->Options()->SetEditing(false);
        icon->Options()->SetFocusing(false);
        icon->Options()->SetHorzSizing(false);
        icon->Options()->SetSorting(false);
    }
    if (TcxCustomGridTableItem *attachment = column("C_AttachmentFlag")) {
        attachment->SetMinWidth(18);
        auto properties = std::make_unique<TcxImageComboBoxProperties>();
        properties->SetShowDescriptions(false);
        // The items are keyed by the flag's boolean value. False maps to image index -1, meaning
        // no picture, and true maps to a fixed index of the small list.
        properties->SetItems({{QString(), false, -1}, {QString(), true, 70}});
        properties->SetImages(smallImages);
        attachment->SetProperties(std::move(properties));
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
    if (TcxCustomGridTableItem *fullName = column("C_FullName")) {
        fullName->SetMinWidth(64);
        // The list sorts by full name, ascending, by default.
        fullName->SetSortOrder(TcxDataSortOrder::soAscending);
    }
    if (TcxCustomGridTableItem *gender = column("C_Gender")) {
        // Left empty here; FillGenderLists supplies the three items and refills them when the
        // language changes.
        auto properties = std::make_unique<TcxImageComboBoxProperties>();
        gender->SetProperties(std::move(properties));
    }
    // Categories show in the table but cannot be edited in the cell.
    if (TcxCustomGridTableItem *categories = column("C_Categories"))
        categories->Options()->SetEditing(false);
}

void TContactViewForm::FillGenderLists()
{
    // Looks up the gender item of one view by the same derived name used for the columns; a view
    // without that item is skipped.
    const auto fill = [](TcxCustomGridTableView *AView) {
        TcxCustomGridTableItem *item =
            AView->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(AView, QStringLiteral("C_Gender")));
        if (!item)
            return;
        // If the item has other properties or none, image-combo properties are installed first, so
        // there is always a list to fill.
        auto *properties = qobject_cast<TcxImageComboBoxProperties *>(item->Properties());
        if (!properties) {
            item->SetProperties(std::make_unique<TcxImageComboBoxProperties>());
            properties = qobject_cast<TcxImageComboBoxProperties *>(item->Properties());
        }
        TContactUtils::FillGenderList(*properties);
    };
    fill(grdListMainView);
    if (grdListCardView->RowCount() > 0)
        fill(grdListCardView);
}

void TContactViewForm::SetColumnCaption(const QString &AColumnKey, const QString &ACaption)
{
    // Both the table view and the card view are searched. A view lacking the key is skipped
    // silently, so the caption applies wherever the column exists.
    for (TcxCustomGridTableView *view : {static_cast<TcxCustomGridTableView *>(grdListMainView),
                                         static_cast<TcxCustomGridTableView *>(grdListCardView)})
        if (TcxCustomGridTableItem *item =
                view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, AColumnKey)))
            item->SetCaption(ACaption);
}

void TContactViewForm::SetIMCaptions()
{
    const TGlobalGeneralFileOptions *settings = ContactViewSharedSettings();
    // The keys run C_IM, C_IM2, C_IM3, C_IM4; the first has no digit, matching the column table.
    for (int i = 1; i <= 4; ++i)
        SetColumnCaption(i == 1 ? QStringLiteral("C_IM") : QStringLiteral("C_IM%1").arg(i),
                         settings ? settings->IMTitle(i) : QString());
}

void TContactViewForm::SetCustomFieldCaptions()
{
    const TGlobalGeneralFileOptions *settings = ContactViewSharedSettings();
    // C_Custom1 to C_Custom8 take ContactCustomFieldName(1) to ContactCustomFieldName(8).
    for (int i = 1; i <= 8; ++i)
        SetColumnCaption(QStringLiteral("C_Custom%1").arg(i),
                         settings ? settings->ContactCustomFieldName(i) : QString());
}

void TContactViewForm::ContactOptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Notices about other option kinds leave the captions as they are.
    if (!AModifiedOptionsKinds.Contains(okContact))
        return;
    SetIMCaptions();
    SetCustomFieldCaptions();
}

void TContactViewForm::AppLanguageChanged()
{
    // The inherited retranslation runs first. The gender names are then rebuilt, because they are
    // stored as item descriptions at fill time rather than looked up when shown.
    TInfoViewBaseForm::AppLanguageChanged();
    FillGenderLists();
    // The titles and names that the file leaves to the language.
    SetIMCaptions();
    SetCustomFieldCaptions();
}

QList<QPair<QString, QString>> TContactViewForm::GetExtraFieldNameDisplayNamePairs()
{
    const TVxRSStore *texts = TVxRSStore::Sole();
    QList<QPair<QString, QString>> pairs = {
        {QStringLiteral("C_RemindBirthday"), texts->BirthdayReminderOnOff()},
        {QStringLiteral("C_RemindAnniversary"), texts->AnniversaryReminderOnOff()},
    };
    // The lunar flags are offered only when a language object exists and the current language is
    // Chinese. An English interface, for example, gets just the two reminder entries.
    if (TkwMultiLang *languages = TkwMultiLang::Sole(false); languages && languages->CurrIsChineseLanguage()) {
        pairs.append({QStringLiteral("BirthdayLunarFlag"), texts->BirthdayLunarFlag()});
        pairs.append({QStringLiteral("AnniversaryLunarFlag"), texts->AnniversaryLunarFlag()});
    }
    return pairs;
}

void TContactViewForm::GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs)
{
    TInfoViewBaseForm::GetFieldNameDisplayNamePairs(APairs);
    // The extra fields are appended after the inherited pairs, in the order
    // GetExtraFieldNameDisplayNamePairs gives them.
    for (const auto &[fieldName, displayName] : GetExtraFieldNameDisplayNamePairs())
        AddFieldNameDisplayNamePair(APairs, fieldName, displayName);
}

void TContactViewForm::GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                               TExportableFieldInfoDynArray &AExportableFieldInfos)
{
    TInfoViewBaseForm::GetExportableFieldInfos(AGridViewSetting, AExportableFieldInfos);
    // Each extra field has no grid column, so it is added with an empty column name and width 0.
    for (const auto &[fieldName, displayName] : GetExtraFieldNameDisplayNamePairs())
        AddExportableFieldInfo(AExportableFieldInfos, fieldName, displayName, QString(), 0);
}
