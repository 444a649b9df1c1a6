#pragma once

#include "platform/core/Delegate.h"

class QAbstractButton;
class QObject;
class QWidget;

// A handler of a control's notification; ASender is the control.
using TNotifyEvent = TDelegate<void(QObject *ASender)>;

// The change handlers of editor controls, kept per control as one method
// pointer each (as event properties are), so that code which must silence a
// control for a while can take a handler off and put exactly that handler
// back later (TOnChangedEventManager). A Qt signal connection cannot be
// detached and restored one by one; the control's signal is therefore
// connected once to a small link object that calls whatever handler the
// registry holds at that moment.
//
// The edit-value-changed signal of a control is, in this order: a signal
// "editValueChanged()" the control declares; the notify signal of its user
// property (QLineEdit's text, QComboBox's current text, a spin box's value,
// a date edit's date, a check box's checked state ...); the textChanged
// signal of a rich or plain text editor. The click of a button is its
// clicked signal.
class TkwChangeHandlers
{
public:
    TkwChangeHandlers() = delete;

    // The handler called when the control's value changes; empty when none.
    static TNotifyEvent OnEditValueChanged(QWidget *AEdit);
    // An empty handler detaches. EInvalidOperation for a control without a
    // value-changed signal.
    static void SetOnEditValueChanged(QWidget *AEdit, const TNotifyEvent &AHandler);

    // The handler called when the button is clicked; empty when none.
    static TNotifyEvent OnClick(QAbstractButton *AButton);
    static void SetOnClick(QAbstractButton *AButton, const TNotifyEvent &AHandler);
};
