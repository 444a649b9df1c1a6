/*
 * Builds and keeps up the all-fields pane of a contact. The constructor creates one editor row per
 * entry of a fixed table, naming each row the grid's name plus a suffix, and Row finds a row again
 * by that name. AfterConstruction caches the default country and the middle-name support,
 * subscribes to option changes, then orders, tags and captions the rows. A change of contact
 * options or of the language runs the same steps again and refreshes the rows shown.
 * IsFieldVisible adds the business and home ranges, treats a country equal to the default as empty
 * and an unknown gender as empty.
 */
#include "calendarui/ContactAllFieldsFrame.h"

#include "datafile/options/GlobalFileOptions.h"
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "foundation/app/Local.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/dataset/Field.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/contacts/Contact.h"
#include "records/contacts/EnterAddressOrder.h"
#include "shell/infoview/ContactUtils.h"
#include "ui/KwCreateForm.h"

#include <array>

namespace {

// One row: the suffix of its name, the field it shows and its caption
// (empty for the rows captioned at run time).
struct TContactFieldRowDef
{
    // Appended to the grid's object name to form the row's name; Row and IsFieldVisible rebuild or
    // strip that name to find the row.
    const char *Suffix;
    // The dataset field the row edits; it differs from the suffix only for the job title
    // (C_WorkPosition) and supervisor (C_Chief) rows.
    const char *Field;
    // Empty for the messenger and custom rows, whose captions SetIMCaptions and
    // SetCustomFieldCaptions set from the data file's settings.
    const char *Caption;
};

// Rows are created in this order, so it is the grid's starting order; ApplyNameSettings and
// ApplyAddressOrder move rows later. The business and home ranges of IsFieldVisible match rows by
// "Business" or "Home" in their names, so only the rows named that way here fall in them.
const TContactFieldRowDef ContactFieldRowDefs[] = {
    {"C_FirstName", "C_FirstName", "First Name"},
    {"C_MiddleName", "C_MiddleName", "Middle Name"},
    {"C_LastName", "C_LastName", "Last Name"},
    {"C_FullName", "C_FullName", "Full Name"},
    {"C_Company", "C_Company", "Company"},
    {"C_Department", "C_Department", "Department"},
    {"C_WorkPosition", "C_JobTitle", "Job Title"},
    {"C_BusinessStreet", "C_BusinessStreet", "Street (Business)"},
    {"C_BusinessCity", "C_BusinessCity", "City (Business)"},
    {"C_BusinessState", "C_BusinessState", "State (Business)"},
    {"C_BusinessZipcode", "C_BusinessZipcode", "Zip Code (Business)"},
    {"C_BusinessCountry", "C_BusinessCountry", "Country/Region (Business)"},
    {"C_BusinessPhone", "C_BusinessPhone", "Business Phone"},
    {"C_BusinessPhone2", "C_BusinessPhone2", "Business Phone 2"},
    {"C_BusinessPhone3", "C_BusinessPhone3", "Business Phone 3"},
    {"C_BusinessPhone4", "C_BusinessPhone4", "Business Phone 4"},
    {"C_BusinessFax", "C_BusinessFax", "Business Fax"},
    {"C_BusinessWebPage", "C_BusinessWebPage", "Business Web Page"},
    {"C_HomeStreet", "C_HomeStreet", "Street (Home)"},
    {"C_HomeCity", "C_HomeCity", "City (Home)"},
    {"C_HomeState", "C_HomeState", "State (Home)"},
    {"C_HomeZipcode", "C_HomeZipcode", "Zip Code (Home)"},
    {"C_HomeCountry", "C_HomeCountry", "Country/Region (Home)"},
    {"C_HomePhone", "C_HomePhone", "Home Phone"},
    {"C_HomePhone2", "C_HomePhone2", "Home Phone 2"},
    {"C_HomePhone3", "C_HomePhone3", "Home Phone 3"},
    {"C_HomePhone4", "C_HomePhone4", "Home Phone 4"},
    {"C_HomeFax", "C_HomeFax", "Home Fax"},
    {"C_PersonalWebPage", "C_PersonalWebPage", "Personal Web Page"},
    {"C_Mobile", "C_Mobile", "Mobile Phone"},
    {"C_Mobile2", "C_Mobile2", "Mobile Phone 2"},
    {"C_Mobile3", "C_Mobile3", "Mobile Phone 3"},
    {"C_Mobile4", "C_Mobile4", "Mobile Phone 4"},
    {"C_Email", "C_Email", "E-mail"},
    {"C_Email2", "C_Email2", "E-mail 2"},
    {"C_Email3", "C_Email3", "E-mail 3"},
    {"C_Email4", "C_Email4", "E-mail 4"},
    {"C_IM", "C_IM", ""},
    {"C_IM2", "C_IM2", ""},
    {"C_IM3", "C_IM3", ""},
    {"C_IM4", "C_IM4", ""},
    {"C_Office", "C_Office", "Office"},
    {"C_Chief", "C_Supervisor", "Supervisor"},
    {"C_Assistant", "C_Assistant", "Assistant"},
    {"C_Salutation", "C_Salutation", "Salutation"},
    {"C_Nickname", "C_Nickname", "Nickname"},
    {"C_Birthday", "C_Birthday", "Birthday"},
    {"C_Anniversary", "C_Anniversary", "Anniversary"},
    {"C_Gender", "C_Gender", "Gender"},
    {"C_Spouse", "C_Spouse", "Spouse"},
    {"C_Family", "C_Family", "Family"},
    {"C_Hobby", "C_Hobby", "Hobbies"},
    {"C_Specialty", "C_Specialty", "Specialty"},
    {"C_Strength", "C_Strength", "Strengths"},
    {"C_Personality", "C_Personality", "Personality"},
    {"C_Custom1", "C_Custom1", ""},
    {"C_Custom2", "C_Custom2", ""},
    {"C_Custom3", "C_Custom3", ""},
    {"C_Custom4", "C_Custom4", ""},
    {"C_Custom5", "C_Custom5", ""},
    {"C_Custom6", "C_Custom6", ""},
    {"C_Custom7", "C_Custom7", ""},
    {"C_Custom8", "C_Custom8", ""},
    {"C_Categories", "C_Categories", "Categories"},
    {"C_Priority", "C_Priority", "Importance"},
    {"C_CreationTime", "C_CreationTime", "Creation Time"},
    {"C_LastModificationTime", "C_LastModificationTime", "Last Modification Time"},
};

// The suffix of the address rows of a block ("Home", "Business") per part.
QString ContactAddressRowSuffix(const QString &ABlock, TContactAddressPart APart)
{
    // Indexed by the part's value, so the entry at each TContactAddressPart's value must be that
    // part's name; for example "Home" with the part at index 1 gives "C_HomeCity".
    static const std::array<const char *, ContactAddressPartCount> parts = {"Street", "City", "State", "Zipcode",
                                                                            "Country"};
    return QStringLiteral("C_") + ABlock + QLatin1String(parts[APart]);
}

// The stored gender value that IsFieldVisible counts the same as a null or missing field.
constexpr int ContactGenderUnknown = 2;

} // namespace

TContactAllFieldsFrame::TContactAllFieldsFrame(QWidget *AOwner) : TInfoAllFieldsFrame(AOwner)
{
    setObjectName(QStringLiteral("ContactAllFieldsFrame"));
    // Rows exist from construction on, so the lookups by suffix in AfterConstruction and later
    // find them.
    CreateRows();
}

TContactAllFieldsFrame::~TContactAllFieldsFrame()
{
    // Undoes the subscription made in AfterConstruction with the same object and member; skipped
    // when Sole(false) gives no manager.
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(false))
        options->RemoveOnOptionsModifiedEvent(
            TOptionsModifiedEvent(this, &TContactAllFieldsFrame::ContactOptionsModified));
}

void TContactAllFieldsFrame::CreateRows()
{
    // For example the table's C_FirstName becomes the grid's name followed by C_FirstName, the
    // same name Row builds to look it up.
    for (const TContactFieldRowDef &def : ContactFieldRowDefs)
        grdAllFields->CreateEditorRow(grdAllFields->objectName() + QLatin1String(def.Suffix),
                                      QLatin1String(def.Caption), QLatin1String(def.Field), nullptr);
}

void TContactAllFieldsFrame::AfterConstruction()
{
    TInfoAllFieldsFrame::AfterConstruction();
    // Cached because IsFieldVisible compares each country row against this value and checks the
    // middle-name flag instead of asking the options or locale each time.
    FDefaultCountry = TOptions::Sole()->GetDefaultCountry();
    FSupportsMiddleName = TLocal::Sole()->SupportsMiddleName();
    // IsFieldVisible hides the row too, but that runs only when rows are chosen for a record; this
    // keeps it hidden before then.
    if (!FSupportsMiddleName)
        Row(QStringLiteral("C_MiddleName"))->SetVisible(false);
    // Removed again in the destructor; ContactOptionsModified reruns the option-driven steps
    // below.
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
        TOptionsModifiedEvent(this, &TContactAllFieldsFrame::ContactOptionsModified));
    ApplyNameSettings();
    ApplyAddressOrder();
    FillGenderList();
    SetIMCaptions();
    SetCustomFieldCaptions();
}

void TContactAllFieldsFrame::Register()
{
    // The base keeps this factory for the contact class; CreateForm builds the frame and the cast
    // only changes the pointer's type.
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TContact::ClassType(), [](QWidget *AOwner) {
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TContactAllFieldsFrame>(AOwner));
    });
}

const TDomainClass &TContactAllFieldsFrame::GetInfoClass() const
{
    return TContact::ClassType();
}

TcxEditorRow *TContactAllFieldsFrame::Row(const QString &ASuffix) const
{
    // Null when no row has that name or the row is not an editor row.
    return qobject_cast<TcxEditorRow *>(grdAllFields->FindRow(grdAllFields->objectName() + ASuffix));
}

QList<TInfoFieldRangeType> TContactAllFieldsFrame::GetShowInfoFieldRangeTypes() const
{
    // The base's ranges come first, so the two added ones follow them, with the numbers
    // BusinessFieldsRange (3) and HomeFieldsRange (4).
    QList<TInfoFieldRangeType> ranges = TInfoAllFieldsFrame::GetShowInfoFieldRangeTypes();
    const TVxRSStore *texts = TVxRSStore::Sole();
    ranges.append({texts->ContactBusinessFields(), BusinessFieldsRange});
    ranges.append({texts->ContactHomeFields(), HomeFieldsRange});
    return ranges;
}

bool TContactAllFieldsFrame::IsFieldVisible(const TcxEditorRow *ARow, const TField *AField) const
{
    const int range = ShowFieldRange();
    const QString name = ARow->objectName();
    // The name after the grid's name, which CreateRows put in front of each suffix.
    const QString suffix = name.mid(grdAllFields->objectName().size());
    // Checked before any range, so an unsupported middle name stays hidden in every range, the
    // base's included.
    if (!FSupportsMiddleName && suffix == QLatin1String("C_MiddleName"))
        return false;
    // A non-zero tag, which ApplyNameSettings sets on the first, middle and last name rows when
    // the full name is entered, limits a row to range 0.
    if (range != 0 && ARow->Tag() != 0)
        return false;
    // A substring test on the whole row name: C_BusinessPhone2 and C_BusinessStreet match,
    // C_Company does not.
    if (range == BusinessFieldsRange)
        return name.contains(QLatin1String("Business"));
    if (range == HomeFieldsRange)
        return name.contains(QLatin1String("Home"));
    // In range 1 a country row counts as filled only when it holds a country other than the
    // default: a field equal to the default country is hidden there.
    if (range == 1 && (suffix == QLatin1String("C_HomeCountry") || suffix == QLatin1String("C_BusinessCountry"))) {
        const QString country = AField && !AField->IsNull() ? AField->AsString() : QString();
        // A country equal to the default one counts as empty.
        return !country.isEmpty()
               && country.normalized(QString::NormalizationForm_C)
                      != FDefaultCountry.normalized(QString::NormalizationForm_C);
    }
    // An unknown gender (no field, null, or ContactGenderUnknown) counts as empty: range 1 shows
    // the row only for a known gender, range 2 only for an unknown one.
    if (suffix == QLatin1String("C_Gender") && (range == 1 || range == 2)) {
        const bool unknown = !AField || AField->IsNull() || AField->AsInteger() == ContactGenderUnknown;
        return range == 1 ? !unknown : unknown;
    }
    return TInfoAllFieldsFrame::IsFieldVisible(ARow, AField);
}

void TContactAllFieldsFrame::AppLanguageChanged()
{
    TInfoAllFieldsFrame::AppLanguageChanged();
    // Rebuilt so that the gender names follow the new language.
    FillGenderList();
    // The name order the person did not choose is the new language's.
    ApplyNameSettings();
    if (TLocal *local = TLocal::Sole(false)) {
        const bool supports = local->SupportsMiddleName();
        // Only a change touches the row, so an unchanged setting leaves the row's visibility as it
        // was.
        if (supports != FSupportsMiddleName) {
            FSupportsMiddleName = supports;
            // Shown or hidden here: the rows are chosen again below only
            // when the frame shows a record (an editor's new contact, not
            // saved yet, is none).
            if (TcxEditorRow *middle = Row(QStringLiteral("C_MiddleName")))
                middle->SetVisible(supports);
        }
    }
    // The language's material: its default country (unless the person chose
    // one), and the messenger titles and custom names the file leaves to it.
    FDefaultCountry = TOptions::Sole()->GetDefaultCountry();
    SetIMCaptions();
    SetCustomFieldCaptions();
    // Runs last, after every cached value and caption above is updated.
    RefreshFieldsVisibleProp();
}

void TContactAllFieldsFrame::ContactOptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Only contact options matter; a change of other kinds leaves the pane as it is.
    if (!AModifiedOptionsKinds.Contains(okContact))
        return;
    // The option-driven steps of AfterConstruction, without the middle-name check and the gender
    // list, then the rows shown are chosen again.
    FDefaultCountry = TOptions::Sole()->GetDefaultCountry();
    ApplyNameSettings();
    ApplyAddressOrder();
    SetIMCaptions();
    SetCustomFieldCaptions();
    RefreshFieldsVisibleProp();
}

void TContactAllFieldsFrame::ApplyNameSettings()
{
    TOptions *options = TOptions::Sole();
    TcxEditorRow *first = Row(QStringLiteral("C_FirstName"));
    TcxEditorRow *middle = Row(QStringLiteral("C_MiddleName"));
    TcxEditorRow *last = Row(QStringLiteral("C_LastName"));
    // Tag 1 on the three part rows when the full name is entered; IsFieldVisible then shows them
    // only in range 0.
    const int tag = options->GetEnterContactNameKind() == ecnkEnterFullName ? 1 : 0;
    for (TcxEditorRow *row : {first, middle, last})
        row->SetTag(tag);
    // Only the last name row moves, and only when it sits on the wrong side of the first name row:
    // to the middle row's index for first-last order, otherwise to the first row's index.
    if (options->GetEnterPartialNameOrder() == epnoFirstNameLastName) {
        if (last->Index() < first->Index())
            last->SetIndex(middle->Index());
    } else if (first->Index() < last->Index()) {
        last->SetIndex(first->Index());
    }
}

void TContactAllFieldsFrame::ApplyAddressOrder()
{
    const TEnterAddressOrder order(TOptions::Sole()->GetEnterAddressOrder());
    std::array<TcxEditorRow *, ContactAddressPartCount> homeRows{};
    std::array<TcxEditorRow *, ContactAddressPartCount> businessRows{};
    // Starts at the row count so that the minimum gives the topmost index among the five rows of
    // each block.
    int homeStart = grdAllFields->RowCount();
    int businessStart = grdAllFields->RowCount();
    // Collects each block's rows in the user's part order, with index j being the j-th part of
    // that order.
    for (int j = 0; j < ContactAddressPartCount; ++j) {
        homeRows[j] = Row(ContactAddressRowSuffix(QStringLiteral("Home"), order.GetPart(j)));
        businessRows[j] = Row(ContactAddressRowSuffix(QStringLiteral("Business"), order.GetPart(j)));
        homeStart = std::min(homeStart, homeRows[j]->Index());
        businessStart = std::min(businessStart, businessRows[j]->Index());
    }
    // The ten moves are bracketed by BeginUpdate and EndUpdate so the grid applies them as one
    // batch.
    grdAllFields->BeginUpdate();
    // Places the parts one after another from the block's topmost index; for example with the home
    // rows at 18 to 22 as created and an order starting with the zip code, the home zip code row
    // goes to 18.
    for (int j = 0; j < ContactAddressPartCount; ++j) {
        homeRows[j]->SetIndex(homeStart + j);
        businessRows[j]->SetIndex(businessStart + j);
    }
    grdAllFields->EndUpdate();
}

void TContactAllFieldsFrame::FillGenderList()
{
    TcxEditorRow *gender = Row(QStringLiteral("C_Gender"));
    // A fresh properties object each time, handed over to the row by move.
    auto properties = std::make_unique<TcxImageComboBoxProperties>();
    TContactUtils::FillGenderList(*properties);
    gender->SetProperties(std::move(properties));
}

void TContactAllFieldsFrame::SetIMCaptions()
{
    // Without file options every messenger caption is set empty.
    TGlobalFileOptions *options = TGlobalFileOptions::Sole(false);
    const TGlobalGeneralFileOptions *settings = options ? options->GeneralFileOptionsObj() : nullptr;
    // The suffixes are C_IM, C_IM2, C_IM3 and C_IM4: the first has no number, as in the table.
    for (int i = 1; i <= 4; ++i)
        Row(i == 1 ? QStringLiteral("C_IM") : QStringLiteral("C_IM%1").arg(i))
            ->SetCaption(settings ? settings->IMTitle(i) : QString());
}

void TContactAllFieldsFrame::SetCustomFieldCaptions()
{
    TGlobalFileOptions *options = TGlobalFileOptions::Sole(false);
    const TGlobalGeneralFileOptions *settings = options ? options->GeneralFileOptionsObj() : nullptr;
    // C_Custom1 to C_Custom8, each captioned with the file's custom field name of the same number,
    // or empty without file options.
    for (int i = 1; i <= 8; ++i)
        Row(QStringLiteral("C_Custom%1").arg(i))->SetCaption(settings ? settings->ContactCustomFieldName(i) : QString());
}
