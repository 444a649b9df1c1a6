#pragma once

#include "datafile/options/OptionsKind.h"
#include "platform/core/DateTime.h"
#include "shell/CalendarViewServices.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class QAction;
class QImage;
class QMenu;
class QWidget;
class TDomainClass;
class TInfoObject;
class TInfoObjectClass;

// The records a set-label menu shows and changes: record objects (the
// caller's, not owned) or record keys, of one record class.
struct TLabelMenuSelection
{
    bool AreObjects = false;
    const TInfoObjectClass *InfoClass = nullptr;
    QList<TInfoObject *> Objects;
    QList<int> IDs;

    int Count() const { return AreObjects ? Objects.size() : IDs.size(); }
};

// Fills ASelection; with ACheckDeleted the callee first runs its check for
// records another user deleted (and may raise EAbort to stop).
using TGetSelectedInfoObjectsFunc = std::function<void(bool ACheckDeleted, TLabelMenuSelection &ASelection)>;
// The scheduled times of the selected event occurrences, in the order of the
// selected records.
using TGetSelectedEventScheduledTimesFunc = std::function<QList<TDateTime>(bool ACheckDeleted)>;
// Runs the apply step for the owner (its guard, its batch).
using TLabelExecuteCaller = std::function<void(const std::function<void()> &AApply)>;

// Lists the labels of the open file (event or task labels, by subclass) in
// sub-menus that other windows own. Two modes:
// - set label: every label is a check item with its colour square; a click
//   gives the selected records that label (an event occurrence with a changed
//   copy: the copy), the last items are a separator and "&Edit Labels...";
// - select labels: every label is a check item that shows or hides the
//   calendar's events of that label; the last items are a separator and
//   "&Select Labels...".
// The menus are built anew when the options change concerns the manager's
// labels. The items a menu held before are removed when it is built.
class TLabelMenuManager : public QObject, public ILabelMenuManager
{
    Q_OBJECT

public:
    ~TLabelMenuManager() override;

    // Captions of the two actions from the product catalogue, and the label
    // items again (a built-in label shows its type's text).
    void AppLanguageChanged() override;

    bool IsSetLabelMode() const { return static_cast<bool>(FGetSelectedInfoObjectsFunc); }
    int SelectedLabelID() const { return FSelectedLabelID; }
    // The label items the manager made in AMenu, in label order.
    QList<QAction *> LabelItems(const QMenu *AMenu) const;
    // The mode's action (nullptr for the other mode).
    QAction *EditLabelsAction() const { return FEditLabelsAction; }
    QAction *SelectLabelsAction() const { return FSelectLabelsAction; }

    // Reads the labels and builds every sub-menu again.
    void BuildMenus();
    // The popup step: presses the items of AMenu as the mode says.
    void UpdatePressedState(QMenu *AMenu);
    // A click on the item of ALabelID.
    void LabelClicked(int ALabelID);
    // The apply step of set-label mode for SelectedLabelID.
    void ApplySelectedLabel();
    // "Select Labels...": the label picker over the calendar's filter.
    void SelectLabelsExecute();
    // "Edit Labels...": the label manager; the menus follow its changes.
    void EditLabelsExecute();

    // The 16 x 16 colour square of a label: top row and left column
    // transparent, a black frame, the inside the colour (clDefault and
    // clNone as the window colour).
    static QImage LabelGlyph(int AColor);

protected:
    TLabelMenuManager();

    // Set-label mode.
    void SetUpForSetLabel(const QList<QMenu *> &AParentItems,
                          TGetSelectedEventScheduledTimesFunc AGetSelectedEventScheduledTimes,
                          TLabelExecuteCaller AExecuteCaller, bool AImmediatelySave,
                          TGetSelectedInfoObjectsFunc AGetSelectedInfoObjects);
    // Select-labels mode.
    void SetUpForSelectLabels(const QList<QMenu *> &AParentItems);

    virtual const TDomainClass &LabelClass() const = 0;
    virtual bool ConcernsOptionsChange(TOptionsKinds AKinds) const = 0;
    virtual bool UserCanEditLabels() const = 0;

private:
    struct TMenuItems
    {
        QPointer<QMenu> Menu;
        QList<QPointer<QAction>> Items;
    };

    void TakeOverMenus(const QList<QMenu *> &AParentItems);
    void OptionsModified(TOptionsKinds AKinds);
    // BuildMenus; a failure leaves the menus as they were.
    void RebuildMenus();
    void CreateModeAction();
    QWidget *OwnerWidget() const;
    // The label of the first selected record (of its changed copy at the
    // first scheduled time); the null ID without one.
    int CurrentLabelID();

    QList<TMenuItems> FParentItems;
    QAction *FEditLabelsAction = nullptr;
    QAction *FSelectLabelsAction = nullptr;
    int FSelectedLabelID = 0;
    TGetSelectedInfoObjectsFunc FGetSelectedInfoObjectsFunc;
    TGetSelectedEventScheduledTimesFunc FGetSelectedEventScheduledTimesFunc;
    bool FImmediatelySave = false;
    TLabelExecuteCaller FExecuteCaller;
    bool FListening = false;
};
