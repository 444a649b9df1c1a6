#include "tools/options/OptionsFrameFactory.h"

#include "tools/options/CalendarOptionsFrame.h"
#include "tools/options/ContactAddressOrderOptionsFrame.h"
#include "tools/options/ContactCustomFieldsOptionsFrame.h"
#include "tools/options/ContactOptionsFrame.h"
#include "tools/options/GeneralOptionsFrame.h"
#include "tools/options/OptionsBaseFrame.h"
#include "tools/options/PortableOptionsFrame.h"
#include "tools/options/TodayOptionsFrame.h"
#include "ui/KwCreateForm.h"

namespace {

// Stands for a page until its own frame is written.
class TPendingOptionsFrame : public TOptionsBaseFrame
{
public:
    using TOptionsBaseFrame::TOptionsBaseFrame;

    void SetSubType(TOptionsSubType ASubType) { FSubType = ASubType; }
    QString GetTitle() const override { return QString::number(int(FSubType)); }
    void Initialize() override {}
    TOptionsKinds SaveData() override { return {}; }

private:
    TOptionsSubType FSubType = ostGeneral;
};

} // namespace

TOptionsBaseFrame *CreateOptionsFrame(TOptionsSubType ASubType, QWidget *AParent)
{
    switch (ASubType) {
    case ostGeneral:
        return CreateForm<TGeneralOptionsFrame>(AParent);
    case ostPortable:
        return CreateForm<TPortableOptionsFrame>(AParent);
    case ostToday:
        return CreateForm<TTodayOptionsFrame>(AParent);
    case ostCalendar:
        return CreateForm<TCalendarOptionsFrame>(AParent);
    case ostContact:
        return CreateForm<TContactOptionsFrame>(AParent);
    case ostContactCustomFields:
        return CreateForm<TContactCustomFieldsOptionsFrame>(AParent);
    case ostContactAddressOrder:
        return CreateForm<TContactAddressOrderOptionsFrame>(AParent);
    default:
        break;
    }
    auto *frame = CreateForm<TPendingOptionsFrame>(AParent);
    frame->SetSubType(ASubType);
    return frame;
}
