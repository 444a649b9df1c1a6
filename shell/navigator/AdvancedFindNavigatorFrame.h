#pragma once

#include "datafile/options/OptionsObserver.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "shell/navigator/FindInfoFoldersConditionInfo.h"
#include "shell/workpage/WorkPageNavigator.h"
#include "shell/workpage/WorkPageShower.h"
#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TcxImageComboBox;
class TInfoObjectClass;
class TInfoViewBaseForm;
class TKwPanel;
class TkwTreeView;

// The navigator pane of the "Search" group: the record type to look in and
// where to look (anywhere, or only in chosen folders, optionally with their
// sub-folders). With a record type the pane shows that type's record list in
// its search mode, whose search asks the pane for the location condition;
// without one it shows the global search page, searching the record types
// whose boxes are checked. Create panes through CreateForm.
class TAdvancedFindNavigatorFrame : public TkwBaseFrame,
                                    public IFindInfoFoldersConditionInfo,
                                    public IWorkPageShower,
                                    public IWorkPageNavigator,
                                    public IAppLanguageChangedListener,
                                    private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TAdvancedFindNavigatorFrame(QWidget *AOwner = nullptr);
    ~TAdvancedFindNavigatorFrame() override;
    void AfterConstruction() override;

    // Registers the pane as the navigator of the search group.
    static void Register();

    // The largest number of folder keys in one IN list of the location
    // condition (the database's limit); more keys make several lists.
    static constexpr int MaxFolderIDsInList = 1500;
    // The test "the record of AInfoClass lies in one of the folders", as SQL
    // text over the class's read view; AFolderIDs must not be empty.
    static QString FolderMembershipSQL(const TInfoObjectClass &AInfoClass, const QList<int> &AFolderIDs);

    // The chosen record type; nullptr for the global search.
    const TInfoObjectClass *InfoClass() const { return FInfoClass; }
    // The record-type ID the combo holds; the null ID for none.
    int InfoTypeID() const;

    // --- IFindInfoFoldersConditionInfo
    // The selected folders and, with "Include subgroups", every folder below
    // a selected one; each once, in the tree's order.
    void GetFolderIDs(QList<int> &AFolderIDs) override;
    bool IncludeSubFolders() override;
    // Records out of the recycle bin, and with "Belonging to" in the chosen
    // folders ("1<>1" when none is chosen).
    void GetFolderCondition(QString &ACondition) override;
    // The chosen type alone; without one the types whose boxes are checked.
    void GetInfoTypeIDs(QList<int> &AInfoTypeIDs) override;

    // --- IWorkPageShower: the kind is ignored; the combo takes the type
    void ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) override;
    void GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID) override;

    // --- IWorkPageNavigator
    IWorkPageNavigatorListener *GetListener() override { return FListener; }
    void SetListener(IWorkPageNavigatorListener *AListener) override { FListener = AListener; }
    void ShowWorkPage() override;

    void AppLanguageChanged() override;

    // The record-type check boxes of the global search, in list order;
    // empty before the first switch to it.
    QList<QCheckBox *> InfoTypeCheckBoxes() const;

    TKwPanel *pnlOptions = nullptr;
    QLabel *lblInfoType = nullptr;
    TcxImageComboBox *cbInfoType = nullptr;
    QLabel *lblFolders = nullptr;
    QRadioButton *rbAny = nullptr;
    QRadioButton *rbMemberOf = nullptr;
    QWidget *pnlInfoTypes = nullptr;
    TKwPanel *pnlFolders = nullptr;
    TkwTreeView *tvFolders = nullptr;
    TKwPanel *pnlIncludeSubGroups = nullptr;
    QCheckBox *cbIncludeSubFolders = nullptr;
    TKwPanel *pnlLinksSepBar = nullptr;
    TKwPanel *pnlLinks = nullptr;
    QPushButton *lblCustomizeCurrView = nullptr;

private:
    struct TInfoTypeCheckBox
    {
        QCheckBox *Box = nullptr;
        const TInfoObjectClass *InfoClass = nullptr;
    };

    void CreateComponents();
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    void ApplyLinkFont();
    void ApplyFolderFont();

    // The offered record classes, in the fixed order.
    static QList<const TInfoObjectClass *> OfferedInfoClasses();
    void FillInfoTypeList();
    // The current page must accept being left before the combo is edited.
    bool CanEditInfoType();
    void InfoTypeChanged();
    void CreateInfoTypeCheckBoxes();
    void InfoTypeCheckBoxClicked(const TInfoTypeCheckBox &ABox, bool AChecked);
    void FillFolders();
    void SizeFoldersPanel();
    void UpdateEnabling();
    void ArrangeCtrls();
    TInfoViewBaseForm *CurrInfoViewPage() const;
    void LinkActivated();

    IWorkPageNavigatorListener *FListener = nullptr;
    const TInfoObjectClass *FInfoClass = nullptr;
    QList<TInfoTypeCheckBox> FInfoTypeCheckBoxes;
};
