#pragma once

#include "datafile/options/OptionsKind.h"
#include "datafile/services/OptionsSubType.h"
#include "datafile/services/WorkPageKind.h"
#include "ui/forms/KwBaseForm.h"

#include <array>

class QPushButton;
class QStackedLayout;
class QTreeWidget;
class QTreeWidgetItem;
class TKwPanel;
class TOptionsBaseFrame;

// The modal "Options" dialog: the tree of option pages on the left, the
// selected page on the right under a title bar, and OK, Cancel and Apply.
//
// All twelve pages are made and loaded when the dialog is made, whether or
// not the tree lists them (the edition leaves some out; the Portable Edition
// page is listed only in portable mode, the Network Edition page only while
// the open data file is on a server). OK and Apply check every page, then
// save every page and, when any kind of options changed, flush the options
// file once and announce the changed kinds once through
// TOptionsNotificationMgr. Cancel closes; what Apply stored stays stored.
class TOptionsForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TOptionsForm(QWidget *AOwner, TOptionsSubType ADefaultSubType);
    ~TOptionsForm() override;

    // Makes the dialog (owned by AOwner, else by the active window), shows it
    // modally on the page and frees it; true when it was closed with OK. A
    // page the tree does not list gives its first node.
    static bool Execute(TOptionsSubType ADefaultSubType, QWidget *AOwner = nullptr);
    // As above, on the page that fits the main window's work page and the
    // record type shown there (SubTypeOfWorkPage).
    static bool Execute(TWorkPageKind AWorkPageKind, int AInfoTypeID, QWidget *AOwner = nullptr);
    // Today -> the Today page, the calendar -> the Calendar page; a record
    // list, the search page or the recycle bin -> the contact page for
    // contacts, the sticky-note page for sticky notes, else General.
    static TOptionsSubType SubTypeOfWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID);

    // Makes and loads the pages (after the form's own texts are translated,
    // so that what the pages load stays as loaded) and builds the tree.
    void AfterConstruction() override;

    // The page of a page kind (every kind has one once the dialog is made).
    TOptionsBaseFrame *OptionsFrame(TOptionsSubType ASubType) const { return FOptionsFrame[ASubType]; }
    // The page that shows.
    TOptionsBaseFrame *ShowingFrame() const { return FShowingFrame; }
    // The tree node of a page kind; nullptr for a page the tree leaves out.
    QTreeWidgetItem *NodeOf(TOptionsSubType ASubType) const;
    // The page kind a tree node stands for.
    static TOptionsSubType SubTypeOfNode(const QTreeWidgetItem *ANode);

    QTreeWidget *tvOptionsSubType = nullptr;
    TKwPanel *pnlOptionsSubTypeTitle = nullptr;
    QWidget *pnlOptionsSubType = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnApply = nullptr;

protected:
    // Makes the page of a page kind inside pnlOptionsSubType (the page
    // factory; tests put pages of their own in).
    virtual TOptionsBaseFrame *CreateOptionsFrame(TOptionsSubType ASubType);
    // Writes the options store to its file (TOptions::Save).
    virtual void FlushOptions();

private:
    void CreateOptionsFrames();
    void BuildTree();
    // Whether the tree lists the page in this edition and mode.
    static bool IsListed(TOptionsSubType ASubType);

    void tvOptionsSubTypeChange(QTreeWidgetItem *ANode, QTreeWidgetItem *APrevious);
    void tvOptionsSubTypeCollapsing(QTreeWidgetItem *ANode);
    void btnOKClick();
    void btnApplyClick();

    // Brings a page to the front: the others are hidden, the title bar and
    // the tree's selection follow it.
    void ShowOptionsFrame(TOptionsBaseFrame *AFrame);
    // Checks every page, then saves every page; flushes and announces the
    // changed kinds. Raises what a page or the store raised (EAbort for a
    // page whose check failed); the kinds saved before a raising page are
    // flushed and announced first.
    void SaveOptions();
    // Flushes and announces the kinds (nothing when they are empty); the
    // announcement goes out also when the flush fails, whose error then
    // passes on.
    void FlushAndAnnounce(TOptionsKinds AKinds);

    TOptionsSubType FDefaultSubType;
    std::array<TOptionsBaseFrame *, ostNetworkEdition + 1> FOptionsFrame{};
    TOptionsBaseFrame *FShowingFrame = nullptr;
    QStackedLayout *FPageStack = nullptr;
    // Set while the tree's selection is moved by the dialog itself.
    bool FMovingSelection = false;
};
