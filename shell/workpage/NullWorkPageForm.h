#pragma once

#include "shell/workpage/WorkPageBaseForm.h"

// The empty page that the main window answers as its current page while no
// real page is current, so that every question put to the current page gets
// the base page's answer.
class TNullWorkPageForm : public TWorkPageBaseForm
{
    Q_OBJECT

public:
    // The one page: made (with no owner) on the first call that passes true;
    // nullptr when it does not exist and ACreate is false.
    static TNullWorkPageForm *Sole(bool ACreate);
    // Frees it (the program does so at its end).
    static void Free();

    TNullWorkPageForm();
    ~TNullWorkPageForm() override;
};
