#pragma once

#include "datafile/options/OptionsObserver.h"
#include "editors/EditInfoBaseForm.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QToolBar;
class TContact;
class TContactFieldKindCombo;
class TEditInfoAssociatedInfosFrame;
class TkwDBCheckBox;
class TkwDBComboBox;
class TkwDBDateEdit;
class TkwDBEdit;
class TkwDBMemo;
class TRegionManager;

// The editor of a contact: names laid out by the user's options, one edit
// for each group of phone, fax, mobile, e-mail, web and messenger columns
// (a kind combo chooses the column), the business or home address laid out
// by the address order with country, state and city lists from the region
// file, the mailing-address choice, photos, details and custom fields, the
// contact's activities, all its fields and its rich-text comment. It also
// starts a new contact from the same company.
class TEditContactForm : public TEditInfoBaseForm, private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TEditContactForm(QWidget *AOwner);
    ~TEditContactForm() override;

    static const TInfoObjectClass &InfoClass();
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    // Registers the editor for contacts.
    static void Register();
    static void UnRegister();

    // --- overrides of the framework -------------------------------------
    void RefreshCaptionAndActions() override;
    QList<TkwDBRichViewEdit *> GetRichViewEdits() const override;
    int GetMaxFormCountInPool() const override { return 1; }
    void ConfigActions() override;
    QWidget *GetAllFieldsPage() const override;
    void RefreshAllFieldsFrame() override;
    void PostEditorValues() override;
    QWidget *GetFirstFocusControl() const override;
    void ApplyUserRights() override;
    void ReleaseInfoObject() override;
    // The new language brings its regional defaults: the order of the name
    // boxes, the messenger titles and the calendars a birthday or an
    // anniversary may be entered in (a pooled editor outlives the switch).
    void AppLanguageChanged() override;
    // The saved company, job title, department and salutation go to the
    // front of their recently-used lists.
    void DoAfterSaveInfo() override;

    // --- commands -------------------------------------------------------
    void NewContactFromSameCompany();
    void SaveAndNewContactFromSameCompany();
    void OpenEmail();
    void OpenWebPage();
    void PhotoPrev();
    void PhotoNext();
    // AFileName empty: asks for a picture file.
    void PhotoAdd(const QString &AFileName = QString());
    void PhotoDelete();
    void SetPhotoBestFit(bool ABestFit);

    TContact *Contact() const { return FContact; }
    TRegionManager *RegionManager() const { return FRegionManager.get(); }
    int CurrPhotoIndex() const { return FCurrPhotoIndex; }
    // The address shown: 0 business, 1 home.
    int AddressKind() const;
    void SetAddressKind(int AKind);
    // The address parts' editors in their current tab order.
    QList<QWidget *> AddressEditorsInOrder() const;

    // --- controls -------------------------------------------------------
    QTabWidget *pcMain = nullptr;
    QWidget *tsGeneral = nullptr;
    QWidget *tsDetails = nullptr;
    QWidget *tsPhotos = nullptr;
    QWidget *tsActivities = nullptr;
    QWidget *tsAllFields = nullptr;
    QWidget *tsComment = nullptr;

    TkwDBEdit *edtLastName = nullptr;
    TkwDBEdit *edtFirstName = nullptr;
    TkwDBComboBox *cboFullName = nullptr;
    TkwDBEdit *edtFullName = nullptr;
    TkwDBComboBox *edtCompany = nullptr;
    TkwDBComboBox *edtWorkPosition = nullptr;
    TkwDBComboBox *edtDepartment1 = nullptr;
    TkwDBEdit *edtOffice1 = nullptr;

    QComboBox *cboAddressType = nullptr;
    TkwDBEdit *edtZipcode = nullptr;
    TkwDBComboBox *cboState = nullptr;
    TkwDBComboBox *cboCity = nullptr;
    TkwDBMemo *mmStreet = nullptr;
    TkwDBComboBox *cboCountry = nullptr;
    QCheckBox *chkIsMailingAddress = nullptr;

    QComboBox *cboBusinessPhoneType = nullptr;
    TkwDBEdit *edtBusinessPhone = nullptr;
    QComboBox *cboHomePhoneType = nullptr;
    TkwDBEdit *edtHomePhone = nullptr;
    QComboBox *cboFaxType = nullptr;
    TkwDBEdit *edtFax = nullptr;
    QComboBox *cboMobileOrPagerType = nullptr;
    TkwDBEdit *edtMobile = nullptr;
    QComboBox *cboEmailType = nullptr;
    TkwDBEdit *edtEmail = nullptr;
    QComboBox *cboWebPageType = nullptr;
    TkwDBEdit *edtWebPage = nullptr;
    QComboBox *cboIMType = nullptr;
    TkwDBEdit *edtIM = nullptr;

    TEditInfoAssociatedInfosFrame *fraContactsCategories = nullptr;
    TkwDBRichViewEdit *edtComment1 = nullptr;

    QWidget *pnlDetailDepartmentOffice = nullptr;
    TkwDBComboBox *edtDepartment2 = nullptr;
    TkwDBEdit *edtOffice2 = nullptr;
    TkwDBEdit *edtChief = nullptr;
    TkwDBEdit *edtAssistant = nullptr;
    TkwDBComboBox *cboGender = nullptr;
    TkwDBDateEdit *edtBirthday = nullptr;
    TkwDBCheckBox *cbRemindBirthday = nullptr;
    TkwDBDateEdit *edtAnniversary = nullptr;
    TkwDBCheckBox *cbRemindAnniversary = nullptr;
    TkwDBEdit *edtSpouse = nullptr;
    TkwDBEdit *edtFamily = nullptr;
    TkwDBEdit *edtHobby = nullptr;
    TkwDBEdit *edtSpecialty = nullptr;
    TkwDBEdit *edtNickname = nullptr;
    TkwDBEdit *edtStrength = nullptr;
    TkwDBComboBox *edtSalutation = nullptr;
    TkwDBComboBox *edtPersonality = nullptr;
    QList<TkwDBEdit *> edtCustoms;
    QList<QLabel *> lblCustoms;

    QScrollArea *sbPhoto = nullptr;
    QLabel *imgPhoto = nullptr;
    QLineEdit *edtPhotoComment = nullptr;
    QToolBar *tbPhotos = nullptr;

    TkwDBRichViewEdit *edtComment2 = nullptr;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // Building (EditContactFormPages.cpp).
    QWidget *CreateGeneralPage();
    QWidget *CreateNumbersBox(QWidget *AParent);
    QWidget *CreateAddressBox(QWidget *AParent);
    QWidget *CreateDetailsPage();
    QWidget *CreatePhotosPage();
    void CreateContactActions();

    // Layouts by the options (EditContactFormLayout.cpp).
    void LayoutNameFields();
    void LayoutAddressFields();
    void ApplyIMTitles();
    void ApplyCustomFieldLabels();
    void SetHotKeysOfToolBar(QToolBar *AToolBar, bool AShow);

    // Binding (EditContactFormBinding.cpp).
    void RefreshAllFieldsPage();
    void RegisterContactFieldOnChanges();
    void SetKindCombos();
    void RebindAddress();
    void SyncMailingAddress();
    void MailingAddressClicked(bool AChecked);
    void FillFullNameList();
    // The region table of the current language, its countries in the list in
    // the language's order, the language's own country first.
    void LoadRegions();
    void FillStateList();
    void FillCityList();
    void BusinessRegionChanged();
    void HomeRegionChanged();
    void BusinessCountryChanged();
    void HomeCountryChanged();
    void BusinessStateChanged();
    void HomeStateChanged();
    void CompleteZipCode(int AAddressKind);
    void PageChanged(int AIndex);
    void ShowActivities();
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    // Copies, into a new contact, the company, business columns and folders
    // this contact has now.
    TInitNewInfoObjectProc SameCompanyInitProc() const;

    // Photos (EditContactFormPhotos.cpp).
    void ShowCurrPhoto();
    void PlacePhoto();
    void StoreShownPhotoComment();
    void UpdatePhotoActions();

    TContact *FContact = nullptr;
    std::unique_ptr<TRegionManager> FRegionManager;
    int FCurrPhotoIndex = -1;
    QPointer<QWidget> FContactActionsFrame;
    QList<TContactFieldKindCombo *> FKindCombos;
    QGridLayout *FNameGrid = nullptr;
    QGridLayout *FAddressGrid = nullptr;
    QGridLayout *FDetailsDepartmentGrid = nullptr;
    QList<QLabel *> FAddressLabels;
    QLabel *FLastNameLabel = nullptr;
    QLabel *FFirstNameLabel = nullptr;
    QLabel *FFullNameLabel = nullptr;
    QLabel *FCompanyLabel = nullptr;
    QLabel *FJobTitleLabel = nullptr;
    QLabel *FDepartmentLabel = nullptr;
    QLabel *FOfficeLabel = nullptr;
    QImage FPhoto;
    bool FPhotoShown = false;
    bool FSyncingMailing = false;
    int FShownPage = -1;
};
