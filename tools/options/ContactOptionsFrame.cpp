/*
 * Builds and runs the contacts page of the options dialog. The name entry and ordering choices,
 * reminder days, default country and mailing address are read from and written to the per-user
 * TOptions. The four messenger titles live in the shared general file options, and only the
 * administrator can edit them. The constructor lays out three groups of label and control rows,
 * and Initialize fills the combo boxes from the contact type lists and selects the stored values.
 * CheckData validates the titles, and SaveData compares every value with the stored one before
 * writing, reporting okContact if anything differs.
 */
#include "tools/options/ContactOptionsFrame.h"

#include "datafile/options/GlobalFileOptions.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/options/Options.h"
#include "platform/core/Format.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactFieldTypes.h"
#include "tools/options/LenientSpinBox.h"
#include "tools/options/OptionsFrameUtils.h"
#include "ui/controls/KwGroupLine.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// Creates the grid for one group, indented under its group line. The empty column 2 takes the
// stretch, so the label and control columns keep their natural widths.
QGridLayout *NewContactOptionsGrid(QVBoxLayout *ALayout)
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    grid->setColumnStretch(2, 1);
    ALayout->addLayout(grid);
    return grid;
}

// A label and its control on the next row of AGrid.
template <class T>
T *AddContactOptionsRow(QWidget *AParent, QGridLayout *AGrid, QLabel *&ALabel, const char *ALabelName,
                        const char *ACaption, T *AControl, const char *AName)
{
    AControl->setObjectName(QLatin1String(AName));
    ALabel = new QLabel(QString::fromUtf8(ACaption), AParent);
    ALabel->setObjectName(QLatin1String(ALabelName));
    // The buddy lets the & shortcut in the label's caption move focus to the control.
    ALabel->setBuddy(AControl);
    // Each call appends at the grid's current row count, so rows stack in the order the
    // constructor adds them.
    const int row = AGrid->rowCount();
    AGrid->addWidget(ALabel, row, 0);
    AGrid->addWidget(AControl, row, 1);
    // The control is returned so the caller can store it in its field within the same statement.
    return AControl;
}

// Used here only for the messenger titles, which every user of the file shares.
TGlobalGeneralFileOptions *ContactSharedOptions()
{
    return TGlobalFileOptions::Sole()->GeneralFileOptionsObj();
}

} // namespace

TContactOptionsFrame::TContactOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("ContactOptionsFrame"));
    auto *layout = new QVBoxLayout(this);
    glName = TOptionsFrameUtils::AddGroupLine(this, layout, "glName", "Name");
    QGridLayout *names = NewContactOptionsGrid(layout);
    cbEnterContactNameKind = AddContactOptionsRow(this, names, lblEnterContactNameKind, "lblEnterContactNameKind",
                                                  "&How name is entered:", new QComboBox(this),
                                                  "cbEnterContactNameKind");
    cbEnterPartialNameOrder = AddContactOptionsRow(this, names, lblEnterPartialNameOrder,
                                                   "lblEnterPartialNameOrder", "The &order name is entered:",
                                                   new QComboBox(this), "cbEnterPartialNameOrder");
    cbDefaultFullNameOrder = AddContactOptionsRow(this, names, lblDefaultFullNameOrder, "lblDefaultFullNameOrder",
                                                  "Default order of &full name:", new QComboBox(this),
                                                  "cbDefaultFullNameOrder");
    cbDefaultEngFullNameOrder = AddContactOptionsRow(this, names, lblDefaultEngFullNameOrder,
                                                     "lblDefaultEngFullNameOrder", "Default order of &English name:",
                                                     new QComboBox(this), "cbDefaultEngFullNameOrder");
    cbDefaultContactTitleOrder = AddContactOptionsRow(this, names, lblDefaultContactTitleOrder,
                                                      "lblDefaultContactTitleOrder", "Default order of title:",
                                                      new QComboBox(this), "cbDefaultContactTitleOrder");
    // The title order row is built but hidden. Initialize and SaveData still load and store its
    // value.
    lblDefaultContactTitleOrder->setVisible(false);
    cbDefaultContactTitleOrder->setVisible(false);

    glIMType = TOptionsFrameUtils::AddGroupLine(this, layout, "glIMType", "Instant Messenger Type");
    auto *titles = new QGridLayout;
    titles->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    layout->addLayout(titles);
    // The four messenger titles go in a 2 x 2 grid: item i sits at row i / 2 in the column pair
    // starting at (i % 2) * 2. So title 3 (i = 2) takes row 1, columns 0 and 1, and title 4 takes
    // row 1, columns 2 and 3.
    for (int i = 0; i < 4; ++i) {
        edtIMTitle[i] = new QLineEdit(this);
        edtIMTitle[i]->setObjectName(QStringLiteral("edtIM%1Title").arg(i + 1));
        lblIMTitle[i] = new QLabel(QStringLiteral("&%1:").arg(i + 1), this);
        lblIMTitle[i]->setObjectName(QStringLiteral("lblIM%1Title").arg(i + 1));
        lblIMTitle[i]->setBuddy(edtIMTitle[i]);
        titles->addWidget(lblIMTitle[i], i / 2, (i % 2) * 2);
        titles->addWidget(edtIMTitle[i], i / 2, (i % 2) * 2 + 1);
    }

    glOther = TOptionsFrameUtils::AddGroupLine(this, layout, "glOther", "Other");
    QGridLayout *other = NewContactOptionsGrid(layout);
    edtDefaultRemindBirthdayBeforeDays = AddContactOptionsRow(
        this, other, lblDefaultRemindBirthdayBeforeDays, "lblDefaultRemindBirthdayBeforeDays",
        "Remind &birthday before days:", new TLenientSpinBox(this), "edtDefaultRemindBirthdayBeforeDays");
    edtDefaultRemindAnniversaryBeforeDays = AddContactOptionsRow(
        this, other, lblDefaultRemindAnniversaryBeforeDays, "lblDefaultRemindAnniversaryBeforeDays",
        "Remind a&nniversary before days:", new TLenientSpinBox(this), "edtDefaultRemindAnniversaryBeforeDays");
    // Both day boxes accept 0 to 100. Each is sized to the width of five digits plus 40 pixels.
    for (TLenientSpinBox *days : {edtDefaultRemindBirthdayBeforeDays, edtDefaultRemindAnniversaryBeforeDays}) {
        days->setRange(0, 100);
        days->setFixedWidth(days->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 40);
    }
    edtDefaultCountry = AddContactOptionsRow(this, other, lblDefaultCountry, "lblDefaultCountry",
                                             "Default &country/region:", new QLineEdit(this), "edtDefaultCountry");
    cbDefaultMailingAddress =
        AddContactOptionsRow(this, other, lblDefaultMailingAddress, "lblDefaultMailingAddress",
                             "Default &mailing address:", new QComboBox(this), "cbDefaultMailingAddress");
    // The item order matters: Initialize and SaveData treat index 0 as matBusiness and index 1 as
    // matHome.
    cbDefaultMailingAddress->addItems({QStringLiteral("Business Address"), QStringLiteral("Home Address")});
    layout->addStretch(1);
}

TContactOptionsFrame::~TContactOptionsFrame() = default;

QString TContactOptionsFrame::GetTitle() const
{
    // The page is titled with the plural name of the contact record type.
    return static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypePluralName();
}

void TContactOptionsFrame::Initialize()
{
    TOptions *options = TOptions::Sole();
    // One string list is refilled for each kind of choice. The full-name list fills both the
    // full-name box and the English-name box.
    TStringList strings;
    TContactTypesUtils::FillEnterContactNameKindList(strings);
    TOptionsFrameUtils::FillComboBox(cbEnterContactNameKind, strings);
    // The boxes are read back by item data rather than by position (see ChosenValue).
    TOptionsFrameUtils::SelectComboBoxData(cbEnterContactNameKind, options->GetEnterContactNameKind(), 0);
    TContactTypesUtils::FillEnterPartialNameOrderList(strings);
    TOptionsFrameUtils::FillComboBox(cbEnterPartialNameOrder, strings);
    TOptionsFrameUtils::SelectComboBoxData(cbEnterPartialNameOrder, options->GetEnterPartialNameOrder(), 0);
    TContactTypesUtils::FillFullNameOrderList(strings);
    TOptionsFrameUtils::FillComboBox(cbDefaultFullNameOrder, strings);
    TOptionsFrameUtils::SelectComboBoxData(cbDefaultFullNameOrder, options->GetDefaultFullNameOrder(), 0);
    TOptionsFrameUtils::FillComboBox(cbDefaultEngFullNameOrder, strings);
    TOptionsFrameUtils::SelectComboBoxData(cbDefaultEngFullNameOrder, options->GetDefaultEngFullNameOrder(), 0);
    TContactTypesUtils::FillContactTitleOrderList(strings);
    TOptionsFrameUtils::FillComboBox(cbDefaultContactTitleOrder, strings);
    TOptionsFrameUtils::SelectComboBoxData(cbDefaultContactTitleOrder, options->GetDefaultContactTitleOrder(), 0);

    const bool administrator = TOptionsFrameUtils::LoginUserIsAdministrator();
    TGlobalGeneralFileOptions *shared = ContactSharedOptions();
    // The shared options number titles from 1. Non-administrators see the titles in disabled
    // edits.
    for (int i = 0; i < 4; ++i) {
        edtIMTitle[i]->setText(shared->IMTitle(i + 1));
        edtIMTitle[i]->setEnabled(administrator);
    }
    edtDefaultRemindBirthdayBeforeDays->setValue(options->GetDefaultRemindBirthdayBeforeDays());
    edtDefaultRemindAnniversaryBeforeDays->setValue(options->GetDefaultRemindAnniversaryBeforeDays());
    edtDefaultCountry->setText(options->GetDefaultCountry());
    // Any stored type other than matHome shows as the business address.
    cbDefaultMailingAddress->setCurrentIndex(options->GetDefaultMailingAddressType() == matHome ? 1 : 0);
}

// Applies the same rules as the custom fields page, over all four titles. Each trimmed title must
// be non-empty and must differ, ignoring case, from the other three. "ICQ" and " icq" collide, and
// field i is the one named.
void TContactOptionsFrame::CheckData(const TShowOptionsFrameProc &AShowOptionsFrameProc)
{
    // Only the administrator may change the titles: a stored title that
    // breaks the rules never holds other users back.
    if (!TOptionsFrameUtils::LoginUserIsAdministrator())
        return;
    const QString name = TkwRSStore::Sole()->Name();
    for (int i = 0; i < 4; ++i) {
        const QString title = TOptionsFrameUtils::TrimText(edtIMTitle[i]->text());
        if (title.isEmpty())
            TOptionsFrameUtils::RaiseCheckError(this, AShowOptionsFrameProc,
                                                Format(TkwRSStore::Sole()->FieldCannotBeNullFmt(), {name}),
                                                edtIMTitle[i]);
        for (int j = 0; j < 4; ++j)
            if (j != i
                && TOptionsFrameUtils::SameTextIgnoringCase(title,
                                                            TOptionsFrameUtils::TrimText(edtIMTitle[j]->text())))
                TOptionsFrameUtils::RaiseCheckError(this, AShowOptionsFrameProc,
                                                    Format(TkwRSStore::Sole()->DupFieldValueFmt(), {name}),
                                                    edtIMTitle[i]);
    }
}

int TContactOptionsFrame::ChosenValue(const QComboBox *ABox, int AStored)
{
    // currentIndex is -1 only when nothing is selected, for example when a box was filled with an
    // empty list. The stored value is then kept, so that box never counts as changed.
    return ABox->currentIndex() >= 0 ? ABox->currentData().toInt() : AStored;
}

TOptionsKinds TContactOptionsFrame::SaveData()
{
    TOptions *options = TOptions::Sole();
    const int nameKind = ChosenValue(cbEnterContactNameKind, options->GetEnterContactNameKind());
    const int partialOrder = ChosenValue(cbEnterPartialNameOrder, options->GetEnterPartialNameOrder());
    const int fullOrder = ChosenValue(cbDefaultFullNameOrder, options->GetDefaultFullNameOrder());
    const int engFullOrder = ChosenValue(cbDefaultEngFullNameOrder, options->GetDefaultEngFullNameOrder());
    const int titleOrder = ChosenValue(cbDefaultContactTitleOrder, options->GetDefaultContactTitleOrder());
    // Normalize runs on both spin boxes before value() is read, so the values compared and stored
    // are the ones it leaves.
    for (TLenientSpinBox *days : {edtDefaultRemindBirthdayBeforeDays, edtDefaultRemindAnniversaryBeforeDays})
        days->Normalize();
    const int birthdayDays = edtDefaultRemindBirthdayBeforeDays->value();
    const int anniversaryDays = edtDefaultRemindAnniversaryBeforeDays->value();
    const QString country = TOptionsFrameUtils::TrimText(edtDefaultCountry->text());
    // Index 1 maps to matHome. Anything else, including no selection, maps to matBusiness.
    const int mailing = cbDefaultMailingAddress->currentIndex() == 1 ? matHome : matBusiness;

    const bool administrator = TOptionsFrameUtils::LoginUserIsAdministrator();
    // For other users, titles stays empty and titlesChanged stays false, and the shared options
    // are neither written nor saved below.
    std::array<QString, 4> titles;
    bool titlesChanged = false;
    if (administrator) {
        TGlobalGeneralFileOptions *shared = ContactSharedOptions();
        for (int i = 0; i < 4; ++i) {
            titles[i] = TOptionsFrameUtils::TrimText(edtIMTitle[i]->text());
            titlesChanged = titlesChanged || titles[i] != shared->IMTitle(i + 1);
        }
    }
    // changed must be worked out before any setter runs, because it compares against the same
    // getters that the setters overwrite.
    const bool changed = nameKind != options->GetEnterContactNameKind()
                         || partialOrder != options->GetEnterPartialNameOrder()
                         || fullOrder != options->GetDefaultFullNameOrder()
                         || engFullOrder != options->GetDefaultEngFullNameOrder()
                         || titleOrder != options->GetDefaultContactTitleOrder() || titlesChanged
                         || birthdayDays != options->GetDefaultRemindBirthdayBeforeDays()
                         || anniversaryDays != options->GetDefaultRemindAnniversaryBeforeDays()
                         || country != options->GetDefaultCountry()
                         || mailing != options->GetDefaultMailingAddressType();

    options->SetEnterContactNameKind(nameKind);
    options->SetEnterPartialNameOrder(partialOrder);
    options->SetDefaultFullNameOrder(fullOrder);
    options->SetDefaultEngFullNameOrder(engFullOrder);
    options->SetDefaultContactTitleOrder(titleOrder);
    // The shared options are saved on every administrator save of this page, even when no title
    // changed.
    if (administrator) {
        TGlobalGeneralFileOptions *shared = ContactSharedOptions();
        for (int i = 0; i < 4; ++i)
            shared->SetIMTitle(i + 1, titles[i]);
        TGlobalFileOptions::Sole()->Save(false);
    }
    options->SetDefaultRemindBirthdayBeforeDays(birthdayDays);
    options->SetDefaultRemindAnniversaryBeforeDays(anniversaryDays);
    options->SetDefaultCountry(country);
    options->SetDefaultMailingAddressType(mailing);
    // okContact is reported when any value differs, for example when only the birthday days go
    // from 7 to 14.
    return changed ? TOptionsKinds{okContact} : TOptionsKinds{};
}
