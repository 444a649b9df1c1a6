#pragma once

#include "editors/other/EditOtherInfoBaseForm.h"

class QCheckBox;

// The editor of a software registration code ("Software Registration
// Code"): software name, address, registered user, version and the code. The
// code opens in clear for every record; its hide box only hides it while
// the editor shows that record, and is kept in no setting.
class TEditSoftRegCodeForm : public TEditOtherInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditSoftRegCodeForm(QWidget *AOwner);
    ~TEditSoftRegCodeForm() override;

    static const TInfoObjectClass &InfoClass();
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    static void Register();
    static void UnRegister();

    QWidget *GetFirstFocusControl() const override;

    void cbHideRegCodePropertiesEditValueChanged();
    void edtSoftwareURLPropertiesButtonClick();

    TkwDBEdit *edtSoftwareName = nullptr;
    TkwDBEdit *edtSoftwareURL = nullptr;
    TkwDBEdit *edtRegUserName = nullptr;
    TkwDBEdit *edtSoftwareVersion = nullptr;
    TkwDBEdit *edtRegCode = nullptr;
    QCheckBox *cbHideRegCode = nullptr;

protected:
    void ApplyHidePassword() override;
};
