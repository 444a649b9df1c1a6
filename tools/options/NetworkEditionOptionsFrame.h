#pragma once

#include "tools/options/OptionsBaseFrame.h"

#include <QtCore/QList>

class QComboBox;
class QFormLayout;
class QLabel;
class TDomainClass;
class TkwGroupLine;

// The Network Edition page of the options dialog: whether new records of
// each of the eleven record types are private or public by default, kept in
// the user's settings of the open data file. The dialog lists the page only
// in network mode, but saves it in every data file.
class TNetworkEditionOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TNetworkEditionOptionsFrame(QWidget *AOwner = nullptr);
    ~TNetworkEditionOptionsFrame() override;

    // The record types in row order.
    static QList<const TDomainClass *> RecordClasses();

    QString GetTitle() const override;
    // Builds the rows (once) and selects each type's default.
    void Initialize() override;
    // Writes every row's default and saves the settings row of the data file
    // (on every OK and Apply); reports no kind.
    TOptionsKinds SaveData() override;

    TkwGroupLine *glDefaultAccessRights = nullptr;
    // A row's label and list ("Private", "Public"), by row index.
    QList<QLabel *> AccessLabels;
    QList<QComboBox *> AccessLists;

private:
    void BuildRows();

    QFormLayout *FRows = nullptr;
};
