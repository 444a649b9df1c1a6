#pragma once

#include "platform/core/StringList.h"
#include "tools/options/OptionsBaseFrame.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class TLenientSpinBox;
class TkwGroupLine;

// The contacts page: how names are entered and ordered, the four messenger
// titles every user of the file shares (the administrator edits them), the
// days birthdays and anniversaries are reminded ahead, the default country
// and the default mailing address.
class TContactOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TContactOptionsFrame(QWidget *AOwner = nullptr);
    ~TContactOptionsFrame() override;

    QString GetTitle() const override;
    // For the administrator: no messenger title empty, none twice.
    void CheckData(const TShowOptionsFrameProc &AShowOptionsFrameProc) override;
    void Initialize() override;
    TOptionsKinds SaveData() override;

    TkwGroupLine *glName = nullptr;
    QLabel *lblEnterContactNameKind = nullptr;
    QComboBox *cbEnterContactNameKind = nullptr;
    QLabel *lblEnterPartialNameOrder = nullptr;
    QComboBox *cbEnterPartialNameOrder = nullptr;
    QLabel *lblDefaultFullNameOrder = nullptr;
    QComboBox *cbDefaultFullNameOrder = nullptr;
    QLabel *lblDefaultEngFullNameOrder = nullptr;
    QComboBox *cbDefaultEngFullNameOrder = nullptr;
    QLabel *lblDefaultContactTitleOrder = nullptr;
    QComboBox *cbDefaultContactTitleOrder = nullptr;
    TkwGroupLine *glIMType = nullptr;
    std::array<QLabel *, 4> lblIMTitle{};
    std::array<QLineEdit *, 4> edtIMTitle{};
    TkwGroupLine *glOther = nullptr;
    QLabel *lblDefaultRemindBirthdayBeforeDays = nullptr;
    TLenientSpinBox *edtDefaultRemindBirthdayBeforeDays = nullptr;
    QLabel *lblDefaultRemindAnniversaryBeforeDays = nullptr;
    TLenientSpinBox *edtDefaultRemindAnniversaryBeforeDays = nullptr;
    QLabel *lblDefaultCountry = nullptr;
    QLineEdit *edtDefaultCountry = nullptr;
    QLabel *lblDefaultMailingAddress = nullptr;
    QComboBox *cbDefaultMailingAddress = nullptr;

private:
    // The value of the chosen item; AStored when none is chosen.
    static int ChosenValue(const QComboBox *ABox, int AStored);
};
