/*
 * Holds the program's one shared editor setup, built on first use: the dialog language, a default
 * control kept through a guarded pointer, and an optional spell-check callback.
 */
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

TRichViewEdit *TRVAControlPanel::DefaultControl() const
{
    // Null once the control is destroyed, or when it is not a TRichViewEdit.
    return qobject_cast<TRichViewEdit *>(FDefaultControl.data());
}

void TRVAControlPanel::SetDefaultControl(TRichViewEdit *AControl)
{
    FDefaultControl = AControl;
}
