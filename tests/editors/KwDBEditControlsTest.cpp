#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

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

} // namespace KwDBEditControlsTest
