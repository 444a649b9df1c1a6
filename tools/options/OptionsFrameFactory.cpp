#include "tools/options/OptionsFrameFactory.h"

#include "tools/options/OptionsBaseFrame.h"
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
    auto *frame = CreateForm<TPendingOptionsFrame>(AParent);
    frame->SetSubType(ASubType);
    return frame;
}
