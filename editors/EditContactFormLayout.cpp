// The contact editor's layouts that follow the user's options.
#include "editors/EditContactForm.h"

#include "datafile/options/GlobalFileOptions.h"
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "editors/KwDBMemo.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "records/contacts/EnterAddressOrder.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>

namespace {

// Puts a label and its editor into a grid cell pair (taken out of the grid first).
void PlaceContactPair(QGridLayout *AGrid, QLabel *ALabel, QWidget *AEditor, int ARow, int AColumn, int AColumnSpan = 1)
{
    // Both are taken out first, so a widget already in the grid moves to the new cell instead of
    // being added twice.
    AGrid->removeWidget(ALabel);
    AGrid->removeWidget(AEditor);
    AGrid->addWidget(ALabel, ARow, AColumn, Qt::AlignLeft | Qt::AlignVCenter);
    // The editor sits right of its label and spans AColumnSpan columns. Example: column 0 with
    // span 3 fills columns 1 to 3.
    AGrid->addWidget(AEditor, ARow, AColumn + 1, 1, AColumnSpan);
    // The buddy is set again because one label can serve different editors. The full-name label
    // points at the combo in one layout and at the plain edit in the other.
    ALabel->setBuddy(AEditor);
    ALabel->show();
    AEditor->show();
}

void HideContactPair(QGridLayout *AGrid, QWidget *ALabel, QWidget *AEditor)
{
    // A hidden pair leaves the grid too, so it holds no empty cells.
    AGrid->removeWidget(ALabel);
    AGrid->removeWidget(AEditor);
    ALabel->hide();
    AEditor->hide();
}

void ChainContactTabOrder(const QList<QWidget *> &AControls)
{
    // Each control follows the one before it. A list of fewer than two changes nothing.
    for (qsizetype i = 1; i < AControls.size(); ++i)
        QWidget::setTabOrder(AControls[i - 1], AControls[i]);
}

// A caption without its hot-key mark ("&&" stays a plain "&").
QString ContactStrippedHotKey(const QString &ACaption)
{
    // Example: "Ne&xt" gives "Next", "A&&B" keeps "A&&B", and a lone "&" at the end is copied
    // unchanged because no character follows it.
    QString result;
    for (qsizetype i = 0; i < ACaption.size(); ++i) {
        if (ACaption[i] == u'&' && i + 1 < ACaption.size()) {
            ++i;
            if (ACaption[i] == u'&')
                result += QStringLiteral("&&");
            else
                result += ACaption[i];
            continue;
        }
        result += ACaption[i];
    }
    return result;
}

} // namespace

void TEditContactForm::LayoutNameFields()
{
    // Only the two kinds below are handled; any other value leaves the grid as it is.
    const int kind = TOptions::Sole()->GetEnterContactNameKind();
    // Partial names: first and last name share row 0 in the order of the option. The office leaves
    // this grid and is entered on the details page, whose panel is shown.
    if (kind == ecnkEnterPartialName) {
        HideContactPair(FNameGrid, FOfficeLabel, edtOffice1);
        edtFullName->hide();
        const bool lastFirst = TOptions::Sole()->GetEnterPartialNameOrder() == epnoLastNameFirstName;
        QLabel *firstLabel = lastFirst ? FLastNameLabel : FFirstNameLabel;
        QWidget *first = lastFirst ? static_cast<QWidget *>(edtLastName) : edtFirstName;
        QLabel *secondLabel = lastFirst ? FFirstNameLabel : FLastNameLabel;
        QWidget *second = lastFirst ? static_cast<QWidget *>(edtFirstName) : edtLastName;
        PlaceContactPair(FNameGrid, firstLabel, first, 0, 0);
        PlaceContactPair(FNameGrid, secondLabel, second, 0, 2);
        PlaceContactPair(FNameGrid, FFullNameLabel, cboFullName, 1, 0);
        PlaceContactPair(FNameGrid, FCompanyLabel, edtCompany, 1, 2);
        PlaceContactPair(FNameGrid, FDepartmentLabel, edtDepartment1, 2, 0);
        PlaceContactPair(FNameGrid, FJobTitleLabel, edtWorkPosition, 2, 2);
        ChainContactTabOrder({first, second, cboFullName, edtCompany, edtDepartment1, edtWorkPosition});
        pnlDetailDepartmentOffice->setVisible(true);
    } else if (kind == ecnkEnterFullName) {
        HideContactPair(FNameGrid, FFirstNameLabel, edtFirstName);
        HideContactPair(FNameGrid, FLastNameLabel, edtLastName);
        FNameGrid->removeWidget(cboFullName);
        cboFullName->hide();
        PlaceContactPair(FNameGrid, FFullNameLabel, edtFullName, 0, 0);
        PlaceContactPair(FNameGrid, FJobTitleLabel, edtWorkPosition, 0, 2);
        PlaceContactPair(FNameGrid, FCompanyLabel, edtCompany, 1, 0, 3);
        PlaceContactPair(FNameGrid, FDepartmentLabel, edtDepartment1, 2, 0);
        PlaceContactPair(FNameGrid, FOfficeLabel, edtOffice1, 2, 2);
        ChainContactTabOrder({edtFullName, edtWorkPosition, edtCompany, edtDepartment1, edtOffice1});
        pnlDetailDepartmentOffice->setVisible(false);
    }
}

QList<QWidget *> TEditContactForm::AddressEditorsInOrder() const
{
    // Indexed by address part in the same order as FAddressLabels. GetPart(i) gives the part
    // placed at position i.
    const QWidget *const editors[ContactAddressPartCount] = {mmStreet, cboCity, cboState, edtZipcode, cboCountry};
    const TEnterAddressOrder order(TOptions::Sole()->GetEnterAddressOrder());
    QList<QWidget *> result;
    for (int i = 0; i < ContactAddressPartCount; ++i)
        result.append(const_cast<QWidget *>(editors[order.GetPart(i)]));
    return result;
}

void TEditContactForm::LayoutAddressFields()
{
    QWidget *const editors[ContactAddressPartCount] = {mmStreet, cboCity, cboState, edtZipcode, cboCountry};
    const TEnterAddressOrder order(TOptions::Sole()->GetEnterAddressOrder());
    // The address type combo and the mailing box come first in the tab chain, then the parts in
    // the option's order.
    QList<QWidget *> tabOrder{cboAddressType, chkIsMailingAddress};
    for (int i = 0; i < ContactAddressPartCount; ++i) {
        const TContactAddressPart part = order.GetPart(i);
        // The label list and the editor array share the part index, so each label moves with its
        // own editor.
        QLabel *label = FAddressLabels[part];
        FAddressGrid->removeWidget(label);
        FAddressGrid->removeWidget(editors[part]);
        // The street's label at the top of its lines, the others beside their box.
        FAddressGrid->addWidget(label, i, 0, Qt::AlignLeft | (part == capStreet ? Qt::AlignTop : Qt::AlignVCenter));
        FAddressGrid->addWidget(editors[part], i, 1);
        tabOrder.append(editors[part]);
    }
    ChainContactTabOrder(tabOrder);
}

void TEditContactForm::ApplyIMTitles()
{
    // Titles are numbered from 1. The data file's title is used first; the user's options give it
    // when the file has no title or no file options are open.
    for (int i = 0; i < cboIMType->count(); ++i) {
        QString title;
        if (TGlobalFileOptions *fileOptions = TGlobalFileOptions::Sole(false))
            if (TGlobalGeneralFileOptions *general = fileOptions->GeneralFileOptionsObj())
                title = general->IMTitle(i + 1);
        if (title.isEmpty())
            title = TOptions::Sole()->GetIMTitle(i + 1);
        cboIMType->setItemText(i, title);
    }
}

void TEditContactForm::ApplyCustomFieldLabels()
{
    // Labels are numbered from 1. The data file's name comes first, then a numbered default name;
    // either one gets the colon format.
    for (int i = 0; i < lblCustoms.size(); ++i) {
        QString name;
        if (TGlobalFileOptions *fileOptions = TGlobalFileOptions::Sole(false))
            if (TGlobalGeneralFileOptions *general = fileOptions->GeneralFileOptionsObj())
                name = general->ContactCustomFieldName(i + 1);
        if (name.isEmpty())
            name = Format(TVxRSStore::Sole()->ContactCustomFieldNameFmt(), {i + 1});
        lblCustoms[i]->setText(Format(TVxRSStore::Sole()->ColonAppendedFmt(), {name}));
    }
}

void TEditContactForm::SetHotKeysOfToolBar(QToolBar *AToolBar, bool AShow)
{
    for (QAction *action : AToolBar->actions()) {
        // Separators have no caption to change.
        if (action->isSeparator())
            continue;
        // The caption with its hot key is kept while the bar shows it
        // without; a caption set since (a translation) replaces it.
        QVariant caption = action->property("qabHotKeyCaption");
        // The stored caption is taken again when there is none, or when the action's text is no
        // longer what this method last set.
        if (!caption.isValid() || action->text() != action->property("qabShownCaption").toString()) {
            caption = action->text();
            action->setProperty("qabHotKeyCaption", caption);
        }
        // Shown with the hot key on entry to the page and without it on leaving.
        const QString shown = AShow ? caption.toString() : ContactStrippedHotKey(caption.toString());
        action->setText(shown);
        action->setProperty("qabShownCaption", shown);
    }
}
