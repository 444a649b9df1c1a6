#pragma once

#include "tools/options/OptionsBaseFrame.h"

#include <array>

class QLabel;
class QLineEdit;
class TkwGroupLine;

// The "Custom Fields" page: the names of the contact's eight custom fields,
// which every user of the file shares and only the administrator edits.
class TContactCustomFieldsOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    static constexpr int FieldCount = 8;
    // Fields 1 to CheckedFieldCount must be named, each name once.
    static constexpr int CheckedFieldCount = 6;

    explicit TContactCustomFieldsOptionsFrame(QWidget *AOwner = nullptr);
    ~TContactCustomFieldsOptionsFrame() override;

    QString GetTitle() const override;
    // For the administrator: fields 1 to 6 named, no name twice among them.
    void CheckData(const TShowOptionsFrameProc &AShowOptionsFrameProc) override;
    void Initialize() override;
    TOptionsKinds SaveData() override;

    TkwGroupLine *glCustomFields = nullptr;
    std::array<QLabel *, FieldCount> lblCustomFieldTitle{};
    std::array<QLineEdit *, FieldCount> edtCustomFieldTitle{};
};
