/*
 * Keeps one edit bound to the column the kind combo chooses. The constructor connects the combo's
 * index signal to Rebind and binds once straight away. Rebind posts the pending text before it
 * moves the edit's "dataField" property.
 */
#include "editors/ContactFieldKindCombo.h"

#include "foundation/widgets/UIUtils.h"

#include <QtCore/QVariant>
#include <QtWidgets/QComboBox>

TContactFieldKindCombo::TContactFieldKindCombo(QComboBox *ACombo, QWidget *AEdit, const QStringList &AColumns,
                                               QObject *AParent)
    : QObject(AParent), FCombo(ACombo), FEdit(AEdit), FColumns(AColumns)
{
    connect(FCombo, &QComboBox::currentIndexChanged, this, &TContactFieldKindCombo::Rebind);
    Rebind();
}

QString TContactFieldKindCombo::CurrentColumn() const
{
    return FEdit->property("dataField").toString();
}

int TContactFieldKindCombo::Kind() const
{
    return FCombo->currentIndex();
}

void TContactFieldKindCombo::SetKind(int AKind)
{
    if (AKind < 0 || AKind >= FColumns.size())
        AKind = 0;
    // An unchanged index emits no signal, so Rebind runs directly; an out-of-range kind falls back
    // to the first column.
    if (FCombo->currentIndex() == AKind)
        Rebind();
    else
        FCombo->setCurrentIndex(AKind);
}

void TContactFieldKindCombo::Rebind()
{
    const int kind = FCombo->currentIndex();
    // Nothing happens for no selection (-1), for an index past the column list, or when that
    // column is already bound.
    if (kind < 0 || kind >= FColumns.size() || CurrentColumn() == FColumns[kind])
        return;
    // What was typed belongs to the column shown so far.
    TUIUtils::PostEditValue(FEdit);
    FEdit->setProperty("dataField", FColumns[kind]);
}
