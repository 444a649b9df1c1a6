#pragma once

#include "platform/graphics/ImageList.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QActionGroup;
class TBarAction;

// The commands of one window: the owner of its TBarActions, in the order
// they were made, with the pictures they show and the handler that brings
// their state up to date.
//
// Idle update: every list that exists takes part in the program's idle
// update pass, which runs on a short timer (UpdateInterval) and right before
// any menu shows; each pass calls Update of every action of every list that
// is enabled for updating (SetAutoUpdate). UpdateActions runs one pass of
// this list at once.
class TBarActionList : public QObject
{
    Q_OBJECT

public:
    static constexpr int UpdateInterval = 200;  // milliseconds

    explicit TBarActionList(QObject *AOwner = nullptr, const QString &AName = QString());
    ~TBarActionList() override;

    // Not owned; every action takes its picture from here (nullptr: none).
    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *AImages);

    const QList<TBarAction *> &Actions() const { return FActions; }
    int Count() const { return static_cast<int>(FActions.size()); }
    // The action with that object name; nullptr when none.
    TBarAction *ActionByName(const QString &AName) const;
    // The actions of one category, in list order.
    QList<TBarAction *> ActionsOfCategory(const QString &ACategory) const;

    // The handler asked first for every action (as for a whole list); it
    // answers true when it handled the action, so that the action's own
    // handler is not asked.
    std::function<bool(TBarAction *AAction)> OnUpdate;

    bool AutoUpdate() const { return FAutoUpdate; }
    void SetAutoUpdate(bool AValue) { FAutoUpdate = AValue; }
    // One update of every action of this list.
    void UpdateActions();
    // One pass over every list that updates automatically.
    static void UpdateAllLists();

    // Called by TBarAction.
    void AddAction(TBarAction *AAction);
    void RemoveAction(TBarAction *AAction);
    void GroupIndexChanged(TBarAction *AAction);

private:
    void RefreshImages();

    QList<TBarAction *> FActions;
    QHash<int, QActionGroup *> FGroups;
    QPointer<TImageList> FImages;
    bool FAutoUpdate = true;
    bool FUpdating = false;
};
