#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "ui/forms/KwBaseFrame.h"

class IInfoFieldRangeFrame;
class QComboBox;
class QLabel;
class TInfoDetailsFrame;
class TInfoObject;

// The "All Fields" page of a record editor: the details frame registered
// for the record's class, with a choice of field range above it ("All
// Fields", "Filled Fields", "Empty Fields", as the details frame offers
// them). The texts of the choice follow a change of the interface language
// and the chosen range stays chosen.
class TEditInfoAllFieldsFrame : public TkwBaseFrame, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    // Creates the frame owned by AOwner with the details frame of
    // AInfoObject's class inside (EInvalidOperation when that class has
    // none registered), showing the record with all fields.
    TEditInfoAllFieldsFrame(QWidget *AOwner, TInfoObject *AInfoObject);
    ~TEditInfoAllFieldsFrame() override;

    // The frame for the record, owned by the window of AParentCtrl; the
    // editor places it (parent, layout, visibility) when its page first shows.
    static TEditInfoAllFieldsFrame *ShowEditInfoAllFieldsFrame(QWidget *AParentCtrl, TInfoObject *AInfoObject);

    // Hands the record to the details frame.
    void SetInfoObject(TInfoObject *AInfoObject);

    void AppLanguageChanged() override;

    TInfoDetailsFrame *InfoDetailsFrame() const { return FInfoDetailsFrame; }

    QLabel *lblFieldRangeTypes = nullptr;
    QComboBox *cboFieldRangeTypes = nullptr;

private:
    // Refills the choice from the details frame, keeping the chosen item.
    void FillFieldRangeTypes();
    void cboFieldRangeTypesChange(QObject *ASender);

    TInfoDetailsFrame *FInfoDetailsFrame = nullptr;
    IInfoFieldRangeFrame *FFieldRangeFrame = nullptr;
};
