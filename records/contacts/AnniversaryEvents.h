#pragma once

#include <QtCore/QtGlobal>

#include <memory>

class TContact;

// The kind of a contact's yearly event. The ordinals are stored (column
// C_AnniversaryType of T_ContactEvent) and the schema's triggers test them.
enum TAnniversaryType : int { atNone = 0, atBirthday = 1, atAnniversary = 2 };

// The yearly birthday and anniversary events of contacts: events of the
// calendar model that remind the user ahead of the date. The contact mapper
// keeps them in step with the contact's dates, name and reminder flags
// through this interface, inside its own transaction; the calendar layer
// registers the implementation while the program starts. Until then no
// events are written.
class IAnniversaryEvents
{
public:
    virtual ~IAnniversaryEvents() = default;

    // After an insert or an update the contact has exactly one yearly event
    // of the kind, reminding ARemindBeforeMinutes ahead; after a delete none.
    virtual void InsertAnniversaryEvent(TContact *AContact, TAnniversaryType AType, qint64 ARemindBeforeMinutes) = 0;
    virtual void UpdateAnniversaryEvent(TContact *AContact, TAnniversaryType AType, qint64 ARemindBeforeMinutes) = 0;
    virtual void DeleteAnniversaryEvent(TContact *AContact, TAnniversaryType AType) = 0;
};

// The registered handler of the anniversary events.
class TAnniversaryEvents
{
public:
    TAnniversaryEvents() = delete;

    // The registered handler, or one that does nothing; never nullptr.
    static IAnniversaryEvents *Get();
    // Installs AHandler (owned); nullptr withdraws it.
    static void Register(std::unique_ptr<IAnniversaryEvents> AHandler);
    static bool IsRegistered();
};
