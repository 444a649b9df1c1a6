// A data-aware control whose data source goes first (a form's data source is
// a member, its controls are child widgets that go after the members): the
// control lets the source go, shows no value, and goes later without reaching
// the freed source.
#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "editors/KwDBMemo.h"
#include "foundation/data/DataLinkControl.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/richedit/DBRichViewEdit.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/attachments/KwDBAttachmentsEdit.h"
#include "ui/combos/KwDBColorImageComboBox.h"
#include "ui/dates/KwDBDateEdit.h"
#include "ui/richedit/KwDBRichViewEdit.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace DataControlTeardownCases {

// The company written into the row; the Shown checks compare against it while the source is still
// attached.
const QString CCompany = QStringLiteral("Nordic Tools");

// One row: a text, a date, a comment and attachments.
std::unique_ptr<TDataSet> MakeCompanyRow()
{
    // Only C_ID and C_Company get values; the date and blob fields exist so that the date, rich
    // text and attachments controls have fields to bind to.
    auto data = std::make_unique<TDataSet>();
    data->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger);
    data->FieldDefs().Add(QStringLiteral("C_Company"), TFieldType::ftString, 100);
    data->FieldDefs().Add(QStringLiteral("C_Birthday"), TFieldType::ftDate);
    data->FieldDefs().Add(QStringLiteral("C_Comment"), TFieldType::ftBlob);
    data->FieldDefs().Add(QStringLiteral("C_Attachments"), TFieldType::ftBlob);
    // The set must be open before Append. Post ends the insert so the row is not left in edit
    // state, which lets the test's later Edit start cleanly.
    data->Open();
    data->Append();
    data->FieldByName(u"C_ID")->SetAsInteger(1);
    data->FieldByName(u"C_Company")->SetAsString(CCompany);
    data->Post();
    return data;
}

// Describes a control under test. A null Shown means the control is bound to a field other than
// C_Company, and the value checks are skipped.
struct TControlCase
{
    const char *Name;
    // A control bound to the source.
    std::function<std::unique_ptr<QWidget>(TDataSource *)> Make;
    // The source the control (and what it is made of) holds.
    std::function<QList<TDataSource *>(QWidget *)> SourcesOf;
    // The value it shows of C_Company; none for controls of other fields.
    std::function<QString(QWidget *)> Shown;
};

// An unchecked static_cast. It is correct only because each case's SourcesOf and Shown cast to the
// very type its own Make created.
template <class T>
T *As(QWidget *AControl)
{
    return static_cast<T *>(AControl);
}

// Each entry's three functions must name the same concrete control type; the casts in As depend on
// that.
const TControlCase kControlCases[] = {
    {"Edit",
     [](TDataSource *ASource) {
         auto edit = std::make_unique<TkwDBEdit>();
         edit->SetDataField(QStringLiteral("C_Company"));
         edit->SetDataSource(ASource);
         return std::unique_ptr<QWidget>(std::move(edit));
     },
     [](QWidget *AControl) { return QList<TDataSource *>{As<TkwDBEdit>(AControl)->DataSource()}; },
     [](QWidget *AControl) { return As<TkwDBEdit>(AControl)->text(); }},
    {"Memo",
     [](TDataSource *ASource) {
         auto memo = std::make_unique<TkwDBMemo>();
         memo->SetDataField(QStringLiteral("C_Company"));
         memo->SetDataSource(ASource);
         return std::unique_ptr<QWidget>(std::move(memo));
     },
     [](QWidget *AControl) { return QList<TDataSource *>{As<TkwDBMemo>(AControl)->DataSource()}; },
     [](QWidget *AControl) { return As<TkwDBMemo>(AControl)->toPlainText(); }},
    {"ComboBox",
     [](TDataSource *ASource) {
         auto combo = std::make_unique<TkwDBComboBox>();
         combo->SetDataField(QStringLiteral("C_Company"));
         combo->SetDataSource(ASource);
         return std::unique_ptr<QWidget>(std::move(combo));
     },
     [](QWidget *AControl) { return QList<TDataSource *>{As<TkwDBComboBox>(AControl)->DataSource()}; },
     [](QWidget *AControl) { return As<TkwDBComboBox>(AControl)->currentText(); }},
    {"ColorImageComboBox",
     [](TDataSource *ASource) {
         auto combo = std::make_unique<TkwDBColorImageComboBox>();
         // Bound to the integer C_ID, so it has no text to compare and Shown is null.
         combo->SetDataField(QStringLiteral("C_ID"));
         combo->SetDataSource(ASource);
         return std::unique_ptr<QWidget>(std::move(combo));
     },
     [](QWidget *AControl) { return QList<TDataSource *>{As<TkwDBColorImageComboBox>(AControl)->DataSource()}; },
     nullptr},
    {"DateEdit",
     [](TDataSource *ASource) {
         auto date = std::make_unique<TkwDBDateEdit>();
         // The date edit has two bindings, one for the date and one for the calendar. Both point
         // at the same source, and SourcesOf returns both so the test checks that each one is
         // released.
         date->SetDataFieldOfDate(QStringLiteral("C_Birthday"));
         date->SetDataSourceOfDate(ASource);
         date->SetDataFieldOfCalendar(QStringLiteral("C_ID"));
         date->SetDataSourceOfCalendar(ASource);
         return std::unique_ptr<QWidget>(std::move(date));
     },
     [](QWidget *AControl) {
         auto *date = As<TkwDBDateEdit>(AControl);
         return QList<TDataSource *>{date->DataSourceOfDate(), date->DataSourceOfCalendar()};
     },
     nullptr},
    {"AttachmentsEdit",
     [](TDataSource *ASource) {
         auto attachments = std::make_unique<TkwDBAttachmentsEdit>();
         // No data field is set; only the source link is under test.
         attachments->SetDataSource(ASource);
         return std::unique_ptr<QWidget>(std::move(attachments));
     },
     [](QWidget *AControl) { return QList<TDataSource *>{As<TkwDBAttachmentsEdit>(AControl)->DataSource()}; },
     nullptr},
    {"RichViewEdit",
     [](TDataSource *ASource) {
         auto rich = std::make_unique<TDBRichViewEdit>();
         rich->SetDataField(QStringLiteral("C_Comment"));
         rich->SetDataSource(ASource);
         return std::unique_ptr<QWidget>(std::move(rich));
     },
     [](QWidget *AControl) { return QList<TDataSource *>{As<TDBRichViewEdit>(AControl)->DataSource()}; },
     nullptr},
    {"CommentEditor",
     [](TDataSource *ASource) {
         auto comment = std::make_unique<TkwDBRichViewEdit>();
         comment->SetDataField(QStringLiteral("C_Comment"));
         comment->SetAttachmentsDataField(QStringLiteral("C_Attachments"));
         comment->SetDataSource(ASource);
         comment->GetRichView();  // the editing form, as shown
         return std::unique_ptr<QWidget>(std::move(comment));
     },
     [](QWidget *AControl) {
         auto *comment = As<TkwDBRichViewEdit>(AControl);
         // The inner rich view holds its own link to the source, so both the wrapper's and the
         // inner view's links are checked.
         return QList<TDataSource *>{comment->DataSource(), comment->GetRichView()->DataSource()};
     },
     nullptr},
    {"VerticalGrid",
     [](TDataSource *ASource) {
         auto grid = std::make_unique<TcxVerticalGrid>();
         // The row's name, rowCompany, is what Shown looks up, so the two strings must match.
         grid->CreateEditorRow(QStringLiteral("rowCompany"), QStringLiteral("Company"), QStringLiteral("C_Company"));
         grid->SetDataSource(ASource);
         return std::unique_ptr<QWidget>(std::move(grid));
     },
     [](QWidget *AControl) { return QList<TDataSource *>{As<TcxVerticalGrid>(AControl)->DataSource()}; },
     [](QWidget *AControl) {
         auto *grid = As<TcxVerticalGrid>(AControl);
         return grid->RowDisplayText(static_cast<TcxEditorRow *>(grid->FindRow(QStringLiteral("rowCompany"))));
     }},
};

class DataControlTeardownTest : public testing::TestWithParam<TControlCase>
{};

// The control outlives its data source, as it does on a form whose members are destroyed before
// its child widgets. The data set outlives both, so only the source's early death is tested.
TEST_P(DataControlTeardownTest, ASourceThatGoesFirstIsLetGo)
{
    const TControlCase &c = GetParam();
    std::unique_ptr<TDataSet> data = MakeCompanyRow();
    auto source = std::make_unique<TDataSource>(data.get());
    std::unique_ptr<QWidget> control = c.Make(source.get());
    // The control is given a size, shown and sent pending events, so it has laid out and painted
    // with data before the source goes.
    control->resize(320, 200);
    control->show();
    QApplication::processEvents();
    // ASSERT stops the case at once if a control never took the source, since the checks after the
    // reset would then prove nothing.
    for (TDataSource *held : c.SourcesOf(control.get()))
        ASSERT_EQ(held, source.get());
    if (c.Shown)
        ASSERT_EQ(c.Shown(control.get()), CCompany);

    // Destroys the source while the control still holds it. The control must clear every pointer
    // it kept, or the checks below would read freed memory.
    source.reset();
    for (TDataSource *held : c.SourcesOf(control.get()))
        EXPECT_EQ(held, nullptr);
    if (c.Shown)
        EXPECT_EQ(c.Shown(control.get()), QString());
    // What is left still paints and has nothing to write.
    EXPECT_FALSE(control->grab().isNull());
    // Lets any events queued by the reset run while the control is still alive.
    QApplication::processEvents();
    // Only controls that expose a data link are checked. The link must not be editing, and
    // UpdateRecord must have nothing to write to a source that no longer exists.
    if (auto *linked = dynamic_cast<IkwDataLinkControl *>(control.get()); linked && linked->GetDataLink()) {
        EXPECT_FALSE(linked->GetDataLink()->Editing());
        linked->GetDataLink()->UpdateRecord();
    }
    // The row changes without the control; then the control goes.
    data->Edit();
    // The row is changed while the control is detached, so nothing may forward the change to the
    // released control.
    data->FieldByName(u"C_Company")->SetAsString(QStringLiteral("Nordic Tools AS"));
    data->Post();
    // The control's destructor runs after the source is gone and must not reach it.
    control.reset();
    // The edited value survives the control's destruction, so the control wrote nothing back into
    // the row as it went.
    EXPECT_EQ(data->FieldByName(u"C_Company")->AsString(), QStringLiteral("Nordic Tools AS"));
}

// The case name becomes the test name, so it must stay a valid gtest name of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Controls, DataControlTeardownTest, testing::ValuesIn(kControlCases),
                         [](const testing::TestParamInfo<TControlCase> &AInfo) { return AInfo.param.Name; });

} // namespace DataControlTeardownCases
