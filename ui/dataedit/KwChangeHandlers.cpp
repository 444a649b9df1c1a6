/*
 * Each control gets at most one child link object, found by its fixed object name among direct
 * children, which holds the current value-changed and click handlers. The control's signal is
 * connected to the link once, on the first non-empty set; later sets only swap the stored handler,
 * and an empty handler leaves the connection in place while the slot then does nothing. Because
 * the link is a child of the control, Qt deletes it together with the control.
 */
#include "ui/dataedit/KwChangeHandlers.h"

#include "platform/core/Exception.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

namespace {
const char *const CLinkName = "qab_changeHandlerLink";
} // namespace

// Connected once to the control's signals; calls the handlers it holds.
class TkwChangeHandlerLink : public QObject
{
    Q_OBJECT

public:
    explicit TkwChangeHandlerLink(QWidget *AControl) : QObject(AControl), FControl(AControl)
    {
        setObjectName(QLatin1String(CLinkName));
    }

    TNotifyEvent OnEditValueChanged;
    TNotifyEvent OnClick;
    bool EditSignalConnected = false;
    bool ClickSignalConnected = false;

public slots:
    void FireEditValueChanged()
    {
        if (OnEditValueChanged)
            OnEditValueChanged(FControl);
    }
    void FireClick()
    {
        if (OnClick)
            OnClick(FControl);
    }

private:
    QWidget *FControl;
};

namespace {

TkwChangeHandlerLink *FindChangeHandlerLink(QWidget *AControl)
{
    if (!AControl)
        return nullptr;
    // Direct children only, so the link of a child control is never taken for this control's own.
    return AControl->findChild<TkwChangeHandlerLink *>(QLatin1String(CLinkName), Qt::FindDirectChildrenOnly);
}

TkwChangeHandlerLink *ChangeHandlerLinkOf(QWidget *AControl)
{
    if (!AControl)
        throw EInvalidOperation(QStringLiteral("No control to attach a change handler to"));
    if (TkwChangeHandlerLink *link = FindChangeHandlerLink(AControl))
        return link;
    // Parented to the control, so its lifetime ends with the control's.
    return new TkwChangeHandlerLink(AControl);
}

// The control's value-changed signal (see the header); invalid when none.
QMetaMethod EditValueChangedSignal(QWidget *AControl)
{
    // Tried in the header's order: the control's own signal wins over the notify signal of its
    // user property.
    const QMetaObject *meta = AControl->metaObject();
    const int own = meta->indexOfSignal("editValueChanged()");
    if (own >= 0)
        return meta->method(own);
    const QMetaProperty user = meta->userProperty();
    if (user.isValid() && user.hasNotifySignal())
        return user.notifySignal();
    // Reached only when neither earlier rule found a signal.
    if (qobject_cast<QTextEdit *>(AControl) || qobject_cast<QPlainTextEdit *>(AControl))
        return meta->method(meta->indexOfSignal("textChanged()"));
    return QMetaMethod();
}

} // namespace

TNotifyEvent TkwChangeHandlers::OnEditValueChanged(QWidget *AEdit)
{
    TkwChangeHandlerLink *link = FindChangeHandlerLink(AEdit);
    return link ? link->OnEditValueChanged : TNotifyEvent();
}

void TkwChangeHandlers::SetOnEditValueChanged(QWidget *AEdit, const TNotifyEvent &AHandler)
{
    TkwChangeHandlerLink *link = FindChangeHandlerLink(AEdit);
    // Clearing the handler of a control that never had one creates no link and needs no signal.
    if (!link && !AHandler)
        return;
    link = ChangeHandlerLinkOf(AEdit);
    // The connection is made once per link; without EditSignalConnected a second set would connect
    // again and every change would call the handler twice.
    if (!link->EditSignalConnected) {
        const QMetaMethod signal = EditValueChangedSignal(AEdit);
        if (!signal.isValid())
            throw EInvalidOperation(QStringLiteral("The control %1 has no value-changed signal")
                                        .arg(AEdit->objectName()));
        const QMetaObject *linkMeta = link->metaObject();
        // The QMetaMethod overload of connect is used because the signal is only known at run
        // time, per control class.
        QObject::connect(AEdit, signal, link, linkMeta->method(linkMeta->indexOfSlot("FireEditValueChanged()")));
        link->EditSignalConnected = true;
    }
    link->OnEditValueChanged = AHandler;
}

TNotifyEvent TkwChangeHandlers::OnClick(QAbstractButton *AButton)
{
    TkwChangeHandlerLink *link = FindChangeHandlerLink(AButton);
    return link ? link->OnClick : TNotifyEvent();
}

void TkwChangeHandlers::SetOnClick(QAbstractButton *AButton, const TNotifyEvent &AHandler)
{
    TkwChangeHandlerLink *link = FindChangeHandlerLink(AButton);
    // Same rule as for the value-changed handler: detaching from a button without a link does
    // nothing.
    if (!link && !AHandler)
        return;
    link = ChangeHandlerLinkOf(AButton);
    if (!link->ClickSignalConnected) {
        QObject::connect(AButton, &QAbstractButton::clicked, link, &TkwChangeHandlerLink::FireClick);
        link->ClickSignalConnected = true;
    }
    link->OnClick = AHandler;
}

#include "KwChangeHandlers.moc"
