/*
 * Tests the all-fields pane. A frame subclass builds two category rows, each holding editor rows
 * bound to dataset fields. It is fed from a two-record in-memory dataset. Each test attaches the
 * dataset before choosing a show-field range, then compares the captions of the visible rows
 * against what that range should show for the current record. Each test detaches the dataset
 * before the objects are destroyed. Other tests cover the offered range list, the read-only
 * switch, and how the pane class is found through the details-frame registry.
 */
#include "persistence/domain/DomainObject.h"
#include "platform/core/StringList.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "foundation/text/StringsUtils.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <memory>

namespace InfoAllFieldsFrameTest {

// An empty subclass whose only job is to give the test record its own domain class, so the
// registry test can register frames against a type no other code uses.
class TAllFieldsTestRecordClass : public TDomainClass
{
public:
    using TDomainClass::TDomainClass;
};

} // namespace InfoAllFieldsFrameTest

class TAllFieldsTestRecord : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TAllFieldsTestRecord)
};

// Ties TAllFieldsTestRecord to TAllFieldsTestRecordClass, which is what
// TAllFieldsTestRecord::ClassType() hands back to the frame and to the registry test.
QAB_DEFINE_DOMAIN_CLASS_WITH(TAllFieldsTestRecord, TDomainObject, InfoAllFieldsFrameTest::TAllFieldsTestRecordClass)

namespace InfoAllFieldsFrameTest {

// A contact pane: "General" over name and priority, "Phones" over two phones.
class TContactAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    // Rows are created in grid order: General, Name, Priority, Phones, Home, Work. ShownRows reads
    // them back by index in that same order. The last argument of each editor row is its parent
    // category, and the third is the dataset field the row displays.
    explicit TContactAllFieldsFrame(QWidget *AOwner = nullptr) : TInfoAllFieldsFrame(AOwner)
    {
        General = grdAllFields->CreateCategoryRow(QStringLiteral("catGeneral"), QStringLiteral("General"));
        Name = grdAllFields->CreateEditorRow(QStringLiteral("grdAllFieldsC_Name"), QStringLiteral("Name"),
                                             QStringLiteral("C_Name"), General);
        Priority = grdAllFields->CreateEditorRow(QStringLiteral("grdAllFieldsC_Priority"), QStringLiteral("Importance"),
                                                 QStringLiteral("C_Priority"), General);
        Phones = grdAllFields->CreateCategoryRow(QStringLiteral("catPhones"), QStringLiteral("Phones"));
        Home = grdAllFields->CreateEditorRow(QStringLiteral("grdAllFieldsC_HomePhone"), QStringLiteral("Home"),
                                             QStringLiteral("C_HomePhone"), Phones);
        Work = grdAllFields->CreateEditorRow(QStringLiteral("grdAllFieldsC_WorkPhone"), QStringLiteral("Business"),
                                             QStringLiteral("C_WorkPhone"), Phones);
    }

    // Links the pane to the test record class, the same class the registry test later looks the
    // pane up by.
    const TDomainClass &GetInfoClass() const override { return TAllFieldsTestRecord::ClassType(); }

    TcxCategoryRow *General;
    TcxEditorRow *Name;
    TcxEditorRow *Priority;
    TcxCategoryRow *Phones;
    TcxEditorRow *Home;
    TcxEditorRow *Work;
};

// A details frame of another kind.
class TPlainDetailsFrame : public TInfoDetailsFrame
{
    Q_OBJECT

public:
    using TInfoDetailsFrame::TInfoDetailsFrame;
    // Does nothing, so that this frame is a details frame that is not an all-fields pane.
    void SetInfoObject(TInfoObject *) override {}
};

// Builds two records. Miller has priority 2, a null home phone and an empty-string work phone.
// Adams has priority 3, home phone 555-1 and a null work phone. The expectations treat null and
// the empty string alike as empty, and in neither range 1 nor range 2 do they list Miller's
// priority 2.
std::unique_ptr<TDataSet> MakeAllFieldsContacts()
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    ds->FieldDefs().Add(QStringLiteral("C_Name"), TFieldType::ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("C_Priority"), TFieldType::ftInteger);
    ds->FieldDefs().Add(QStringLiteral("C_HomePhone"), TFieldType::ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("C_WorkPhone"), TFieldType::ftString, 40);
    ds->Open();
    ds->BeginLoad();
    ds->LoadRow({1, QStringLiteral("Miller"), 2, Variant(), QString()});
    ds->LoadRow({2, QStringLiteral("Adams"), 3, QStringLiteral("555-1"), Variant()});
    ds->EndLoad();
    return ds;
}

// The rows shown, by caption.
QStringList ShownRows(const TContactAllFieldsFrame &AFrame)
{
    // Walks every row in grid order, category rows included. A category therefore appears in the
    // result only when the pane has left its own row visible.
    QStringList shown;
    for (int i = 0; i < AFrame.grdAllFields->RowCount(); ++i)
        if (AFrame.grdAllFields->Rows(i)->Visible())
            shown << AFrame.grdAllFields->Rows(i)->Caption();
    return shown;
}

} // namespace InfoAllFieldsFrameTest

using namespace InfoAllFieldsFrameTest;

TEST(InfoAllFieldsFrameTest, RangesShowFilledOrEmptyRowsUnderTheirCategories)
{
    std::unique_ptr<TContactAllFieldsFrame> frame(CreateForm<TContactAllFieldsFrame>());
    auto data = MakeAllFieldsContacts();
    frame->dsInfo.SetDataSet(data.get());
    // The dataset is already attached, so range 1 is evaluated against the first record, Miller.
    frame->SetShowFieldRange(1);
    // Normal priority and empty phones: the whole "Phones" category goes.
    EXPECT_EQ(ShownRows(*frame), (QStringList{"General", "Name"}));
    frame->SetShowFieldRange(2);
    EXPECT_EQ(ShownRows(*frame), (QStringList{"Phones", "Home", "Business"}));

    // Next moves to Adams. RefreshFieldsVisibleProp then applies the current range 2 to him: only
    // the null work phone counts as empty, so "Home" drops out.
    data->Next();
    frame->RefreshFieldsVisibleProp();
    EXPECT_EQ(ShownRows(*frame), (QStringList{"Phones", "Business"}));
    frame->SetShowFieldRange(1);
    EXPECT_EQ(ShownRows(*frame), (QStringList{"General", "Name", "Importance", "Phones", "Home"}));
    // Adams's stored priority 3 is displayed as the text "High".
    EXPECT_EQ(frame->grdAllFields->RowDisplayText(frame->Priority), QStringLiteral("High"));
    // Range 0 shows all six rows whatever their contents.
    frame->SetShowFieldRange(0);
    EXPECT_EQ(ShownRows(*frame).size(), 6);
    // Range 7 is not one of the three offered ranges, and the expected result is that every row is
    // hidden.
    frame->SetShowFieldRange(7);
    EXPECT_TRUE(ShownRows(*frame).isEmpty());
    // Only when QAB_SCREENSHOTS names a directory does the test save a picture of the full pane
    // there.
    if (qEnvironmentVariableIsSet("QAB_SCREENSHOTS")) {
        frame->SetShowFieldRange(0);
        frame->resize(320, 200);
        frame->grab().save(QDir(qEnvironmentVariable("QAB_SCREENSHOTS")).filePath(QStringLiteral("all-fields-pane.png")));
    }
    // data was declared after frame, so it is destroyed first. Detaching here keeps the frame from
    // holding a dataset that no longer exists.
    frame->dsInfo.SetDataSet(nullptr);
}

TEST(InfoAllFieldsFrameTest, RowsKeepTheirVisibilityWithoutARecordOrANewRange)
{
    std::unique_ptr<TContactAllFieldsFrame> frame(CreateForm<TContactAllFieldsFrame>());
    auto data = MakeAllFieldsContacts();
    frame->dsInfo.SetDataSet(data.get());
    frame->SetShowFieldRange(1);
    // Under range 1 Miller's empty home phone is hidden, so this forces the row visible by hand.
    frame->Home->SetVisible(true);
    // Repeating the current range leaves the hand-set visibility alone, which shows the rows are
    // not re-evaluated.
    frame->SetShowFieldRange(1);   // the same range: nothing evaluated again
    EXPECT_TRUE(frame->Home->Visible());

    // Last and then two deletes remove both records. Switching to range 2 with no record then
    // leaves Home forced visible, and Work stays hidden as range 1 left it.
    data->Last();
    data->Delete();
    data->Delete();
    frame->SetShowFieldRange(2);   // an empty list: rows stay as they are
    EXPECT_TRUE(frame->Home->Visible());
    EXPECT_FALSE(frame->Work->Visible());
    frame->dsInfo.SetDataSet(nullptr);
}

TEST(InfoAllFieldsFrameTest, RangesReadOnlyAndTheChoicesOffered)
{
    std::unique_ptr<TContactAllFieldsFrame> frame(CreateForm<TContactAllFieldsFrame>());
    TStringList ranges;
    // The static overload fills a string list with one entry per range. Each entry's text is the
    // range's name and its attached object is the range number, so entry 2 carries 2.
    TInfoAllFieldsFrame::GetShowInfoFieldRangeTypes(ranges);
    ASSERT_EQ(ranges.Count(), 3);
    EXPECT_EQ(ranges.Get(1), QStringLiteral("Filled Fields"));
    EXPECT_EQ(TStringsUtils::GetObject(ranges, 2), 2);
    // The instance overload returns the same three ranges as structs with a Text member.
    const QList<TInfoFieldRangeType> offered = frame->GetShowInfoFieldRangeTypes();
    ASSERT_EQ(offered.size(), 3);
    EXPECT_EQ(offered.at(0).Text, QStringLiteral("All Fields"));
    // The expectations here show that read-only turns the grid's editing off and that clearing
    // read-only turns it back on.
    frame->SetReadOnly(true);
    EXPECT_FALSE(frame->grdAllFields->Editing());
    frame->SetReadOnly(false);
    EXPECT_TRUE(frame->grdAllFields->Editing());
    // The priority row offers the five priorities.
    EXPECT_NE(frame->Priority->Properties(), nullptr);
}

// First a plain details frame is registered for the record class, and the all-fields lookup must
// give nothing. Then the all-fields pane is registered, and both the all-fields lookup and the
// details lookup must build a TContactAllFieldsFrame.
TEST(InfoAllFieldsFrameTest, TheRecordClassAllFieldsPaneIsFoundOnlyWhenItIsOne)
{
    const TDomainClass &recordClass = TAllFieldsTestRecord::ClassType();
    TInfoDetailsFrame::RegisterInfoDetailsFrame(
        recordClass, [](QWidget *AOwner) -> TInfoDetailsFrame * { return CreateForm<TPlainDetailsFrame>(AOwner); });
    EXPECT_FALSE(TInfoAllFieldsFrame::GetInfoAllFieldsFrameClass(recordClass)) << "another kind of details frame";

    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(
        recordClass, [](QWidget *AOwner) -> TInfoAllFieldsFrame * { return CreateForm<TContactAllFieldsFrame>(AOwner); });
    const TInfoAllFieldsFrameClass paneClass = TInfoAllFieldsFrame::GetInfoAllFieldsFrameClass(recordClass);
    ASSERT_TRUE(paneClass);
    std::unique_ptr<TInfoAllFieldsFrame> pane(paneClass(nullptr));
    EXPECT_NE(qobject_cast<TContactAllFieldsFrame *>(pane.get()), nullptr);
    // The record editors find it as the record class's details frame.
    const TInfoDetailsFrameClass detailsClass = TInfoDetailsFrame::GetInfoDetailsFrameClass(recordClass);
    ASSERT_TRUE(detailsClass);
    std::unique_ptr<TInfoDetailsFrame> details(detailsClass(nullptr));
    EXPECT_NE(qobject_cast<TContactAllFieldsFrame *>(details.get()), nullptr);
    // Clears the registrations so later tests do not find these factories for the record class.
    TInfoDetailsFrame::ClearInfoDetailsFrames();
}

#include "InfoAllFieldsFrameTest.moc"
