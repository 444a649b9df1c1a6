/*
 * Checks the fillers that load event and task labels from the current connection into an
 * IColorItemList. TColorItems keeps the items in memory and tracks BeginUpdate and EndUpdate
 * nesting. It counts changes made while no update is open, so a test can require that a filler
 * makes all its edits inside one update. The tests first check the built-in labels of a new file.
 * They then edit T_EventLabel rows with SQL to check order, names and removed labels, and restore
 * those rows at the end.
 */
#include "calendar/eventtask/EventTaskUtils.h"

#include "calendar/eventtask/ColorItemList.h"
#include "calendar/labels/DefaultLabels.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "tests/calendar/eventtask/EventTaskFile.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {

// The items of a colour pick list as the window would show them.
class TColorItems : public IColorItemList
{
public:
    // One shown row: its text, its colour and its value, which is the label ID.
    struct TItem
    {
        QString Description;
        TColor Color;
        Variant Value;
    };
    QList<TItem> Items;
    // Starts at 8, so a test can tell whether a filler set the row count.
    int DropDownRows = 8;
    // Current nesting of open updates; it must be back at 0 after each filler.
    int UpdateDepth = 0;
    int Updates = 0;
    // Changes made while no update was open.
    int UnlockedChanges = 0;

    void BeginUpdate() override
    {
        ++UpdateDepth;
        ++Updates;
    }
    void EndUpdate() override { --UpdateDepth; }
    // Records a change before clearing, even when the list is already empty.
    void ClearItems() override
    {
        Changed();
        Items.clear();
    }
    // Returns the new item's index, which is always the last one.
    int AddColorItem(const QString &ADescription, TColor AColor, const Variant &AValue) override
    {
        Changed();
        Items.append(TItem{ADescription, AColor, AValue});
        return static_cast<int>(Items.size()) - 1;
    }
    int ItemCount() const override { return static_cast<int>(Items.size()); }
    // Uses at, so AIndex must be in range.
    Variant ItemValue(int AIndex) const override { return Items.at(AIndex).Value; }
    void SetItemDescription(int AIndex, const QString &ADescription) override
    {
        Changed();
        Items[AIndex].Description = ADescription;
    }
    void SetDropDownRows(int ARows) override { DropDownRows = ARows; }

    QStringList Descriptions() const
    {
        QStringList texts;
        for (const TItem &item : Items)
            texts.append(item.Description);
        return texts;
    }
    QList<int> IDs() const
    {
        QList<int> ids;
        for (const TItem &item : Items)
            ids.append(item.Value.toInt());
        return ids;
    }

private:
    // Only changes outside an update count, so a filler that wraps its work in BeginUpdate and
    // EndUpdate adds nothing to UnlockedChanges.
    void Changed()
    {
        if (UpdateDepth == 0)
            ++UnlockedChanges;
    }
};

class LabelFillersTest : public EventTaskFileTest
{
protected:
    // Each statement is committed in its own transaction before any filler reads the labels.
    static void Exec(const QString &ASQL)
    {
        TkwConnectionBase *conn = GetCurrConnection();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }
};

TEST_F(LabelFillersTest, BuiltInLabelsOfANewFile)
{
    TColorItems events;
    // Added outside an update, so UnlockedChanges is 1 before the fill starts.
    events.AddColorItem(QStringLiteral("stale"), 0, 77);
    TEventTaskUtils::FillEventLabelList(events);
    EXPECT_EQ(events.Descriptions(),
              (QStringList{"None", "Important", "Business", "Personal", "Vacation", "Must Attend", "Travel Required",
                           "Needs Preparation", "Birthday", "Anniversary", "Phone Call", "Holiday"}));
    EXPECT_EQ(events.IDs(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // On a new file the IDs run 1 to 12 in order, so label ID n is at index n - 1.
    for (const TDefaultLabelInfo &label : DefaultEventLabels())
        EXPECT_EQ(events.Items.at(label.ID - 1).Color, label.Color) << label.ID;
    EXPECT_EQ(events.Items.first().Color, TColors::clDefault);
    // The filler sets the drop-down rows to the number of labels it added.
    EXPECT_EQ(events.DropDownRows, 12);
    EXPECT_EQ(events.UnlockedChanges, 1);  // only the stale item added above
    EXPECT_EQ(events.UpdateDepth, 0);

    TColorItems tasks;
    TEventTaskUtils::FillTaskLabelList(tasks);
    // Task labels are "None" followed by "Custom 1" to "Custom 11", so Custom n has ID n + 1.
    ASSERT_EQ(tasks.ItemCount(), 12);
    EXPECT_EQ(tasks.Items.at(0).Description, S("None"));
    EXPECT_EQ(tasks.Items.at(1).Description, S("Custom 1"));
    EXPECT_EQ(tasks.Items.at(11).Description, S("Custom 11"));
    EXPECT_EQ(tasks.IDs().last(), 12);
    EXPECT_EQ(tasks.DropDownRows, 12);
}

TEST_F(LabelFillersTest, OrderNamesAndRemovedLabelsAsTheUserLeftThem)
{
    // The user moved "Business" to the end, named label 2, removed label 5
    // and made a label of the reserved row 13 before "Important".
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Order = 100 WHERE C_ID = 3"));
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Name = 'Clients' WHERE C_ID = 2"));
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_DeletedFlag = 1 WHERE C_ID = 5"));
    // Row 13 is brought back into use with order 1, a name and colour 255.
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_DeletedFlag = 0, C_Order = 1, C_Name = 'Garden', "
                        "C_Color = 255 WHERE C_ID = 13"));

    TColorItems events;
    TEventTaskUtils::FillEventLabelList(events);
    const QList<int> ids = events.IDs();
    // 12 built-in labels minus the removed label 5, plus row 13, still gives 12.
    ASSERT_EQ(ids.size(), 12);
    EXPECT_EQ(ids.indexOf(5), -1);
    // Order 100 puts "Business" (ID 3) after every other label.
    EXPECT_EQ(ids.last(), 3);
    // Rows 1 and 13 share order 1: both come before label 2.
    EXPECT_LT(ids.indexOf(13), ids.indexOf(2));
    EXPECT_LT(ids.indexOf(1), ids.indexOf(2));
    EXPECT_EQ(events.Items.at(ids.indexOf(13)).Description, S("Garden"));
    EXPECT_EQ(events.Items.at(ids.indexOf(13)).Color, 255);
    EXPECT_EQ(events.Items.at(ids.indexOf(2)).Description, S("Clients"));

    // A list filled earlier is renamed in place: its own items, its own
    // order, nothing added or taken away; the removed label and values that
    // are no label keep their texts.
    TColorItems shown;
    // The rows are a renamed label, a removed label, a number that is no label, a string value and
    // label 1.
    for (const auto &[text, value] : {std::pair{"old 2", Variant(2)}, std::pair{"old 5", Variant(5)},
                                      std::pair{"old 60", Variant(60)}, std::pair{"old x", Variant(QStringLiteral("x"))},
                                      std::pair{"old 1", Variant(1)}})
        shown.AddColorItem(S(text), 0, value);
    // Clears the count from the setup adds, so only changes made by the update are counted.
    shown.UnlockedChanges = 0;
    TEventTaskUtils::UpdateEventLabelList(shown);
    EXPECT_EQ(shown.Descriptions(), (QStringList{"Clients", "old 5", "old 60", "old x", "None"}));
    EXPECT_EQ(shown.UnlockedChanges, 0);
    // Updating renames items but leaves the drop-down row count as it was.
    EXPECT_EQ(shown.DropDownRows, 8);

    TColorItems tasks;
    tasks.AddColorItem(S("old"), 0, 2);
    // Task label 2 is the first custom label, so its text becomes "Custom 1".
    TEventTaskUtils::UpdateTaskLabelList(tasks);
    EXPECT_EQ(tasks.Descriptions(), QStringList{"Custom 1"});

    // The suite's other tests see the labels of a new file.
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Order = 3 WHERE C_ID = 3"));
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_Name = NULL WHERE C_ID = 2"));
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_DeletedFlag = 0 WHERE C_ID = 5"));
    // Row 13 goes back to removed at order 13, which keeps BuiltInLabelsOfANewFile at 12 labels.
    Exec(QStringLiteral("UPDATE T_EventLabel SET C_DeletedFlag = 1, C_Order = 13, C_Name = NULL, "
                        "C_Color = 536870912 WHERE C_ID = 13"));
}

} // namespace
