// The pages and controls of the contact editor.
#include "editors/EditContactForm.h"

#include "editors/ContactFieldKindCombo.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBCheckBox.h"
#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "editors/KwDBMemo.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/DateTime.h"
#include "ui/dates/KwDBDateEdit.h"
#include "ui/richedit/KwDBRichViewEdit.h"

#include <QtGui/QActionGroup>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {

template <class T>
T *ContactPageControl(QWidget *AParent, const char *AName, TDataSource *ASource, const char *AField)
{
    // The control is parented to AParent, which owns it.
    auto *control = new T(AParent);
    control->setObjectName(QString::fromLatin1(AName));
    // Only a given column binds the control. The column is set before the data source. Controls
    // made with nullptr stay unbound here.
    if (AField) {
        control->SetDataField(QString::fromLatin1(AField));
        control->SetDataSource(ASource);
    }
    return control;
}

QLabel *ContactPageLabel(QWidget *AParent, const char *AName, const QString &ACaption, QWidget *ABuddy)
{
    auto *label = new QLabel(ACaption, AParent);
    label->setObjectName(QString::fromLatin1(AName));
    // The buddy gives the label's hot key its target editor; layouts may change it later.
    label->setBuddy(ABuddy);
    return label;
}

QComboBox *ContactKindCombo(QWidget *AParent, const char *AName, const QStringList &AItems)
{
    auto *combo = new QComboBox(AParent);
    combo->setObjectName(QString::fromLatin1(AName));
    combo->addItems(AItems);
    // The combo sizes itself to its longest item.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QStringList ContactColumns(const char *APrefix, int ACount)
{
    // Example: ("C_Email", 4) gives C_Email, C_Email2, C_Email3, C_Email4. A count of 1 gives the
    // prefix alone.
    QStringList columns{QString::fromLatin1(APrefix)};
    for (int i = 2; i <= ACount; ++i)
        columns.append(QString::fromLatin1(APrefix) + QString::number(i));
    return columns;
}

// The ellipsis of the buttons that open an address.
QIcon ContactEllipsisIcon(const QWidget *AWidget)
{
    // A 16 by 16 transparent image with three dots in the widget's button-text colour, taken from
    // the palette once at creation.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(AWidget->palette().color(QPalette::ButtonText));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("..."));
    return QIcon(pixmap);
}

// The whole span of dates a birthday or anniversary may have.
void ContactPageDateRange(TkwDBDateEdit *AEdit)
{
    // From 1 January of year 1 to 31 December 9999.
    AEdit->SetMinDate(TDateTimeConv::EncodeDate(1, 1, 1));
    AEdit->SetMaxDate(TDateTimeConv::EncodeDate(9999, 12, 31));
    AEdit->SetAllowSelectCalendar(true);
}

} // namespace

QWidget *TEditContactForm::CreateGeneralPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsGeneral"));
    // Every data control on this page is bound to the form's own data source.
    TDataSource *source = dsInfo();

    edtFirstName = ContactPageControl<TkwDBEdit>(page, "edtFirstName", source, "C_FirstName");
    edtLastName = ContactPageControl<TkwDBEdit>(page, "edtLastName", source, "C_LastName");
    // The combo and the plain edit share C_FullName; LayoutNameFields shows one of them.
    cboFullName = ContactPageControl<TkwDBComboBox>(page, "cboFullName", source, "C_FullName");
    edtFullName = ContactPageControl<TkwDBEdit>(page, "edtFullName", source, "C_FullName");
    edtCompany = ContactPageControl<TkwDBComboBox>(page, "edtCompany", source, "C_Company");
    edtWorkPosition = ContactPageControl<TkwDBComboBox>(page, "edtWorkPosition", source, "C_JobTitle");
    edtDepartment1 = ContactPageControl<TkwDBComboBox>(page, "edtDepartment1", source, "C_Department");
    edtOffice1 = ContactPageControl<TkwDBEdit>(page, "edtOffice1", source, "C_Office");
    // These buddies only hold until LayoutNameFields places the pairs.
    FFirstNameLabel = ContactPageLabel(page, "lblFirstName", QStringLiteral("F&irst name:"), edtFirstName);
    FLastNameLabel = ContactPageLabel(page, "lblLastName", QStringLiteral("&Last name:"), edtLastName);
    FFullNameLabel = ContactPageLabel(page, "lblFullName", QStringLiteral("F&ull name:"), cboFullName);
    FCompanyLabel = ContactPageLabel(page, "lblCompany", QStringLiteral("Co&mpany:"), edtCompany);
    FJobTitleLabel = ContactPageLabel(page, "lblWorkPosition", QStringLiteral("&Job title:"), edtWorkPosition);
    FDepartmentLabel = ContactPageLabel(page, "lblDepartment1", QStringLiteral("&Department:"), edtDepartment1);
    FOfficeLabel = ContactPageLabel(page, "lblOffice1", QStringLiteral("&Office:"), edtOffice1);

    auto *layout = new QVBoxLayout(page);
    // Left empty here; LayoutNameFields puts the name, company, job, department and office pairs
    // into it.
    FNameGrid = new QGridLayout;
    // Columns 1 and 3 hold editors and grow; columns 0 and 2 keep labels at their width.
    FNameGrid->setColumnStretch(1, 1);
    FNameGrid->setColumnStretch(3, 1);
    layout->addLayout(FNameGrid);
    auto *middle = new QHBoxLayout;
    // The numbers and the address boxes share the width equally.
    middle->addWidget(CreateNumbersBox(page), 1);
    middle->addWidget(CreateAddressBox(page), 1);
    layout->addLayout(middle);

    fraContactsCategories = new TEditInfoAssociatedInfosFrame(page);
    fraContactsCategories->setObjectName(QStringLiteral("fraContactsCategories"));
    layout->addWidget(fraContactsCategories);
    edtComment1 = ContactPageControl<TkwDBRichViewEdit>(page, "edtComment1", source, "C_Comment");
    edtComment1->setMinimumHeight(90);
    layout->addWidget(ContactPageLabel(page, "lblComment1", QStringLiteral("Comment&:"), edtComment1));
    // The comment editor takes the page's spare height, with at least 90 pixels.
    layout->addWidget(edtComment1, 1);
    return page;
}

QWidget *TEditContactForm::CreateNumbersBox(QWidget *AParent)
{
    auto *box = new QWidget(AParent);
    box->setObjectName(QStringLiteral("pnlNumbers"));
    auto *grid = new QGridLayout(box);
    // No margins, so the rows line up with the rest of the page.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    TDataSource *source = dsInfo();
    struct TKindRow
    {
        QComboBox **Combo;
        const char *ComboName;
        QStringList Items;
        TkwDBEdit **Edit;
        const char *EditName;
        QStringList Columns;
    };
    // Each combo's items match its columns by index. Example: fax item 1, "Home Fax", stands for
    // C_HomeFax. The messenger items are empty until ApplyIMTitles sets them.
    const QList<TKindRow> rows = {
        {&cboBusinessPhoneType, "cboBusinessPhoneType",
         {QStringLiteral("Business Phone"), QStringLiteral("Business Phone 2"), QStringLiteral("Business Phone 3"),
          QStringLiteral("Business Phone 4")},
         &edtBusinessPhone, "edtBusinessPhone", ContactColumns("C_BusinessPhone", 4)},
        {&cboHomePhoneType, "cboHomePhoneType",
         {QStringLiteral("Home Phone"), QStringLiteral("Home Phone 2"), QStringLiteral("Home Phone 3"),
          QStringLiteral("Home Phone 4")},
         &edtHomePhone, "edtHomePhone", ContactColumns("C_HomePhone", 4)},
        {&cboFaxType, "cboFaxType", {QStringLiteral("Business Fax"), QStringLiteral("Home Fax")}, &edtFax, "edtFax",
         {QStringLiteral("C_BusinessFax"), QStringLiteral("C_HomeFax")}},
        {&cboMobileOrPagerType, "cboMobileOrPagerType",
         {QStringLiteral("Mobile Phone"), QStringLiteral("Mobile Phone 2"), QStringLiteral("Mobile Phone 3"),
          QStringLiteral("Mobile Phone 4")},
         &edtMobile, "edtMobile", ContactColumns("C_Mobile", 4)},
        {&cboEmailType, "cboEmailType",
         {QStringLiteral("E-mail"), QStringLiteral("E-mail 2"), QStringLiteral("E-mail 3"), QStringLiteral("E-mail 4")},
         &edtEmail, "edtEmail", ContactColumns("C_Email", 4)},
        {&cboWebPageType, "cboWebPageType", {QStringLiteral("Business Web Page"), QStringLiteral("Personal Web Page")},
         &edtWebPage, "edtWebPage", {QStringLiteral("C_BusinessWebPage"), QStringLiteral("C_PersonalWebPage")}},
        {&cboIMType, "cboIMType", {QString(), QString(), QString(), QString()}, &edtIM, "edtIM",
         ContactColumns("C_IM", 4)},
    };
    int row = 0;
    // Through pointers to members the loop sets the form's own combo and edit fields for each row.
    for (const TKindRow &def : rows) {
        *def.Combo = ContactKindCombo(box, def.ComboName, def.Items);
        *def.Edit = ContactPageControl<TkwDBEdit>(box, def.EditName, source, nullptr);
        (*def.Edit)->SetDataSource(source);
        grid->addWidget(*def.Combo, row, 0);
        grid->addWidget(*def.Edit, row, 1);
        // Parented to this form; FKindCombos keeps them for SetKindCombos.
        FKindCombos.append(new TContactFieldKindCombo(*def.Combo, *def.Edit, def.Columns, this));
        ++row;
    }
    // The buttons that open the address of the e-mail and web-page edits.
    auto addOpener = [this](TkwDBEdit *AEdit, const char *AName, void (TEditContactForm::*AHandler)()) {
        // A trailing icon action inside the line edit, drawn with ContactEllipsisIcon.
        QAction *action = AEdit->addAction(ContactEllipsisIcon(AEdit), QLineEdit::TrailingPosition);
        action->setObjectName(QString::fromLatin1(AName));
        action->setText(QStringLiteral("..."));
        action->setToolTip(QStringLiteral("Open"));
        // Calls the given member on this form when the action fires.
        connect(action, &QAction::triggered, this, [this, AHandler] { (this->*AHandler)(); });
    };
    addOpener(edtEmail, "btnEmail", &TEditContactForm::OpenEmail);
    addOpener(edtWebPage, "btnWebPage", &TEditContactForm::OpenWebPage);
    // A stretch row after the last row keeps the rows at the top.
    grid->setRowStretch(row, 1);
    return box;
}

QWidget *TEditContactForm::CreateAddressBox(QWidget *AParent)
{
    auto *box = new QWidget(AParent);
    box->setObjectName(QStringLiteral("pnlAddress"));
    TDataSource *source = dsInfo();
    cboAddressType = ContactKindCombo(box, "cboAddressType",
                                      {QStringLiteral("Business Address"), QStringLiteral("Home Address")});
    // Bound at first to the business columns, matching the combo's first item; RebindAddress
    // switches them later.
    edtZipcode = ContactPageControl<TkwDBEdit>(box, "edtZipcode", source, "C_BusinessZipcode");
    cboState = ContactPageControl<TkwDBComboBox>(box, "cboState", source, "C_BusinessState");
    cboCity = ContactPageControl<TkwDBComboBox>(box, "cboCity", source, "C_BusinessCity");
    mmStreet = ContactPageControl<TkwDBMemo>(box, "mmStreet", source, "C_BusinessStreet");
    mmStreet->setFixedHeight(52);
    cboCountry = ContactPageControl<TkwDBComboBox>(box, "cboCountry", source, "C_BusinessCountry");
    chkIsMailingAddress = new QCheckBox(QStringLiteral("T&his is the mailing address"), box);
    chkIsMailingAddress->setObjectName(QStringLiteral("chkIsMailingAddress"));
    // Street, city, state, zip code, country: the order of the address parts.
    FAddressLabels = {ContactPageLabel(box, "lblStreet", QStringLiteral("St&reet:"), mmStreet),
                      ContactPageLabel(box, "lblCity", QStringLiteral("Cit&y:"), cboCity),
                      ContactPageLabel(box, "lblState", QStringLiteral("St&ate:"), cboState),
                      ContactPageLabel(box, "lblZipcode", QStringLiteral("&Zip code:"), edtZipcode),
                      ContactPageLabel(box, "lblCountry", QStringLiteral("Country&/Region:"), cboCountry)};
    // Sets the alignment of each label's text inside its own box; the grid cell's alignment comes
    // from LayoutAddressFields.
    for (QLabel *label : std::as_const(FAddressLabels))
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(cboAddressType);
    top->addWidget(chkIsMailingAddress, 1);
    layout->addLayout(top);
    // Left empty here; LayoutAddressFields puts the parts in by the address order.
    FAddressGrid = new QGridLayout;
    FAddressGrid->setColumnStretch(1, 1);
    layout->addLayout(FAddressGrid);
    layout->addStretch(1);

    // Each index change moves the address editors to the other address's columns.
    connect(cboAddressType, &QComboBox::currentIndexChanged, this, [this] { RebindAddress(); });
    // clicked comes only from the user, not from setChecked.
    connect(chkIsMailingAddress, &QCheckBox::clicked, this, &TEditContactForm::MailingAddressClicked);
    return box;
}

QWidget *TEditContactForm::CreateDetailsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsDetails"));
    TDataSource *source = dsInfo();
    auto *layout = new QVBoxLayout(page);

    // Binds the same department and office columns as the general page; LayoutNameFields shows the
    // panel only in the partial-name layout.
    pnlDetailDepartmentOffice = new QWidget(page);
    pnlDetailDepartmentOffice->setObjectName(QStringLiteral("pnlDetailDepartmentOffice"));
    FDetailsDepartmentGrid = new QGridLayout(pnlDetailDepartmentOffice);
    FDetailsDepartmentGrid->setContentsMargins(0, 0, 0, 0);
    edtDepartment2 = ContactPageControl<TkwDBComboBox>(pnlDetailDepartmentOffice, "edtDepartment2", source,
                                                       "C_Department");
    edtOffice2 = ContactPageControl<TkwDBEdit>(pnlDetailDepartmentOffice, "edtOffice2", source, "C_Office");
    FDetailsDepartmentGrid->addWidget(
        ContactPageLabel(pnlDetailDepartmentOffice, "lblDepartment2", QStringLiteral("&Department:"), edtDepartment2),
        0, 0);
    FDetailsDepartmentGrid->addWidget(edtDepartment2, 0, 1);
    FDetailsDepartmentGrid->addWidget(
        ContactPageLabel(pnlDetailDepartmentOffice, "lblOffice2", QStringLiteral("&Office:"), edtOffice2), 0, 2);
    FDetailsDepartmentGrid->addWidget(edtOffice2, 0, 3);
    FDetailsDepartmentGrid->setColumnStretch(1, 1);
    FDetailsDepartmentGrid->setColumnStretch(3, 1);
    layout->addWidget(pnlDetailDepartmentOffice);

    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    int row = 0;
    // Puts a pair in column 0 or 2 and moves to the next row after column 2. Example: supervisor
    // fills row 0 columns 0 and 1, assistant row 0 columns 2 and 3, and gender starts row 1.
    auto place = [&](QWidget *AControl, const char *ALabelName, const QString &ACaption, int AColumn) {
        grid->addWidget(ContactPageLabel(page, ALabelName, ACaption, AControl), row, AColumn);
        grid->addWidget(AControl, row, AColumn + 1);
        if (AColumn == 2)
            ++row;
    };
    edtChief = ContactPageControl<TkwDBEdit>(page, "edtChief", source, "C_Supervisor");
    place(edtChief, "lblChief", QStringLiteral("Superv&isor:"), 0);
    edtAssistant = ContactPageControl<TkwDBEdit>(page, "edtAssistant", source, "C_Assistant");
    place(edtAssistant, "lblAssistant", QStringLiteral("&Assistant:"), 2);

    cboGender = new TkwDBComboBox(page, false);
    cboGender->setObjectName(QStringLiteral("cboGender"));
    // The third, empty item allows a gender that is not set.
    cboGender->addItems({QStringLiteral("Male"), QStringLiteral("Female"), QString()});
    cboGender->SetDataField(QStringLiteral("C_Gender"));
    cboGender->SetDataSource(source);
    place(cboGender, "lblGender", QStringLiteral("&Gender:"), 0);
    edtSalutation = ContactPageControl<TkwDBComboBox>(page, "edtSalutation", source, "C_Salutation");
    place(edtSalutation, "lblSalutation", QStringLiteral("Sa&lutation:"), 2);

    // Binds the date edit to both a date column and a calendar column, and adds a reminder box
    // bound to its own column. The holder puts them on one line.
    auto dateRow = [&](TkwDBDateEdit *&AEdit, const char *AName, const char *ADateField, const char *ACalendarField,
                       TkwDBCheckBox *&ARemind, const char *ARemindName, const char *ARemindField) {
        AEdit = new TkwDBDateEdit(page);
        AEdit->setObjectName(QString::fromLatin1(AName));
        ContactPageDateRange(AEdit);
        AEdit->SetDataFieldOfDate(QString::fromLatin1(ADateField));
        AEdit->SetDataSourceOfDate(source);
        AEdit->SetDataFieldOfCalendar(QString::fromLatin1(ACalendarField));
        AEdit->SetDataSourceOfCalendar(source);
        ARemind = new TkwDBCheckBox(QStringLiteral("Remind me"), page);
        ARemind->setObjectName(QString::fromLatin1(ARemindName));
        ARemind->SetDataField(QString::fromLatin1(ARemindField));
        ARemind->SetDataSource(source);
        auto *holder = new QWidget(page);
        auto *line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(AEdit, 1);
        line->addWidget(ARemind);
        return holder;
    };
    // Birthday and anniversary share one row, placed by hand, so the row count is moved on below.
    QWidget *birthday = dateRow(edtBirthday, "edtBirthday", "C_Birthday", "C_BirthdayCalendarID", cbRemindBirthday,
                                "cbRemindBirthday", "C_RemindBirthday");
    grid->addWidget(ContactPageLabel(page, "lblBirthday", QStringLiteral("&Birthday:"), edtBirthday), row, 0);
    grid->addWidget(birthday, row, 1);
    QWidget *anniversary = dateRow(edtAnniversary, "edtAnniversary", "C_Anniversary", "C_AnniversaryCalendarID",
                                   cbRemindAnniversary, "cbRemindAnniversary", "C_RemindAnniversary");
    grid->addWidget(ContactPageLabel(page, "lblAnniversary", QStringLiteral("Annive&rsary:"), edtAnniversary), row,
                    2);
    grid->addWidget(anniversary, row, 3);
    ++row;

    edtSpouse = ContactPageControl<TkwDBEdit>(page, "edtSpouse", source, "C_Spouse");
    place(edtSpouse, "lblSpouse", QStringLiteral("Spo&use:"), 0);
    edtFamily = ContactPageControl<TkwDBEdit>(page, "edtFamily", source, "C_Family");
    place(edtFamily, "lblFamily", QStringLiteral("Fa&mily:"), 2);
    edtHobby = ContactPageControl<TkwDBEdit>(page, "edtHobby", source, "C_Hobby");
    place(edtHobby, "lblHobby", QStringLiteral("&Hobbies:"), 0);
    edtSpecialty = ContactPageControl<TkwDBEdit>(page, "edtSpecialty", source, "C_Specialty");
    place(edtSpecialty, "lblSpecialty", QStringLiteral("Specialt&y:"), 2);
    edtNickname = ContactPageControl<TkwDBEdit>(page, "edtNickname", source, "C_Nickname");
    place(edtNickname, "lblNickname", QStringLiteral("Nic&kname:"), 0);
    edtStrength = ContactPageControl<TkwDBEdit>(page, "edtStrength", source, "C_Strength");
    place(edtStrength, "lblStrength", QStringLiteral("Strengths&:"), 2);
    edtPersonality = ContactPageControl<TkwDBComboBox>(page, "edtPersonality", source, "C_Personality");
    edtPersonality->SetItems(QStringList{
        QStringLiteral("Type One: The Perfectionist"), QStringLiteral("Type Two: The Giver"),
        QStringLiteral("Type Three: The Performer"), QStringLiteral("Type Four: The Tragic Romantic"),
        QStringLiteral("Type Five: The Observer"), QStringLiteral("Type Six: The Loyal Skeptic"),
        QStringLiteral("Type Seven: The Epicure"), QStringLiteral("Type Eight: The Protector"),
        QStringLiteral("Type Nine: The Mediator")});
    // All nine types show without scrolling.
    edtPersonality->setMaxVisibleItems(9);
    grid->addWidget(ContactPageLabel(page, "lblPersonality", QStringLiteral("&Personality:"), edtPersonality), row,
                    0);
    // The personality combo spans columns 1 to 3.
    grid->addWidget(edtPersonality, row, 1, 1, 3);
    ++row;

    auto *custom = new QGroupBox(page);
    custom->setObjectName(QStringLiteral("gbCustomFields"));
    auto *customGrid = new QGridLayout(custom);
    customGrid->setColumnStretch(1, 1);
    customGrid->setColumnStretch(3, 1);
    // Eight fields, two per row: i=1 goes to row 0 column 0, i=2 to row 0 column 2, and i=8 to row
    // 3 column 2.
    for (int i = 1; i <= 8; ++i) {
        const QByteArray name = "edtCustom" + QByteArray::number(i);
        const QByteArray field = "C_Custom" + QByteArray::number(i);
        auto *edit = ContactPageControl<TkwDBEdit>(custom, name.constData(), source, field.constData());
        auto *label = new QLabel(custom);
        label->setObjectName(QStringLiteral("lblCustom%1").arg(i));
        // The labels stay empty until ApplyCustomFieldLabels names them, and the names show as
        // plain text.
        label->setTextFormat(Qt::PlainText);
        label->setBuddy(edit);
        // List index i-1 matches the i+1 numbering used by ApplyCustomFieldLabels.
        edtCustoms.append(edit);
        lblCustoms.append(label);
        const int customRow = (i - 1) / 2;
        const int column = (i - 1) % 2 * 2;
        customGrid->addWidget(label, customRow, column);
        customGrid->addWidget(edit, customRow, column + 1);
    }
    layout->addWidget(custom);
    layout->addStretch(1);
    return page;
}

QWidget *TEditContactForm::CreatePhotosPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsPhotos"));
    auto *layout = new QVBoxLayout(page);
    tbPhotos = new QToolBar(QStringLiteral("Photos"), page);
    tbPhotos->setObjectName(QStringLiteral("tbPhotos"));
    // Text only, so the captions with hot keys set by SetHotKeysOfToolBar are what the bar shows.
    tbPhotos->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(tbPhotos);
    struct TPhotoActionDef
    {
        const char *Name;
        const char *Caption;
    };
    const TPhotoActionDef defs[] = {{"actPhotoPrev", "&Previous"},         {"actPhotoNext", "Ne&xt"},
                                    {"|", nullptr},                        {"actPhotoNew", "&Add"},
                                    {"actPhotoDel", "&Delete"},            {"|", nullptr},
                                    {"actPhotoBestSize", "&Best Fit"},     {"actPhotoActualSize", "Act&ual Size"}};
    for (const TPhotoActionDef &def : defs) {
        // Entries named "|" stand for separators and have no caption.
        if (def.Name[0] == '|') {
            tbPhotos->addSeparator();
            continue;
        }
        // Created in the form's action list under its name; the code below finds them again by
        // that name.
        auto *action = new TBarAction(alMain(), QString::fromLatin1(def.Name));
        action->setText(QString::fromUtf8(def.Caption));
        tbPhotos->addAction(action);
    }
    // The group makes best fit and actual size exclusive, and best fit is checked at first.
    auto *sizes = new QActionGroup(tbPhotos);
    for (const char *name : {"actPhotoBestSize", "actPhotoActualSize"}) {
        QAction *action = alMain()->ActionByName(QString::fromLatin1(name));
        action->setCheckable(true);
        sizes->addAction(action);
    }
    alMain()->ActionByName(QStringLiteral("actPhotoBestSize"))->setChecked(true);

    sbPhoto = new QScrollArea(page);
    sbPhoto->setObjectName(QStringLiteral("sbPhoto"));
    sbPhoto->setAlignment(Qt::AlignCenter);
    // Not resizable, so the label keeps the size it is given instead of filling the viewport.
    sbPhoto->setWidgetResizable(false);
    imgPhoto = new QLabel;
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    // The picture is scaled to whatever size the label has.
    imgPhoto->setScaledContents(true);
    sbPhoto->setWidget(imgPhoto);
    // Hidden until a photo is shown.
    imgPhoto->hide();
    // The viewport's events go to this form's eventFilter.
    sbPhoto->viewport()->installEventFilter(this);
    layout->addWidget(sbPhoto, 1);
    edtPhotoComment = new QLineEdit(page);
    edtPhotoComment->setObjectName(QStringLiteral("edtPhotoComment"));
    auto *comment = new QHBoxLayout;
    comment->addWidget(ContactPageLabel(page, "lblPhotoComment", QStringLiteral("Co&mment:"), edtPhotoComment));
    comment->addWidget(edtPhotoComment, 1);
    layout->addLayout(comment);

    // Connects each named action's triggered signal to a handler on this form.
    auto on = [this](const char *AName, auto AHandler) {
        connect(alMain()->ActionByName(QString::fromLatin1(AName)), &QAction::triggered, this, AHandler);
    };
    on("actPhotoPrev", [this] { PhotoPrev(); });
    on("actPhotoNext", [this] { PhotoNext(); });
    on("actPhotoNew", [this] { PhotoAdd(); });
    on("actPhotoDel", [this] { PhotoDelete(); });
    on("actPhotoBestSize", [this] { SetPhotoBestFit(true); });
    on("actPhotoActualSize", [this] { SetPhotoBestFit(false); });
    return page;
}
