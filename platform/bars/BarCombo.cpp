/*
 * Keeps one list of texts and one chosen index, and mirrors them into each combo box Qt makes for
 * the action. Every setter stores its value, then SyncAll pushes it into all those boxes; a choice
 * in a box comes back through SetItemIndex, so it reaches the other boxes and Changed.
 */
#include "platform/bars/BarCombo.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>

TBarCombo::TBarCombo(QObject *AOwner, const QString &AName)
    : QWidgetAction(AOwner)
{
    setObjectName(AName);
}

TBarCombo::~TBarCombo() = default;

void TBarCombo::SetItems(const QStringList &AItems)
{
    FItems = AItems;
    if (FItemIndex >= FItems.size())
        FItemIndex = -1;
    SyncAll();
}

void TBarCombo::SetItemIndex(int AIndex)
{
    // Unchanged or out-of-range indexes return before anything is synced, so Changed fires only
    // for a real change, and a box choosing its current item again emits nothing.
    if (AIndex < -1 || AIndex >= FItems.size() || AIndex == FItemIndex)
        return;
    FItemIndex = AIndex;
    SyncAll();
    emit Changed(FItemIndex);
}

QString TBarCombo::Text() const
{
    return FItemIndex >= 0 ? FItems.at(FItemIndex) : QString();
}

void TBarCombo::SetWidth(int AWidth)
{
    FWidth = AWidth;
    SyncAll();
}

QWidget *TBarCombo::createWidget(QWidget *AParent)
{
    auto *combo = new QComboBox(AParent);
    combo->setObjectName(objectName() + QStringLiteral("Combo"));
    combo->setToolTip(toolTip());
    Sync(combo);
    connect(combo, &QComboBox::activated, this, [this](int AIndex) { SetItemIndex(AIndex); });
    return combo;
}

void TBarCombo::Sync(QComboBox *ACombo) const
{
    const QSignalBlocker blocker(ACombo);
    // The box is refilled only when its texts differ from FItems, so a box whose items already
    // match is left as it is.
    if (ACombo->count() != FItems.size() || [&] {
            for (int i = 0; i < FItems.size(); ++i)
                if (ACombo->itemText(i) != FItems.at(i))
                    return true;
            return false;
        }()) {
        ACombo->clear();
        ACombo->addItems(FItems);
    }
    ACombo->setCurrentIndex(FItemIndex);
    if (FWidth > 0)
        ACombo->setFixedWidth(FWidth);
}

void TBarCombo::SyncAll()
{
    const QList<QWidget *> widgets = createdWidgets();
    for (QWidget *widget : widgets)
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            Sync(combo);
}
