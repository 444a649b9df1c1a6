/*
 * Builds the all-fields page: a top row with a labelled field-range combo box and, below it, the
 * details frame made by the factory registered for the record's class. The combo box is filled
 * from the details frame only when that frame also implements IInfoFieldRangeFrame; otherwise it
 * stays empty and choosing does nothing. Choosing an item hands its integer value to the frame. A
 * refill detaches the change handler, so rebuilding the list sends no range to the frame.
 */
#include "ui/dataedit/EditInfoAllFieldsFrame.h"

#include "platform/core/Exception.h"
#include "records/core/InfoObject.h"
#include "ui/dataedit/InfoDetailsFrame.h"
#include "ui/dataedit/InfoFieldRangeFrame.h"
#include "ui/dataedit/KwChangeHandlers.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TEditInfoAllFieldsFrame::TEditInfoAllFieldsFrame(QWidget *AOwner, TInfoObject *AInfoObject) : TkwBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("EditInfoAllFieldsFrame"));
    // Checked before anything is built, since the record's DomainClassType is asked for next.
    if (!AInfoObject)
        throw EInvalidOperation(QStringLiteral("No record for the all-fields page"));
    const TInfoDetailsFrameClass frameClass =
        TInfoDetailsFrame::GetInfoDetailsFrameClass(AInfoObject->DomainClassType());
    if (!frameClass)
        throw EInvalidOperation(QStringLiteral("No details frame is registered for %1")
                                    .arg(AInfoObject->DomainClassType().ClassName()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(6, 6, 6, 6);
    lblFieldRangeTypes = new QLabel(QStringLiteral("Fiel&d group:"), top);
    lblFieldRangeTypes->setObjectName(QStringLiteral("lblFieldRangeTypes"));
    cboFieldRangeTypes = new QComboBox(top);
    cboFieldRangeTypes->setObjectName(QStringLiteral("cboFieldRangeTypes"));
    cboFieldRangeTypes->setMinimumWidth(160);
    lblFieldRangeTypes->setBuddy(cboFieldRangeTypes);
    topLayout->addWidget(lblFieldRangeTypes);
    topLayout->addWidget(cboFieldRangeTypes);
    topLayout->addStretch(1);
    layout->addWidget(top);

    FInfoDetailsFrame = frameClass(this);
    // nullptr when the details frame offers no field-range choice; every use below checks it.
    FFieldRangeFrame = dynamic_cast<IInfoFieldRangeFrame *>(FInfoDetailsFrame);
    layout->addWidget(FInfoDetailsFrame, 1);
    FInfoDetailsFrame->SetInfoObject(AInfoObject);
    FInfoDetailsFrame->show();

    TkwChangeHandlers::SetOnEditValueChanged(
        cboFieldRangeTypes, TNotifyEvent(this, &TEditInfoAllFieldsFrame::cboFieldRangeTypesChange));
    FillFieldRangeTypes();
    // findData(0) looks for the all-fields range; it runs after the handler is back, so a change
    // of item here reaches the details frame. When no item carries 0, the item the refill left
    // current stays.
    const int allFields = cboFieldRangeTypes->findData(0);
    if (allFields >= 0)
        cboFieldRangeTypes->setCurrentIndex(allFields);
}

TEditInfoAllFieldsFrame::~TEditInfoAllFieldsFrame() = default;

TEditInfoAllFieldsFrame *TEditInfoAllFieldsFrame::ShowEditInfoAllFieldsFrame(QWidget *AParentCtrl,
                                                                              TInfoObject *AInfoObject)
{
    // The frame is held by a unique_ptr until AfterConstruction returns, so a throw from it
    // deletes the frame instead of leaving it in the window; it stays hidden until the editor
    // places it.
    QWidget *owner = AParentCtrl ? AParentCtrl->window() : nullptr;
    std::unique_ptr<TEditInfoAllFieldsFrame> frame(new TEditInfoAllFieldsFrame(owner, AInfoObject));
    frame->AfterConstruction();
    frame->hide();
    return frame.release();
}

void TEditInfoAllFieldsFrame::SetInfoObject(TInfoObject *AInfoObject)
{
    FInfoDetailsFrame->SetInfoObject(AInfoObject);
}

void TEditInfoAllFieldsFrame::AppLanguageChanged()
{
    FillFieldRangeTypes();
}

void TEditInfoAllFieldsFrame::FillFieldRangeTypes()
{
    // The handler is taken off for the refill: clear and addItem change the combo's current item,
    // which would otherwise send ranges to the details frame while the list is half built.
    const TNotifyEvent handler = TkwChangeHandlers::OnEditValueChanged(cboFieldRangeTypes);
    TkwChangeHandlers::SetOnEditValueChanged(cboFieldRangeTypes, TNotifyEvent());
    // The position, not the text, is kept: after a language change the texts differ, and the same
    // index is chosen again when the new list is long enough.
    const int index = cboFieldRangeTypes->currentIndex();
    cboFieldRangeTypes->clear();
    if (FFieldRangeFrame)
        for (const TInfoFieldRangeType &type : FFieldRangeFrame->GetShowInfoFieldRangeTypes())
            cboFieldRangeTypes->addItem(type.Text, type.Value);
    if (index >= 0 && index < cboFieldRangeTypes->count())
        cboFieldRangeTypes->setCurrentIndex(index);
    TkwChangeHandlers::SetOnEditValueChanged(cboFieldRangeTypes, handler);
}

void TEditInfoAllFieldsFrame::cboFieldRangeTypesChange(QObject *ASender)
{
    (void)ASender;
    // currentIndex is -1 while the list is empty, and then no range is sent.
    if (FFieldRangeFrame && cboFieldRangeTypes->currentIndex() >= 0)
        FFieldRangeFrame->SetShowFieldRange(cboFieldRangeTypes->currentData().toInt());
}
