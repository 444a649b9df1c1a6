#pragma once

#include <QtCore/QEvent>

class QObject;

// The main window's own deferred steps, posted to it as events and handled
// on the main thread; each kind keeps the number the program always gave it.
class TMainFormEvent : public QEvent
{
public:
    enum TMessage : int {
        mfShowWorkPage = 4001,          // Param1: the page kind (low byte), Param2: the record type's ID
        mfRestore = 4002,               // restore the minimised program
        mfOpenUserManagement = 4007,    // a new file reopened on this computer's server as its administrator
        mfStartEditorPreCreation = 4010,
        mfStartNewsService = 4011,
        mfStartAdService = 4012
    };

    TMainFormEvent(TMessage AMessage, int AParam1 = 0, int AParam2 = 0)
        : QEvent(TypeOf(AMessage))
        , FMessage(AMessage)
        , FParam1(AParam1)
        , FParam2(AParam2)
    {
    }

    static QEvent::Type TypeOf(TMessage AMessage) { return static_cast<QEvent::Type>(int(QEvent::User) + int(AMessage)); }
    // Whether AType is one of these events.
    static bool IsMainFormEvent(QEvent::Type AType)
    {
        const int message = AType - QEvent::User;
        return message == mfShowWorkPage || message == mfRestore || message == mfOpenUserManagement
            || message == mfStartEditorPreCreation || message == mfStartNewsService || message == mfStartAdService;
    }

    TMessage Message() const { return FMessage; }
    int Param1() const { return FParam1; }
    int Param2() const { return FParam2; }

    // Posts the event to the main window (nothing without one).
    static void Post(QObject *AMainForm, TMessage AMessage, int AParam1 = 0, int AParam2 = 0);

private:
    TMessage FMessage;
    int FParam1;
    int FParam2;
};
