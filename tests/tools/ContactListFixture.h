#pragma once

#include "tests/tools/ProgramWindowsFixture.h"

#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridTableView.h"
#include "records/core/InfoObject.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "ui/controls/KwPanel.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <initializer_list>

// The whole program on the contact list, over a file of a hundred and three
// contacts sorted by name (Aaron Abbot, Alice Archer, Bob Carter, then
// "Name 000" to "Name 099"), and what the list shows of the contact it
// stands on: the contact the page calls focused (what Enter opens, what
// Cut, Copy and Delete act on), the rows it highlights, whether the
// details pane shows a contact and whether the focused row is in view.
class ContactListTest : public ProgramWindowsTest
{
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        Aaron = NewContact(QStringLiteral("Aaron Abbot"));
        Alice = NewContact(QStringLiteral("Alice Archer"));
        Bob = NewContact(QStringLiteral("Bob Carter"));
        for (int i = 0; i < 100; ++i)
            Numbered.append(NewContact(QStringLiteral("Name %1").arg(i, 3, 10, QLatin1Char('0'))));
    }

    // The main window on the contact list, shown as a table.
    TInfoViewBaseForm *ShownContactList()
    {
        ShownMainForm();
        TInfoViewBaseForm *page = Page();
        if (page) {
            page->SetViewType(gvtTable);
            Settle();
        }
        return page;
    }
    TInfoViewBaseForm *Page() const { return qobject_cast<TInfoViewBaseForm *>(FMainForm->GetCurrWorkPage()); }
    TcxCustomGridTableView *View() const
    {
        TInfoViewBaseForm *page = Page();
        return page->GetViewType() == gvtCard ? static_cast<TcxCustomGridTableView *>(page->grdListCardView)
                                               : page->grdListMainView;
    }

    static QString NameOf(int AKey)
    {
        return Scalar(QStringLiteral("SELECT C_FullName FROM T_Contact WHERE C_ID = %1").arg(AKey)).toString();
    }
    int RowOf(int AKey) const
    {
        for (int row = 0; row < View()->RecordCount(); ++row)
            if (View()->RecordKey(row).toInt() == AKey)
                return row;
        return -1;
    }
    int KeyOfRow(int ARow) const { return View()->RecordKey(ARow).toInt(); }
    int FocusedKey() const
    {
        TInfoObject *focused = Page()->FocusedInfoObject();
        return focused ? focused->GetKey() : NullID;
    }

    // "<focused> | highlighted <names> | pane shown or hidden | in or out of
    // view".
    QString Shows() const
    {
        TcxCustomGridTableView *view = View();
        QStringList highlighted;
        for (int row : view->SelectedRecordIndexes())
            highlighted << NameOf(KeyOfRow(row));
        const int focusedRow = view->FocusedRecordIndex();
        QAbstractItemView *site = view->Site();
        const QRect place = focusedRow >= 0 ? site->visualRect(view->SiteIndex(focusedRow, 0)) : QRect();
        // Rows count as in view by their height alone (a table may be
        // scrolled sideways).
        const bool inView = focusedRow >= 0 && place.bottom() > 0 && place.top() < site->viewport()->height();
        const bool pane = Page()->PanesShowContent() && Page()->pnlDetails->isVisible();
        const int focused = FocusedKey();
        return QStringLiteral("%1 | highlighted %2 | pane %3 | %4")
            .arg(focused == NullID ? QStringLiteral("nothing focused") : NameOf(focused),
                 highlighted.join(QStringLiteral(", ")), pane ? QStringLiteral("shown") : QStringLiteral("hidden"),
                 inView ? QStringLiteral("in view") : QStringLiteral("out of view"));
    }
    // What Shows answers when the list, its highlight and the pane agree on
    // the contact.
    static QString ShowsOnly(int AKey)
    {
        return QStringLiteral("%1 | highlighted %1 | pane shown | in view").arg(NameOf(AKey));
    }

    // The contact's cell in the Full Name column of the table, its card in
    // the cards.
    QModelIndex NameIndex(int AKey) const
    {
        TcxCustomGridTableView *view = View();
        const int column = Page()->GetViewType() == gvtCard
                               ? 0
                               : view->IndexOfItem(view->FindItemByName(view->objectName() + QStringLiteral("C_FullName")));
        return view->SiteIndex(RowOf(AKey), column);
    }
    // The editor open in a cell of the list, nullptr when none is.
    QWidget *CellEditor() const
    {
        for (QWidget *child : View()->Site()->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                return child;
        return nullptr;
    }
    // A click on the contact's row (scrolled into view first).
    void ClickRow(int AKey, Qt::KeyboardModifiers AModifiers = {})
    {
        const int row = RowOf(AKey);
        ASSERT_GE(row, 0) << NameOf(AKey).toStdString() << " is not listed";
        QAbstractItemView *site = View()->Site();
        const QModelIndex index = View()->SiteIndex(row, 0);
        site->scrollTo(index);
        QTest::mouseClick(site->viewport(), Qt::LeftButton, AModifiers, site->visualRect(index).center());
        Settle();
    }
    void PressOnList(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = {})
    {
        QAbstractItemView *site = View()->Site();
        site->setFocus();
        QTest::keyClick(site, AKey, AModifiers);
        Settle();
    }
    void Command(const char *AName)
    {
        FMainForm->alMain->ActionByName(QString::fromLatin1(AName))->trigger();
        Settle();
    }
    // Types on in the toolbar's Locate or Filter box.
    void TypeInBox(const QString &AText)
    {
        QComboBox *box = FMainForm->cbiLocateOrFilterText;
        box->setFocus();
        QTest::keyClicks(box->lineEdit(), AText);
        Settle();
    }
    // A step a person takes, and the contact the list, its highlight and the
    // details pane agree on after it (NullID: the contact the list then
    // stands on, wherever that is).
    struct TStep
    {
        const char *Name;
        std::function<void()> Run;
        int Shown;
    };
    void RunSteps(std::initializer_list<TStep> ASteps)
    {
        for (const TStep &step : ASteps) {
            SCOPED_TRACE(step.Name);
            step.Run();
            const int shown = step.Shown == NullID ? FocusedKey() : step.Shown;
            EXPECT_EQ(Shows().toStdString(), ShowsOnly(shown).toStdString());
        }
    }
    // The contacts open in editors, by name.
    static QStringList OpenInEditors()
    {
        QStringList names;
        for (TEditInfoBaseForm *editor : TEditInfoFormRegistry::Sole()->Forms())
            names << NameOf(editor->InfoID());
        return names;
    }

    int Aaron = NullID;
    int Alice = NullID;
    int Bob = NullID;
    QList<int> Numbered;
};
