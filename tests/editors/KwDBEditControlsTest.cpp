#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "editors/KwDBMemo.h"
#include "ui/combos/KwDBPopupEdit.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace KwDBEditControlsTest {

QStringList Split(const char *AItems)
{
    return QString::fromLatin1(AItems).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The list a combo box ends with, and the text or item it shows, whether its
// items were changed in place or filled anew.
TEST(KwDBComboBoxItems, ReplacingTheListKeepsTheTextOrTheChosenRow)
{
    struct TCase
    {
        const char *Before;
        const char *After;
    };
    const TCase cases[] = {
        {"", "c"},                     // empty list filled
        {"a,b,c", "a,b,c"},            // unchanged
        {"a,b,c", "n,a,b,c"},          // a new text at the top
        {"a,b,c,d", "c,a,b,d"},        // a text moved to the top
        {"a,b,c,d", "n,a,b,c"},        // new at the top, the oldest dropped
        {"a,b,c,d", "d,a,b,c"},        // the last moved to the top
        {"a,b,c", "a,c"},              // one taken out
        {"a,b,c", "a,b"},              // the end taken out
        {"a,b,c", "x,y,z,w,v,u"},      // all different
        {"a,b,c,d,e,f", "f,e,d,c,b,a"}, // reversed
        {"a,b,c", ""},                 // emptied
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Before) + " -> " + c.After);
        TkwDBComboBox editable;
        editable.SetItems(Split(c.Before));
        editable.setEditText(QStringLiteral("typed text"));
        editable.SetItems(Split(c.After));
        EXPECT_EQ(editable.Items(), Split(c.After));
        EXPECT_EQ(editable.currentText(), QStringLiteral("typed text"));

        TkwDBComboBox fixed(nullptr, false);
        fixed.SetItems(Split(c.Before));
        fixed.setCurrentIndex(fixed.count() > 1 ? 1 : fixed.count() - 1);
        const int row = fixed.currentIndex();
        fixed.SetItems(Split(c.After));
        EXPECT_EQ(fixed.Items(), Split(c.After));
        // The same row stays chosen while the list is long enough.
        EXPECT_EQ(fixed.currentIndex(), row < fixed.count() ? row : -1);
    }
}

// A recently used text put at the top of an editable box is no change of its
// current item: nothing is told and nothing repainted.
TEST(KwDBComboBoxItems, TextPutAtTheTopLeavesTheCurrentItemAlone)
{
    TkwDBComboBox combo;
    combo.SetItems(Split("a,b,c,d"));
    combo.setEditText(QStringLiteral("c"));
    int changes = 0;
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&changes] { ++changes; });
    combo.SetItems(Split("c,a,b,d"));
    combo.SetItems(Split("n,c,a,b"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(combo.Items(), Split("n,c,a,b"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("c"));
}

// A data set of one row with a text field.
class KwDBEditControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Data.FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger);
        Data.FieldDefs().Add(QStringLiteral("C_Company"), TFieldType::ftString, 100);
        Data.Open();
        Data.Append();
        Data.FieldByName(u"C_ID")->SetAsInteger(1);
        Data.FieldByName(u"C_Company")->SetAsString(QStringLiteral("Nordic Tools"));
        Data.Post();
        Source.SetDataSet(&Data);
    }

    // Saves the row as the record editor does: controls held back around
    // the post, then told the whole data set changed.
    void SaveWith(const QString &ACompany)
    {
        Data.DisableControls();
        Data.Edit();
        Data.FieldByName(u"C_ID")->SetAsInteger(Data.FieldByName(u"C_ID")->AsInteger() + 1);
        if (!ACompany.isNull())
            Data.FieldByName(u"C_Company")->SetAsString(ACompany);
        Data.Post();
        Data.EnableControls();
    }

    TDataSet Data;
    TDataSource Source;
};

// A save that leaves the field as shown keeps the caret; a changed field, or
// an edit with something to undo, is read again.
TEST_F(KwDBEditControls, EditIsReadAgainOnlyWhenItsTextOrUndoDiffers)
{
    TkwDBEdit edit;
    edit.SetDataField(QStringLiteral("C_Company"));
    edit.SetDataSource(&Source);
    ASSERT_EQ(edit.text(), QStringLiteral("Nordic Tools"));
    edit.setCursorPosition(3);

    SaveWith(QString());
    EXPECT_EQ(edit.text(), QStringLiteral("Nordic Tools"));
    EXPECT_EQ(edit.cursorPosition(), 3);

    SaveWith(QStringLiteral("Nordic Tools AS"));
    EXPECT_EQ(edit.text(), QStringLiteral("Nordic Tools AS"));
    EXPECT_FALSE(edit.isModified());

    // Typed and written: the load after the save starts undo afresh.
    edit.setFocus();
    edit.end(false);
    edit.insert(QStringLiteral("!"));
    ASSERT_TRUE(edit.isUndoAvailable());
    edit.GetDataLink()->UpdateRecord();
    EXPECT_EQ(Data.FieldByName(u"C_Company")->AsString(), QStringLiteral("Nordic Tools AS!"));
    Data.DisableControls();
    Data.Post();
    Data.EnableControls();
    EXPECT_EQ(edit.text(), QStringLiteral("Nordic Tools AS!"));
    EXPECT_FALSE(edit.isUndoAvailable());
}

TEST_F(KwDBEditControls, ComboTextIsReadAgainOnlyWhenItDiffers)
{
    TkwDBComboBox combo;
    combo.SetItems(Split("Acme,Nordic Tools"));
    combo.SetDataField(QStringLiteral("C_Company"));
    combo.SetDataSource(&Source);
    ASSERT_EQ(combo.currentText(), QStringLiteral("Nordic Tools"));
    combo.lineEdit()->setCursorPosition(2);

    SaveWith(QString());
    EXPECT_EQ(combo.currentText(), QStringLiteral("Nordic Tools"));
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), 2);

    SaveWith(QStringLiteral("Acme"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Acme"));
    // Reading the field is no change of the user's.
    combo.UpdateRecord();
    EXPECT_EQ(Data.State(), TDataSetState::dsBrowse);
}

// Text typed into a control and not written yet stays through a change of
// its row's values (its field written, as a save of the row made elsewhere
// is taken in) and is then written as typed; a cancelled edit, another row
// or a new one replaces it.
TEST_F(KwDBEditControls, TypedTextStaysThroughAChangeOfItsRowAlone)
{
    enum TControl
    {
        ctLine,
        ctCombo,
        ctMemo,
        ctPopup
    };
    enum TChange
    {
        chFieldWritten,
        chEditCancelled,
        chAnotherRow,
        chRowInserted
    };
    const struct
    {
        const char *Name;
        TControl Control;
        TChange Change;
        const char *Shown;    // after the change
        const char *Field;    // after the control wrote what it holds
    } cases[] = {
        {"line, field written", ctLine, chFieldWritten, "Typed", "Typed"},
        {"line, edit cancelled", ctLine, chEditCancelled, "Nordic Tools", "Nordic Tools"},
        {"line, another row", ctLine, chAnotherRow, "Second Row", "Second Row"},
        {"line, a row inserted", ctLine, chRowInserted, "", ""},
        {"combo, field written", ctCombo, chFieldWritten, "Typed", "Typed"},
        {"combo, edit cancelled", ctCombo, chEditCancelled, "Nordic Tools", "Nordic Tools"},
        {"combo, another row", ctCombo, chAnotherRow, "Second Row", "Second Row"},
        {"combo, a row inserted", ctCombo, chRowInserted, "", ""},
        {"memo, field written", ctMemo, chFieldWritten, "Typed", "Typed"},
        {"memo, edit cancelled", ctMemo, chEditCancelled, "Nordic Tools", "Nordic Tools"},
        {"memo, another row", ctMemo, chAnotherRow, "Second Row", "Second Row"},
        {"memo, a row inserted", ctMemo, chRowInserted, "", ""},
        {"popup edit, field written", ctPopup, chFieldWritten, "Typed", "Typed"},
        {"popup edit, edit cancelled", ctPopup, chEditCancelled, "Nordic Tools", "Nordic Tools"},
        {"popup edit, another row", ctPopup, chAnotherRow, "Second Row", "Second Row"},
    };
    Data.Append();
    Data.FieldByName(u"C_ID")->SetAsInteger(2);
    Data.FieldByName(u"C_Company")->SetAsString(QStringLiteral("Second Row"));
    Data.Post();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Data.First();
        TkwDBEdit line;
        TkwDBComboBox combo;
        TkwDBMemo memo;
        TkwDBPopupEdit popup;
        const QList<QWidget *> controls{&line, combo.lineEdit(), &memo, popup.Editor()};
        const QList<IkwEditDataLink *> links{line.GetDataLink(), combo.GetDataLink(), memo.GetDataLink(),
                                             popup.GetDataLink()};
        QWidget *control = controls[c.Control];
        IkwEditDataLink *link = links[c.Control];
        const auto shown = [&] {
            const QStringList texts{line.text(), combo.currentText(), memo.toPlainText(), popup.Text()};
            return texts[c.Control];
        };
        line.SetDataField(QStringLiteral("C_Company"));
        combo.SetDataField(QStringLiteral("C_Company"));
        memo.SetDataField(QStringLiteral("C_Company"));
        popup.SetDataField(QStringLiteral("C_Company"));
        line.SetDataSource(&Source);
        combo.SetDataSource(&Source);
        memo.SetDataSource(&Source);
        popup.SetDataSource(&Source);
        ASSERT_EQ(shown(), QStringLiteral("Nordic Tools"));
        if (c.Change == chFieldWritten || c.Change == chEditCancelled)
            Data.Edit();
        QMetaObject::invokeMethod(control, "selectAll");
        QTest::keyClicks(control, QStringLiteral("Typed"));
        EXPECT_TRUE(link->TextChanged());

        switch (c.Change) {
        case chFieldWritten:
            Data.FieldByName(u"C_Company")->SetAsString(QStringLiteral("Saved Elsewhere"));
            break;
        case chEditCancelled:
            Data.Cancel();
            break;
        case chAnotherRow:
            Data.Next();
            break;
        case chRowInserted:
            Data.Append();
            break;
        }
        EXPECT_EQ(shown().toStdString(), c.Shown);
        if (Data.State() == TDataSetState::dsBrowse)
            Data.Edit();
        link->UpdateRecord();
        EXPECT_EQ(Data.FieldByName(u"C_Company")->AsString().toStdString(), c.Field);
        Data.Cancel();
    }
}

} // namespace KwDBEditControlsTest
