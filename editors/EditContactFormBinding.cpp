// How the contact editor follows its record: the kind combos, the address
// shown, the mailing address, the region lists and the pages.
#include "editors/EditContactForm.h"

#include "editors/ContactFieldKindCombo.h"
#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "editors/KwDBMemo.h"
#include "editors/RegionManager.h"
#include "foundation/app/Local.h"
#include "foundation/i18n/LanguageIds.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/StringList.h"
#include "platform/core/TextCollation.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/names/ContactFullNameMgr.h"
#include "ui/dataedit/InfoDetailsFrame.h"
#include "ui/dates/KwDBDateEdit.h"
#include "ui/richedit/KwDBRichViewEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

namespace {

// The columns of one address: business (0) or home (1).
struct TContactAddressColumns
{
    // Holds full column names, each being the prefix plus the part: for the home address these are
    // "C_HomeZipcode", "C_HomeState", "C_HomeCity", "C_HomeStreet" and "C_HomeCountry".
    QString Zipcode;
    QString State;
    QString City;
    QString Street;
    QString Country;
};

// Only kind 1 gives the home columns; 0 and any other value give the business ones. The braced
// list fills the fields in declaration order, so it must stay in the same order as the struct.
TContactAddressColumns ContactAddressColumns(int AAddressKind)
{
    const QString prefix = AAddressKind == 1 ? QStringLiteral("C_Home") : QStringLiteral("C_Business");
    return {prefix + QStringLiteral("Zipcode"), prefix + QStringLiteral("State"), prefix + QStringLiteral("City"),
            prefix + QStringLiteral("Street"), prefix + QStringLiteral("Country")};
}

// The first index of the columns whose value is not empty; AFallback when all are.
int FirstFilledContactColumn(const TContact &AContact, const QStringList &AColumns, int AFallback)
{
    // A value of only spaces counts as filled, because the test is isEmpty without trimming.
    // Example: C_IM empty and C_IM2 "abc" gives 1.
    for (int i = 0; i < AColumns.size(); ++i)
        if (!AContact.FieldByName(AColumns[i])->AsString().isEmpty())
            return i;
    return AFallback;
}

} // namespace

int TEditContactForm::AddressKind() const
{
    // Any index other than 1 counts as business, including -1 when the combo has no current item.
    return cboAddressType->currentIndex() == 1 ? 1 : 0;
}

void TEditContactForm::SetAddressKind(int AKind)
{
    // Setting the index the combo already has emits no currentIndexChanged, so the rebind that the
    // signal would start (connected in CreateAddressBox) is called directly. Otherwise the
    // signal's handler does the rebind.
    if (cboAddressType->currentIndex() == AKind)
        RebindAddress();
    else
        cboAddressType->setCurrentIndex(AKind);
}

void TEditContactForm::RefreshAllFieldsPage()
{
    // The contact's all-fields frame comes from the registry; until one is
    // registered the page stays empty.
    if (TInfoDetailsFrame::GetInfoDetailsFrameClass(InfoClass()))
        TEditInfoBaseForm::RefreshAllFieldsFrame();
}

void TEditContactForm::RefreshAllFieldsFrame()
{
    RefreshAllFieldsPage();
    // The contact is taken from the info object on each refresh. When that object is not a
    // TContact, nothing below is bound.
    FContact = dynamic_cast<TContact *>(InfoObject());
    if (!FContact)
        return;
    // Only a new contact gets defaults. The country of the user's default language goes to both
    // addresses, but only when the home country is empty and the regions are loaded. The
    // mailing-address type always comes from the options.
    if (FContact->IsNew()) {
        if (FContact->GetHomeCountry().isEmpty() && FRegionManager) {
            const QString country = FRegionManager->GetCountryByLangID(TLanguageIds::UserDefaultLangID());
            if (!country.isEmpty()) {
                FContact->SetHomeCountry(country);
                FContact->SetBusinessCountry(country);
            }
        }
        FContact->SetMailingAddressType(static_cast<TMailingAddressType>(
            TOptions::Sole()->GetDefaultMailingAddressType()));
    }
    // Handlers are registered before the lists are filled, so later edits of names, countries,
    // states and cities keep the lists and zip codes current.
    RegisterContactFieldOnChanges();
    FillFullNameList();
    // -1 marks the photos as not yet shown, so PageChanged loads the first photo on the next visit
    // to the photos page. When that page is already open, the first photo is chosen right away.
    FCurrPhotoIndex = -1;
    SetKindCombos();
    FillStateList();
    FillCityList();
    SyncMailingAddress();
    if (pcMain->currentWidget() == tsPhotos) {
        FCurrPhotoIndex = 0;
    }
    ShowCurrPhoto();
    // The activities frame belongs to the previous record. It is rebuilt now if its page is open.
    // Otherwise it is deleted, and the QPointer then reads null, so PageChanged builds a new frame
    // on the next visit.
    if (pcMain->currentWidget() == tsActivities) {
        ShowActivities();
    } else if (FContactActionsFrame) {
        delete FContactActionsFrame.data();
    }
}

void TEditContactForm::RegisterContactFieldOnChanges()
{
    // Binds each column name to a member handler of this form. City changes only complete the zip
    // code. Country and state changes also refill the lists that depend on them.
    auto on = [this](const char *AField, void (TEditContactForm::*AHandler)()) {
        FContact->RegisterFieldOnChange(QString::fromLatin1(AField), TFieldOnChangeProc(this, AHandler));
    };
    on("C_FirstName", &TEditContactForm::FillFullNameList);
    on("C_LastName", &TEditContactForm::FillFullNameList);
    on("C_BusinessCountry", &TEditContactForm::BusinessCountryChanged);
    on("C_HomeCountry", &TEditContactForm::HomeCountryChanged);
    on("C_BusinessState", &TEditContactForm::BusinessStateChanged);
    on("C_HomeState", &TEditContactForm::HomeStateChanged);
    on("C_BusinessCity", &TEditContactForm::BusinessRegionChanged);
    on("C_HomeCity", &TEditContactForm::HomeRegionChanged);
}

void TEditContactForm::SetKindCombos()
{
    // The address shown follows the mailing type: home when the mailing address is home, business
    // when it is business or none.
    SetAddressKind(FContact->GetMailingAddressType() == matHome ? 1 : 0);
    for (TContactFieldKindCombo *combo : std::as_const(FKindCombos)) {
        int kind = 0;
        // Only fax and web page choose between two columns. Phones, mobile and e-mail always start
        // on their first column.
        if (combo->Combo() == cboFaxType || combo->Combo() == cboWebPageType) {
            // The second column only when the first is empty and it is not.
            const QStringList &columns = combo->Columns();
            kind = FContact->FieldByName(columns[0])->AsString().isEmpty()
                           && !FContact->FieldByName(columns[1])->AsString().isEmpty()
                       ? 1
                       : 0;
        } else if (combo->Combo() == cboIMType) {
            // The first of the four messenger columns that has a value, or the first column when
            // all are empty.
            kind = FirstFilledContactColumn(*FContact, combo->Columns(), 0);
        }
        combo->SetKind(kind);
    }
}

void TEditContactForm::RebindAddress()
{
    // Called after the combo's index has changed, so these are the columns of the address now
    // chosen.
    const TContactAddressColumns columns = ContactAddressColumns(AddressKind());
    // What was typed belongs to the address shown so far.
    for (QWidget *editor : {static_cast<QWidget *>(edtZipcode), static_cast<QWidget *>(cboState),
                            static_cast<QWidget *>(cboCity), static_cast<QWidget *>(mmStreet),
                            static_cast<QWidget *>(cboCountry)})
        TUIUtils::PostEditValue(editor);
    // The editors are switched even without a contact; only the list refill and the mailing sync
    // need one.
    edtZipcode->SetDataField(columns.Zipcode);
    cboState->SetDataField(columns.State);
    cboCity->SetDataField(columns.City);
    mmStreet->SetDataField(columns.Street);
    cboCountry->SetDataField(columns.Country);
    if (!FContact)
        return;
    FillStateList();
    FillCityList();
    SyncMailingAddress();
}

void TEditContactForm::SyncMailingAddress()
{
    if (!FContact)
        return;
    const TMailingAddressType type = FContact->GetMailingAddressType();
    // While this flag is set, MailingAddressClicked ignores calls, so setting the box from the
    // record never writes back to it.
    FSyncingMailing = true;
    // Checked only when the shown address is the mailing one. Example: home shown with mailing
    // type business gives unchecked.
    chkIsMailingAddress->setChecked((AddressKind() == 0 && type == matBusiness)
                                    || (AddressKind() == 1 && type == matHome));
    FSyncingMailing = false;
}

void TEditContactForm::MailingAddressClicked(bool AChecked)
{
    if (FSyncingMailing || !FContact)
        return;
    // Unchecking leaves the contact with no mailing address at all; it does not switch to the
    // other address.
    if (AChecked)
        FContact->SetMailingAddressType(AddressKind() == 1 ? matHome : matBusiness);
    else
        FContact->SetMailingAddressType(matNone);
}

void TEditContactForm::FillFullNameList()
{
    if (!FContact)
        return;
    // Rebuilt from the current first and last names on each change of either.
    TStringList names;
    TContactFullNameMgr::FillFullNameList(*FContact, names);
    cboFullName->SetItems(names);
}

void TEditContactForm::FillStateList()
{
    if (!FContact || !FRegionManager)
        return;
    // States of the country of the address shown, read from the record rather than the editor.
    const TContactAddressColumns columns = ContactAddressColumns(AddressKind());
    TStringList states;
    FRegionManager->GetStates(FContact->FieldByName(columns.Country)->AsString(), states);
    cboState->SetItems(states, true);
}

void TEditContactForm::FillCityList()
{
    if (!FContact || !FRegionManager)
        return;
    const TContactAddressColumns columns = ContactAddressColumns(AddressKind());
    TStringList cities;
    // Cities depend on both the country and the state of the address shown.
    FRegionManager->GetCities(FContact->FieldByName(columns.Country)->AsString(),
                              FContact->FieldByName(columns.State)->AsString(), cities);
    cboCity->SetItems(cities, true);
}

// The lists follow only the address on screen, but the zip code is completed for the changed
// address either way. Example: editing the home country while business is shown leaves the lists
// alone but still runs CompleteZipCode(1).
void TEditContactForm::BusinessCountryChanged()
{
    if (AddressKind() == 0) {
        FillStateList();
        FillCityList();
    }
    CompleteZipCode(0);
}

void TEditContactForm::HomeCountryChanged()
{
    if (AddressKind() == 1) {
        FillStateList();
        FillCityList();
    }
    CompleteZipCode(1);
}

void TEditContactForm::BusinessStateChanged()
{
    if (AddressKind() == 0)
        FillCityList();
    CompleteZipCode(0);
}

void TEditContactForm::HomeStateChanged()
{
    if (AddressKind() == 1)
        FillCityList();
    CompleteZipCode(1);
}

void TEditContactForm::BusinessRegionChanged()
{
    CompleteZipCode(0);
}

void TEditContactForm::HomeRegionChanged()
{
    CompleteZipCode(1);
}

void TEditContactForm::CompleteZipCode(int AAddressKind)
{
    if (!FContact || !FRegionManager)
        return;
    const TContactAddressColumns columns = ContactAddressColumns(AAddressKind);
    // Uses the columns of AAddressKind, not of the address shown, so an address off screen can be
    // completed too.
    TField *zip = FContact->FieldByName(columns.Zipcode);
    // A postal code the user has is never replaced.
    if (!zip->AsString().trimmed().isEmpty())
        return;
    const QString country = FContact->FieldByName(columns.Country)->AsString();
    const QString state = FContact->FieldByName(columns.State)->AsString();
    const QString city = FContact->FieldByName(columns.City)->AsString();
    // All three of country, state and city are needed for a lookup; any empty one stops it.
    if (country.isEmpty() || state.isEmpty() || city.isEmpty())
        return;
    const QString code = FRegionManager->GetZipCode(country, state, city);
    if (code.isEmpty())
        return;
    // Written through the contact's setter rather than the editor, which fits an address that is
    // not shown.
    if (AAddressKind == 1)
        FContact->SetHomeZipcode(code);
    else
        FContact->SetBusinessZipcode(code);
}

void TEditContactForm::PageChanged(int AIndex)
{
    // Dialogs opened from a rich-text edit are closed before the page goes.
    CloseRichViewDialogs();
    // The comment shows on two pages: what was typed on one shows on the other.
    for (TkwDBRichViewEdit *edit : GetRichViewEdits())
        TUIUtils::PostEditValue(edit);
    // FShownPage starts at -1, so on the first call no page is being left.
    QWidget *left = FShownPage >= 0 ? pcMain->widget(FShownPage) : nullptr;
    // The photo toolbar's captions lose their hot-key marks when its page is left and get them
    // back on entry.
    if (left == tsPhotos)
        SetHotKeysOfToolBar(tbPhotos, false);
    FShownPage = AIndex;
    QWidget *page = pcMain->widget(AIndex);
    if (page == tsPhotos) {
        SetHotKeysOfToolBar(tbPhotos, true);
        // The first photo is loaded on the first visit after each refresh; later visits keep the
        // current index.
        if (FCurrPhotoIndex < 0) {
            FCurrPhotoIndex = 0;
            ShowCurrPhoto();
        }
    } else if (page == tsActivities) {
        // Built on the first visit only; it stays until RefreshAllFieldsFrame deletes it.
        if (!FContactActionsFrame)
            ShowActivities();
    } else if (page == tsAllFields) {
        // Refreshed on every visit to this page.
        RefreshAllFieldsPage();
    }
}

void TEditContactForm::AppLanguageChanged()
{
    TEditInfoBaseForm::AppLanguageChanged();
    LayoutNameFields();
    ApplyIMTitles();
    // LoadRegions replaces the region manager, so the state and city lists are filled again from
    // the new table.
    LoadRegions();
    FillStateList();
    FillCityList();
    for (TkwDBDateEdit *date : {edtBirthday, edtAnniversary})
        date->SetAllowSelectCalendar(true);
}

void TEditContactForm::LoadRegions()
{
    // Each call builds a new manager; the unique_ptr destroys the old one.
    FRegionManager = std::make_unique<TRegionManager>();
    TStringList table;
    FRegionManager->GetCountries(table);
    // In the order of the language, its own country (中国 for Chinese)
    // first.
    QStringList countries = table.ToQStringList();
    // Sorted with the text collation.
    TTextCollation::Sort(countries);
    const QString own = TLocal::Sole()->DefaultCountry();
    // Moved only when the country is found after index 0. At 0 it is already first, and at -1 the
    // order stays. Example: own country at 5 goes to 0, and entries 0 to 4 shift down by one.
    if (const qsizetype at = countries.indexOf(own); !own.isEmpty() && at > 0)
        countries.move(at, 0);
    cboCountry->SetItems(countries);
}

void TEditContactForm::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Only changes to the contact options lay the editor out again.
    if (!AModifiedOptionsKinds.Contains(okContact))
        return;
    LayoutNameFields();
    LayoutAddressFields();
    ApplyIMTitles();
    ApplyCustomFieldLabels();
}
