#pragma once

#include "datafile/options/OptionsObserver.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/mapping/DomainObserver.h"
#include "persistence/mapping/DomainObserverEx.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TcxGrid;
class TcxGridLevel;
class TcxGridTableView;
class TDataSource;
class TGridViewSetting;
class TInfoObject;
class TInfoObjectClass;
class TInfoViewController;
class TInfoViewDataSet;
class TInfoViewEventHandler;
class TkwCxGridTableViewExtender;
class TkwDBTreeList;
class TTaskTreeListEventHandler;

Q_DECLARE_LOGGING_CATEGORY(lcContactActions)

// The "Activities" page of the contact editor: the records linked to one
// contact, all together in a simple list ("All Items": title and type, every
// linked record outside the recycle bin) or one record type at a time in that
// type's own list layout (tasks as a tree when the file's settings say so),
// with commands to open and delete them and to make new events, tasks, diary
// entries and notes already linked to the contact.
//
// The simple list follows every insert, change and deletion of records of
// any type, and the recycle-bin moves of whole task trees. The per-type lists
// are live record lists over the contact's linked records.
//
// A contact's own birthday and anniversary events count among its events,
// though they are linked to it as its anniversaries rather than through the
// record's contacts.
//
// A contact not saved yet (the null key) lists nothing and offers no New
// commands: a new record cannot be linked to a contact without a key.
//
// Made through CreateForm (ui/KwCreateForm.h).
class TContactActionsFrame : public TkwBaseFrame,
                             public IDomainObserver,
                             public IDomainObserverEx,
                             private IOptionsObserver
{
    Q_OBJECT

public:
    // The columns of the simple list (the type's ID is a third, hidden one).
    enum TSortColumnIndex
    {
        sciTitle = 0,
        sciInfoType = 1
    };
    // The values of the type chooser: 0 every type, then one per type.
    enum TInfoTypeValue
    {
        itvAll = 0,
        itvEvent = 1,
        itvTask = 2,
        itvDiary = 3,
        itvNote = 4,
        itvStickyNote = 5,
        itvContact = 6
    };
    static constexpr int InfoTypeValueCount = 6;

    // The plain frame: no contact, nothing registered.
    explicit TContactActionsFrame(QWidget *AOwner = nullptr);
    // The frame for a contact, placed in AParent.
    TContactActionsFrame(QWidget *AOwner, int AContactID, QWidget *AParent);
    ~TContactActionsFrame() override;

    // The registrations (notifications, options) and the first show.
    void AfterConstruction() override;

    // The frame behind the contact editor's Activities page.
    static void Register();
    static void UnRegister();

    // The record class of a chooser value (1 to 6); nullptr otherwise.
    static const TInfoObjectClass *InfoClassOfValue(int AValue);

    int ContactID() const { return FContactID; }
    // Shows that contact; another key drops every list of the one before.
    void SetContactID(int AValue);

    // The chooser's value; setting it shows that choice at once.
    int InfoTypeValue() const;
    void SetInfoTypeValue(int AValue);

    // --- the simple list
    int SortColumnIndex() const { return FSortColumnIndex; }
    Qt::SortOrder SortDirection() const { return FSortDirection; }
    // A click on a column header: that column ascending, a second click on
    // the same column the other way.
    void ColumnClick(int AColumn);
    // "title|type name" of each item, in list order.
    QStringList SimpleListTexts() const;

    // --- the per-type lists (nullptr until the type was shown)
    TInfoViewDataSet *InfoViewDataSet(int AValue) const;
    TcxGridTableView *GridView(int AValue) const;
    TInfoViewEventHandler *EventHandler(int AValue) const;
    TInfoViewController *TaskViewController() const { return FTaskViewController.get(); }
    TTaskTreeListEventHandler *TaskTreeListEventHandler() const { return FTaskTreeListEventHandler.get(); }
    // The tasks show as a tree (the file's setting for this page).
    bool TasksAsTree() const;
    // The reference time of the event list: the one its data set holds,
    // else the clock.
    TDateTime EventListCurrentTime() const;

    // --- IDomainObserver / IDomainObserverEx
    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;
    void DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys, bool ANewDeletedFlag) override;
    void RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys) override;

    // --- commands
    void actEditExecute();
    void actDeleteExecute();
    void actNewEventExecute();
    void actNewTaskExecute();
    void actNewDiaryExecute();
    void actNewNoteExecute();
    // The commands' enabled state after a change of selection or list.
    void UpdateActions();

    // --- designed controls
    QToolBar *tbMain = nullptr;
    QComboBox *cboInfoType = nullptr;
    QTreeWidget *lvList = nullptr;
    TcxGrid *grdList = nullptr;
    TcxGridLevel *grdListLevel = nullptr;
    TcxGridTableView *grdListEventView = nullptr;
    TcxGridTableView *grdListTaskView = nullptr;
    TcxGridTableView *grdListDiaryView = nullptr;
    TcxGridTableView *grdListNoteView = nullptr;
    TcxGridTableView *grdListStickyNoteView = nullptr;
    TcxGridTableView *grdListContactView = nullptr;
    TkwDBTreeList *tlList = nullptr;
    QMenu *pmList = nullptr;
    QAction *actEdit = nullptr;
    QAction *actDelete = nullptr;
    QAction *actNewEvent = nullptr;
    QAction *actNewTask = nullptr;
    QAction *actNewDiary = nullptr;
    QAction *actNewNote = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // Everything kept for one record type once it was shown.
    struct TTypeList
    {
        std::unique_ptr<TDataSource> DataSource;
        std::unique_ptr<TInfoViewDataSet> InfoViewDataSet;
        std::unique_ptr<TGridViewSetting> GridViewSetting;
        std::unique_ptr<TkwCxGridTableViewExtender> GridExtender;
        std::unique_ptr<TInfoViewEventHandler> EventHandler;
    };

    // --- designed controls (ContactActionsFrameLayout.cpp)
    void CreateControls();
    void CreateActions();
    void CreateSimpleList();
    void CreateGrid();
    void CreateTreeList();
    void CreateMenu();
    QAction *NewAction(const char *AName, const QString &ACaption, const QString &AHint);

    // --- showing (ContactActionsFrame.cpp)
    void RegisterObservers(bool ARegister);
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    void ApplyFonts();
    void ApplyRights();
    void PostShowInfoType();
    void ShowInfoType();
    void UnbindViews();
    void FreeTypeLists();
    void FreeTypeList(int AValue);
    // Frees the lists of one type; the page shows again when it showed them.
    void DropTypeList(int AValue);
    void ShowSimpleList();
    void ShowTypeList(int AValue);
    void CreateTypeList(int AValue);
    void ShowTaskTree(TTypeList &AList);
    void GridSortingChanged(int AValue);
    TcxGridTableView *ViewOfValue(int AValue) const;
    bool ShowsSimpleList() const;

    // --- the simple list (ContactActionsFrameItems.cpp)
    void LoadSimpleList();
    // Adds an item per record of the class with one of the keys that is
    // outside the recycle bin (pieces the engine accepts).
    void AddItemsOfKeys(const TInfoObjectClass &AInfoClass, const QList<int> &AKeys);
    QTreeWidgetItem *AddItem(const TInfoObjectClass &AInfoClass, int AKey, const QString &ADisplayName);
    QTreeWidgetItem *FindItem(int AInfoTypeID, int AKey) const;
    void RemoveItem(int AInfoTypeID, int AKey);
    void SortSimpleList();
    // The records of the keys that link this contact.
    QList<int> LinkedKeys(const TInfoObjectClass &AInfoClass, const QList<int> &AKeys) const;
    // Linked through the record's contacts, or the contact's own birthday
    // or anniversary event.
    bool LinksThisContact(TInfoObject *AInfo) const;
    // The keys of the contact's birthday and anniversary events.
    QList<int> AnniversaryEventKeys() const;
    // Items for anniversary events the list lacks.
    void SyncAnniversaryEvents();

    // --- commands (ContactActionsFrameCommands.cpp)
    void NewLinkedInfo(const TInfoObjectClass &AInfoClass);
    bool CommandsMayRun() const;
    bool HasSelection() const;
    void EditOrDeleteInTypeList(bool ADelete);

    int FContactID = NullID;
    // Made for a contact (not the plain frame): registers and lists.
    bool FForContact = false;
    bool FRegistered = false;
    bool FShowPosted = false;
    bool FSimpleListLoaded = false;
    int FSortColumnIndex = sciInfoType;
    Qt::SortOrder FSortDirection = Qt::AscendingOrder;
    IDataSetSourcePtr FInfoContactDataSet;
    std::array<TTypeList, InfoTypeValueCount + 1> FTypeLists;
    bool FTreeColumnsCopied = false;
    std::unique_ptr<TInfoViewController> FTaskViewController;
    std::unique_ptr<TTaskTreeListEventHandler> FTaskTreeListEventHandler;
};
