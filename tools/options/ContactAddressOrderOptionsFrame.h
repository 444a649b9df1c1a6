#pragma once

#include "tools/options/OptionsBaseFrame.h"

class QListWidget;
class QPushButton;
class TkwGroupLine;

// The "Address Layout" page: the order in which the five parts of a postal
// address are entered and shown.
class TContactAddressOrderOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TContactAddressOrderOptionsFrame(QWidget *AOwner = nullptr);
    ~TContactAddressOrderOptionsFrame() override;

    QString GetTitle() const override;
    void Initialize() override;
    TOptionsKinds SaveData() override;

    TkwGroupLine *glAddressStructure = nullptr;
    QListWidget *lbAddressParts = nullptr;
    QPushButton *btnMoveUp = nullptr;
    QPushButton *btnMoveDown = nullptr;

private:
    void lbAddressPartsClick();
    void btnMoveUpClick();
    void btnMoveDownClick();
    // Exchanges the selected part with the one ADelta rows away.
    void MoveSelectedPart(int ADelta);
};
