#pragma once

class QWidget;

// The contact's activities (the records linked to it) as the contact
// editor's "Activities" page shows them. The activities list registers its
// implementation while the program starts (TService); without one the page
// stays empty.
class IContactActionsFrameFactory
{
public:
    virtual ~IContactActionsFrameFactory() = default;
    // A frame for the contact (the null ID: not saved yet) placed in
    // AParent, which owns it.
    virtual QWidget *CreateContactActionsFrame(QWidget *AParent, int AContactID) = 0;
    // Shows another contact in a frame this factory made.
    virtual void SetContactID(QWidget *AFrame, int AContactID) = 0;
};
