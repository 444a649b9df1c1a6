// In-place edits of a card view: a click on a row's value of the one
// selected card edits that row, F2 and a typed key the card's first row that
// can be edited, each with the editor a table cell of the field takes, laid
// over the row's value; a click on the caption row, on a row's caption or
// on a read-only row edits nothing. Enter stores the value in the record
// and tells it was submitted, Escape gives it up, Tab goes on to the card's
// next row that can be edited.
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "tests/support/EventWait.h"

#include <QtCore/QDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace GridCardEditTest {

constexpr const char *kViewName = "grdListCardView";

// Three contacts as cards: the name as caption, then a read-only city, the
// company and the gender (chosen from a list); the importance, the view's
// first column, is not shown (as on the contact cards).
struct TCardEditList
{
    std::unique_ptr<TDataSet> Data = std::make_unique<TDataSet>();
    TDataSource Source{Data.get()};
    TcxGrid Grid;
    TcxGridCardView *View = new TcxGridCardView(&Grid, QLatin1String(kViewName));

    TCardEditList()
    {
        Data->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
        Data->FieldDefs().Add(QStringLiteral("C_Priority"), TFieldType::ftInteger);
        Data->FieldDefs().Add(QStringLiteral("C_Name"), TFieldType::ftString, 40);
        Data->FieldDefs().Add(QStringLiteral("C_City"), TFieldType::ftString, 40);
        Data->FieldDefs().Add(QStringLiteral("C_Company"), TFieldType::ftString, 40);
        Data->FieldDefs().Add(QStringLiteral("C_Gender"), TFieldType::ftInteger);
        Data->Open();
        Data->BeginLoad();
        Data->LoadRow({1, 2, QStringLiteral("Miller"), QStringLiteral("Bern"), QStringLiteral("Globex"), 1});
        Data->LoadRow({2, 4, QStringLiteral("Adams"), QStringLiteral("Zurich"), QStringLiteral("Initech"), 2});
        Data->LoadRow({3, 0, QStringLiteral("Baker"), QStringLiteral("Basel"), QString(), 1});
        Data->EndLoad();
        Data->First();
        Grid.CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(View);
        View->SetKeyFieldNames(QStringLiteral("C_ID"));
        View->SetMultiSelect(true);
        for (const char *field : {"C_Priority", "C_Name", "C_City", "C_Company", "C_Gender"}) {
            TcxGridCardViewRow *row = View->CreateRow(QLatin1String(kViewName) + QLatin1String(field));
            row->SetFieldName(QLatin1String(field));
            row->SetCaption(QLatin1String(field).mid(2));
        }
        Row("C_Priority")->SetVisible(false);
        Row("C_Name")->SetKind(TcxCardViewRowKind::rkCaption);
        Row("C_City")->Options()->SetEditing(false);
        auto gender = std::make_unique<TcxImageComboBoxProperties>();
        gender->SetItems({{QStringLiteral("Female"), 1, -1}, {QStringLiteral("Male"), 2, -1}});
        Row("C_Gender")->SetProperties(std::move(gender));
        View->SetDataSource(&Source);
        Grid.resize(660, 300);
        Grid.show();
        Grid.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Grid));
        ProcessEventsUntilIdle();
    }
    ~TCardEditList() { View->SetDataSource(nullptr); }

    QAbstractItemView *Site() const { return View->Site(); }
    TcxGridCardViewRow *Row(const char *AField) const
    {
        return static_cast<TcxGridCardViewRow *>(View->FindItemByName(QLatin1String(kViewName) + QLatin1String(AField)));
    }
    QModelIndex Index(int ARecord, const char *AField) const
    {
        return View->SiteIndex(ARecord, View->Model()->ColumnOf(Row(AField)));
    }
    QRect CardRect(int ARecord) const { return Site()->visualRect(View->SiteIndex(ARecord, 0)); }
    // The first line of a row on the card: where its caption starts and its
    // value stands, as the card paints them.
    QRect LineRect(int ARecord, const char *AField) const
    {
        const QRect card = CardRect(ARecord);
        for (const TcxCardRowPlace &place : View->RowPlaces())
            if (place.Row == Row(AField))
                return QRect(card.left() + 1, card.top() + 3 + place.Top, card.width() - 2, View->LineHeight());
        return QRect();
    }
    QPoint ValuePoint(int ARecord, const char *AField) const
    {
        const QRect line = LineRect(ARecord, AField);
        return QPoint(line.left() + View->LabelWidth() + 12, line.center().y());
    }
    QPoint CaptionPoint(int ARecord, const char *AField) const
    {
        const QRect line = LineRect(ARecord, AField);
        return QPoint(line.left() + 6, line.center().y());
    }
    void Click(const QPoint &APos) const { QTest::mouseClick(Site()->viewport(), Qt::LeftButton, {}, APos); }
    // The card of ARecord focused and alone selected, the list with the focus.
    void SelectOnly(int ARecord) const
    {
        View->SetFocusedRecordIndex(ARecord);
        View->ClearSelection();
        View->SelectRecord(ARecord);
        Site()->setFocus();
        ProcessEventsUntilIdle();
    }
    // The editor open on the cards, nullptr when none is.
    QWidget *Editor() const
    {
        for (QWidget *child : Site()->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                return child;
        return nullptr;
    }
    // The editor a click's edit opens once the time of a double click has
    // passed; nullptr when none opens by then.
    QWidget *EditorOpened() const
    {
        QTest::qWaitFor([this] { return Editor() != nullptr; }, QApplication::doubleClickInterval() + 1000);
        return Editor();
    }
    // The field of ARecord whose editor AEditor is, empty when none.
    QString EditedField(int ARecord, QWidget *AEditor) const
    {
        for (const char *field : {"C_Priority", "C_Name", "C_City", "C_Company", "C_Gender"})
            if (Site()->indexWidget(Index(ARecord, field)) == AEditor)
                return QLatin1String(field);
        return QString();
    }
    bool EditorGone() const
    {
        return QTest::qWaitFor([this] { return Editor() == nullptr; }, 10000);
    }
};

struct TStart
{
    const char *Name;
    std::function<void(const TCardEditList &)> Run;
    const char *Edited;  // the field edited, nullptr for none
};

} // namespace GridCardEditTest

using namespace GridCardEditTest;

TEST(GridCardEditTest, AClickOnARowsValueOrF2EditsThatRowOverItsValue)
{
    TCardEditList list;
    const int card = 1;
    const TStart starts[] = {
        {"a click on the company's value", [](const TCardEditList &AList) { AList.Click(AList.ValuePoint(card, "C_Company")); },
         "C_Company"},
        {"a click on the gender's value", [](const TCardEditList &AList) { AList.Click(AList.ValuePoint(card, "C_Gender")); },
         "C_Gender"},
        {"a click on the caption row", [](const TCardEditList &AList) { AList.Click(AList.ValuePoint(card, "C_Name")); },
         nullptr},
        {"a click on the company's caption",
         [](const TCardEditList &AList) { AList.Click(AList.CaptionPoint(card, "C_Company")); }, nullptr},
        {"a click on the read-only city's value",
         [](const TCardEditList &AList) { AList.Click(AList.ValuePoint(card, "C_City")); }, nullptr},
        {"F2: the first row that can be edited",
         [](const TCardEditList &AList) { QTest::keyClick(AList.Site(), Qt::Key_F2); }, "C_Company"},
    };
    for (const TStart &start : starts) {
        SCOPED_TRACE(start.Name);
        list.SelectOnly(card);
        start.Run(list);
        QWidget *editor = list.EditorOpened();
        if (!start.Edited) {
            EXPECT_EQ(editor, nullptr);
            if (editor)
                QTest::keyClick(editor, Qt::Key_Escape);
            EXPECT_TRUE(list.EditorGone());
            continue;
        }
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(list.EditedField(card, editor).toStdString(), start.Edited);
        // The editor the table's cell of the field takes.
        if (QLatin1String(start.Edited) == QLatin1String("C_Gender"))
            EXPECT_NE(qobject_cast<QComboBox *>(editor), nullptr) << editor->metaObject()->className();
        else
            EXPECT_NE(qobject_cast<QLineEdit *>(editor), nullptr) << editor->metaObject()->className();
        // Over the row's value: right of the captions, on the row's line,
        // inside the card.
        const QRect line = list.LineRect(card, start.Edited);
        const QRect place = editor->geometry();
        EXPECT_EQ(place.top(), line.top());
        EXPECT_EQ(place.height(), line.height());
        EXPECT_GE(place.left(), line.left() + list.View->LabelWidth() - 1);
        EXPECT_LE(place.right(), line.right());
        EXPECT_TRUE(list.CardRect(card).contains(place));
        if (qEnvironmentVariableIsSet("QAB_SAVE_SHOTS"))
            list.Grid.grab().save(QDir::temp().filePath(QStringLiteral("grid-card-edit-%1.png").arg(start.Edited)));
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_TRUE(list.EditorGone());
    }
    EXPECT_EQ(list.Data->State(), TDataSetState::dsBrowse);
}

// The view's or the rows' read-only settings keep the cards read-only: a
// click on a value and F2 edit nothing.
TEST(GridCardEditTest, AReadOnlyCardViewEditsNothing)
{
    TCardEditList list;
    const int card = 0;
    struct TReadOnly
    {
        const char *Name;
        std::function<void(bool)> Set;
    };
    const TReadOnly settings[] = {
        {"the view's editing off", [&](bool AOn) { list.View->SetEditing(!AOn); }},
        {"every row's editing off",
         [&](bool AOn) {
             for (const char *field : {"C_Company", "C_Gender"})
                 list.Row(field)->Options()->SetEditing(!AOn);
         }},
        {"every row's properties read-only",
         [&](bool AOn) {
             list.Row("C_Gender")->Properties()->SetReadOnly(AOn);
             auto company = std::make_unique<TcxEditProperties>();
             company->SetReadOnly(AOn);
             list.Row("C_Company")->SetProperties(std::move(company));
         }},
    };
    for (const TReadOnly &setting : settings) {
        SCOPED_TRACE(setting.Name);
        setting.Set(true);
        list.SelectOnly(card);
        list.Click(list.ValuePoint(card, "C_Company"));
        EXPECT_EQ(list.EditorOpened(), nullptr);
        QTest::keyClick(list.Site(), Qt::Key_F2);
        EXPECT_EQ(list.Editor(), nullptr);
        setting.Set(false);
    }
}

// Enter stores the value in the record and tells it was submitted (its
// owner posts it); Escape gives the edit up (the box, however long its
// text, stays inside the card); Tab and Shift+Tab go from row
// to row of the card, and past the last end the edit, the value taken.
TEST(GridCardEditTest, EnterSubmitsEscapeGivesUpTabGoesOnToTheNextRow)
{
    TCardEditList list;
    const int card = 1;
    QSignalSpy submitted(list.View, &TcxCustomGridTableView::EditSubmitted);
    const auto company = [&] { return list.Data->FieldByName(u"C_Company")->AsString().toStdString(); };
    const auto openCompany = [&]() -> QLineEdit * {
        list.SelectOnly(card);
        list.Click(list.ValuePoint(card, "C_Company"));
        auto *box = qobject_cast<QLineEdit *>(list.EditorOpened());
        if (box) {
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("Umbrella"));
        }
        return box;
    };

    QLineEdit *box = openCompany();
    ASSERT_NE(box, nullptr);
    // A text longer than the value's room keeps the box inside the card.
    QTest::keyClicks(box, QStringLiteral(" and Sons, Makers of Umbrellas and Parasols"));
    ProcessEventsUntilIdle();
    EXPECT_TRUE(list.CardRect(card).contains(box->geometry()));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(list.EditorGone());
    EXPECT_EQ(company(), "Initech");
    EXPECT_EQ(submitted.count(), 0);

    box = openCompany();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(list.EditorGone());
    EXPECT_EQ(company(), "Umbrella");
    EXPECT_EQ(submitted.count(), 1);
    EXPECT_EQ(list.View->FocusedRecordIndex(), card);
    EXPECT_TRUE(list.Site()->hasFocus());
    list.Data->Post();

    // Tab: the company, then the gender; past it the edit ends.
    QTest::keyClick(list.Site(), Qt::Key_F2);
    QWidget *editor = list.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(list.EditedField(card, editor).toStdString(), "C_Company");
    QTest::keyClick(editor, Qt::Key_Tab);
    editor = list.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(list.EditedField(card, editor).toStdString(), "C_Gender");
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    editor = list.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(list.EditedField(card, editor).toStdString(), "C_Company");
    QTest::keyClick(editor, Qt::Key_Tab);
    editor = list.Editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(list.EditorGone());
    EXPECT_EQ(list.View->FocusedRecordIndex(), card);
    EXPECT_EQ(submitted.count(), 1);
    EXPECT_EQ(company(), "Umbrella");
}
