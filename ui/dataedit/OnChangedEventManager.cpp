/*
 * Silences and restores an editor's change handlers. DisableEvents saves each registered control's
 * current handler, pushes the saved set, then clears the handlers; EnableEvents pops the latest
 * set and puts it back. The saved handlers are matched to controls by position in the lists, so
 * the control lists must stay the same between the two calls. Registered object events are
 * switched off and on again through TUIUtils::DisableEvent.
 */
#include "ui/dataedit/OnChangedEventManager.h"

#include "foundation/widgets/UIUtils.h"
#include "ui/dataedit/KwChangeHandlers.h"

TOnChangedEventManager::TOnChangedEventManager() = default;

TOnChangedEventManager::~TOnChangedEventManager() = default;

void TOnChangedEventManager::SetEditPropertiesArray(const QList<QWidget *> &AEdits)
{
    FEdits.clear();
    for (QWidget *edit : AEdits)
        FEdits.append(edit);
}

void TOnChangedEventManager::SetRadioButtonArray(const QList<QAbstractButton *> &ARadioButtons)
{
    FRadioButtons.clear();
    for (QAbstractButton *button : ARadioButtons)
        FRadioButtons.append(button);
}

void TOnChangedEventManager::AddObjectEvent(TObject *AObject, const QString &AEventName)
{
    TObjectEventInfo info;
    info.Object = AObject;
    info.EventName = AEventName;
    FObjectEvents.push_back(info);
}

void TOnChangedEventManager::AddObjectEvent(QObject *AObject, const QString &AEventName)
{
    TObjectEventInfo info;
    info.QtObject = AObject;
    info.IsQtObject = true;
    info.EventName = AEventName;
    FObjectEvents.push_back(info);
}

void TOnChangedEventManager::DisableEvents()
{
    // A freed radio button still takes its place in the array as an empty method, so positions
    // keep matching the button list on restore.
    QList<TMethod> clicks;
    for (const QPointer<QAbstractButton> &button : FRadioButtons)
        clicks.append(button ? TkwChangeHandlers::OnClick(button).Method() : TMethod());
    FClickHandlers.Push(clicks);
    QList<TMethod> edits;
    for (const QPointer<QWidget> &edit : FEdits)
        edits.append(edit ? TkwChangeHandlers::OnEditValueChanged(edit).Method() : TMethod());
    FEditHandlers.Push(edits);

    // Handlers are cleared only after both arrays are saved.
    for (const QPointer<QAbstractButton> &button : FRadioButtons)
        if (button)
            TkwChangeHandlers::SetOnClick(button, TNotifyEvent());
    for (const QPointer<QWidget> &edit : FEdits)
        if (edit)
            TkwChangeHandlers::SetOnEditValueChanged(edit, TNotifyEvent());

    // Each registered event is passed as often as it was added; duplicates are not filtered.
    for (const TObjectEventInfo &info : FObjectEvents) {
        if (info.IsQtObject)
            TUIUtils::DisableEvent(info.QtObject.data(), info.EventName, true);
        else
            TUIUtils::DisableEvent(info.Object, info.EventName, true);
    }
}

void TOnChangedEventManager::EnableEvents()
{
    // When no DisableEvents preceded, Pop yields an empty array, so no control handler is touched;
    // the object events below are re-enabled all the same.
    const QList<TMethod> clicks = FClickHandlers.Pop();
    // The bound on both sizes keeps a list that grew meanwhile from indexing past the saved array.
    for (int i = 0; i < FRadioButtons.size() && i < clicks.size(); ++i)
        if (FRadioButtons[i])
            TkwChangeHandlers::SetOnClick(FRadioButtons[i], TNotifyEvent::FromMethod(clicks[i]));
    const QList<TMethod> edits = FEditHandlers.Pop();
    for (int i = 0; i < FEdits.size() && i < edits.size(); ++i)
        if (FEdits[i])
            TkwChangeHandlers::SetOnEditValueChanged(FEdits[i], TNotifyEvent::FromMethod(edits[i]));

    // Object events are re-enabled in the reverse of the order they were disabled.
    for (auto it = FObjectEvents.rbegin(); it != FObjectEvents.rend(); ++it) {
        if (it->IsQtObject)
            TUIUtils::DisableEvent(it->QtObject.data(), it->EventName, false);
        else
            TUIUtils::DisableEvent(it->Object, it->EventName, false);
    }
}
