/*
 * Edits the names of the contact custom fields kept in the shared general file options, with one
 * labelled line edit per field. Initialize loads each name and enables the edits only for the
 * administrator. CheckData and then SaveData handle the administrator's edits; for any other user
 * both return at once. The shared options number fields from 1, so row i of the arrays maps to
 * field number i + 1.
 */
#include "tools/options/ContactCustomFieldsOptionsFrame.h"

#include "datafile/options/GlobalFileOptions.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "tools/options/OptionsFrameUtils.h"
#include "ui/controls/KwGroupLine.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TContactCustomFieldsOptionsFrame::TContactCustomFieldsOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("ContactCustomFieldsOptionsFrame"));
    auto *layout = new QVBoxLayout(this);
    glCustomFields = TOptionsFrameUtils::AddGroupLine(this, layout, "glCustomFields", "Contact Custom Fields");
    auto *fields = new QGridLayout;
    // The grid is indented like the other groups, and column 1 stretches so the edits take the
    // spare width.
    fields->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    for (int i = 0; i < FieldCount; ++i) {
        edtCustomFieldTitle[i] = new QLineEdit(this);
        // Names and captions count from 1, so the first row is edtCustomField1Title with the
        // caption "Custom Field 1:".
        edtCustomFieldTitle[i]->setObjectName(QStringLiteral("edtCustomField%1Title").arg(i + 1));
        lblCustomFieldTitle[i] = new QLabel(QStringLiteral("Custom Field %1:").arg(i + 1), this);
        lblCustomFieldTitle[i]->setObjectName(QStringLiteral("lblCustomField%1Title").arg(i + 1));
        lblCustomFieldTitle[i]->setBuddy(edtCustomFieldTitle[i]);
        fields->addWidget(lblCustomFieldTitle[i], i, 0);
        fields->addWidget(edtCustomFieldTitle[i], i, 1);
    }
    layout->addStretch(1);
}

TContactCustomFieldsOptionsFrame::~TContactCustomFieldsOptionsFrame() = default;

QString TContactCustomFieldsOptionsFrame::GetTitle() const
{
    return TVxRSStore::Sole()->OptionsSubTypeName_ContactCustomFields();
}

void TContactCustomFieldsOptionsFrame::Initialize()
{
    const bool administrator = TOptionsFrameUtils::LoginUserIsAdministrator();
    TGlobalGeneralFileOptions *shared = TGlobalFileOptions::Sole()->GeneralFileOptionsObj();
    for (int i = 0; i < FieldCount; ++i) {
        // Other users see the stored names in disabled edits and cannot change them.
        edtCustomFieldTitle[i]->setText(shared->ContactCustomFieldName(i + 1));
        edtCustomFieldTitle[i]->setEnabled(administrator);
    }
}

void TContactCustomFieldsOptionsFrame::CheckData(const TShowOptionsFrameProc &AShowOptionsFrameProc)
{
    // Only the administrator may rename the fields: stored names that break
    // the rules never hold other users back.
    if (!TOptionsFrameUtils::LoginUserIsAdministrator())
        return;
    const QString name = TkwRSStore::Sole()->Name();
    // Only the first CheckedFieldCount fields are checked, so fields 7 and 8 may stay empty or
    // repeat a name. Each pair is compared from both sides, and the error points at field i. If
    // fields 2 and 5 hold "Email" and " email ", trimming and the case-blind comparison make them
    // equal, and field 2 is the first one reported.
    for (int i = 0; i < CheckedFieldCount; ++i) {
        const QString title = TOptionsFrameUtils::TrimText(edtCustomFieldTitle[i]->text());
        if (title.isEmpty())
            TOptionsFrameUtils::RaiseCheckError(this, AShowOptionsFrameProc,
                                                Format(TkwRSStore::Sole()->FieldCannotBeNullFmt(), {name}),
                                                edtCustomFieldTitle[i]);
        for (int j = 0; j < CheckedFieldCount; ++j)
            if (j != i
                && TOptionsFrameUtils::SameTextIgnoringCase(
                    title, TOptionsFrameUtils::TrimText(edtCustomFieldTitle[j]->text())))
                TOptionsFrameUtils::RaiseCheckError(this, AShowOptionsFrameProc,
                                                    Format(TkwRSStore::Sole()->DupFieldValueFmt(), {name}),
                                                    edtCustomFieldTitle[i]);
    }
}

TOptionsKinds TContactCustomFieldsOptionsFrame::SaveData()
{
    // Nobody but the administrator changes the names: nothing to store.
    if (!TOptionsFrameUtils::LoginUserIsAdministrator())
        return {};
    TGlobalGeneralFileOptions *shared = TGlobalFileOptions::Sole()->GeneralFileOptionsObj();
    bool changed = false;
    // Every field is written back trimmed, whether or not it changed. The changed flag only
    // records whether any name differs from the stored one.
    for (int i = 0; i < FieldCount; ++i) {
        const QString title = TOptionsFrameUtils::TrimText(edtCustomFieldTitle[i]->text());
        changed = changed || title != shared->ContactCustomFieldName(i + 1);
        shared->SetContactCustomFieldName(i + 1, title);
    }
    // The shared options are saved on every administrator save, even when nothing changed.
    // okContact is reported only when some name differs.
    TGlobalFileOptions::Sole()->Save(false);
    return changed ? TOptionsKinds{okContact} : TOptionsKinds{};
}
