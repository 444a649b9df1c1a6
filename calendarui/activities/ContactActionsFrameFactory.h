#pragma once

#include "editors/ContactActionsFrameIntf.h"

// Makes and re-targets the contact editor's activities frame
// (TContactActionsFrame). One instance lives for the program; Register puts
// it behind IContactActionsFrameFactory.
class TContactActionsFrameFactory : public IContactActionsFrameFactory
{
public:
    static void Register();
    static void UnRegister();

    QWidget *CreateContactActionsFrame(QWidget *AParent, int AContactID) override;
    void SetContactID(QWidget *AFrame, int AContactID) override;
};
