#pragma once

#include "platform/core/TObject.h"
#include "ui/dataedit/NotifyEventDynArrayStack.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

#include <vector>

// Keeps an editor's controls quiet while it fills them from a record: the
// editor registers its controls once, then brackets every load with
// DisableEvents and EnableEvents. DisableEvents takes off the edit-value-
// changed handlers of the editor controls, the click handlers of the radio
// buttons (TkwChangeHandlers) and the registered object events
// (TUIUtils::DisableEvent); EnableEvents gives exactly those back. Pairs
// nest: each EnableEvents undoes the latest DisableEvents. The registered
// controls must not change between the two calls of a pair. Controls are
// not owned; one freed meanwhile is passed over.
class TOnChangedEventManager : public TObject
{
public:
    TOnChangedEventManager();
    ~TOnChangedEventManager() override;
    TOnChangedEventManager(const TOnChangedEventManager &) = delete;
    TOnChangedEventManager &operator=(const TOnChangedEventManager &) = delete;

    // Replace the managed controls.
    void SetEditPropertiesArray(const QList<QWidget *> &AEdits);
    void SetRadioButtonArray(const QList<QAbstractButton *> &ARadioButtons);
    // Appends an event of an object, named as its event property ("OnChange").
    void AddObjectEvent(TObject *AObject, const QString &AEventName);
    void AddObjectEvent(QObject *AObject, const QString &AEventName);

    void DisableEvents();
    void EnableEvents();

private:
    struct TObjectEventInfo
    {
        TObject *Object = nullptr;       // one of the two is set
        QPointer<QObject> QtObject;
        bool IsQtObject = false;
        QString EventName;
    };

    QList<QPointer<QWidget>> FEdits;
    QList<QPointer<QAbstractButton>> FRadioButtons;
    std::vector<TObjectEventInfo> FObjectEvents;
    TNotifyEventDynArrayStack FEditHandlers;
    TNotifyEventDynArrayStack FClickHandlers;
};
