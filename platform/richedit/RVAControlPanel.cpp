#include "platform/richedit/RVAControlPanel.h"

#include "platform/richedit/RichViewEdit.h"

TRVAControlPanel &TRVAControlPanel::Instance()
{
    static TRVAControlPanel panel;
    return panel;
}

void TRVAControlPanel::RunSpellCheck(QWidget *AControl) const
{
    if (FSpellCheck && AControl)
        FSpellCheck(AControl);
}
