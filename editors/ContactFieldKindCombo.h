#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

class QComboBox;
class QWidget;

// One edit of the contact editor standing for one of several stored
// columns (the four business phones, the two faxes ...): the kind combo in
// front of it chooses the column the edit is bound to. Changing the kind
// posts what was typed into the column shown so far and rebinds the edit;
// nothing is copied between columns.
class TContactFieldKindCombo : public QObject
{
    Q_OBJECT

public:
    // AEdit: a data-aware control with a "dataField" property; AColumns: the
    // column of each item of ACombo, in item order.
    TContactFieldKindCombo(QComboBox *ACombo, QWidget *AEdit, const QStringList &AColumns, QObject *AParent);

    QComboBox *Combo() const { return FCombo; }
    QWidget *Edit() const { return FEdit; }
    const QStringList &Columns() const { return FColumns; }
    // The column the edit is bound to now.
    QString CurrentColumn() const;
    // Chooses the kind (and so the column) without the user.
    void SetKind(int AKind);
    int Kind() const;

private:
    void Rebind();

    QComboBox *FCombo;
    QWidget *FEdit;
    QStringList FColumns;
};
