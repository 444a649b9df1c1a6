// The report dialog: its report file, captions and ranges, and Cancel
// before OK.
#include "foundation/AppInfo.h"
#include "platform/core/NullValues.h"
#include "records/Contact.h"
#include "tests/records/RecordTypesTestFile.h"
#include "tests/shell/printing/PrintTestSupport.h"
#include "tools/export/HtmlPrintSystem.h"
#include "tools/export/ReportBuilderForm.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace ReportBuilderFormTest {

TEST(ReportBuilderFormFileName, PluralNameWithSlashAndNulReplaced)
{
    const struct
    {
        QString PluralName;
        QString FileName;
    } cases[] = {
        {QStringLiteral("Contacts"), QStringLiteral("Contacts.htm")},
        {QStringLiteral("Events/Tasks"), QStringLiteral("Events_Tasks.htm")},
        {QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B"), QStringLiteral("A_B.htm")},
        {QStringLiteral("Контакты"), QStringLiteral("Контакты.htm")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TReportBuilderForm::ReportFileName(c.PluralName), c.FileName) << c.PluralName.toStdString();
}

class ReportBuilderFormTest : public RecordTypesFileTest
{
protected:
    static int ContactTypeID() { return static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypeID(); }
};

TEST_F(ReportBuilderFormTest, CaptionsFileAndRangesOfAContactReport)
{
    QWidget owner;
    THtmlPrintSystem printSystem(&owner);
    std::unique_ptr<TReportBuilderForm> form(CreateForm<TReportBuilderForm>(
        &owner, &printSystem, ContactTypeID(), QString(), NullID, nullptr, nullptr, QList<int>()));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Contact Report"));
    EXPECT_EQ(form->pcReport->tabText(0), QStringLiteral("Contacts"));
    EXPECT_EQ(form->HtmlFile(), TAppInfo::ReportFilesPath() + QStringLiteral("Contacts.htm"));
    // No folder, no view and no selection: only all records.
    EXPECT_FALSE(form->rbPrintCurrentFolder->isEnabled());
    EXPECT_FALSE(form->rbPrintCurrentView->isEnabled());
    EXPECT_FALSE(form->rbPrintSelectedRecords->isEnabled());
    EXPECT_TRUE(form->rbPrintAllInfo->isEnabled());
    EXPECT_TRUE(form->rbPrintAllInfo->isChecked());
    EXPECT_FALSE(form->pbProgress->isVisibleTo(form.get()));
    EXPECT_TRUE(form->btnOk->isDefault());
    QDir().mkpath(TAppInfo::ReportFilesPath());
    form->grab().save(QDir::temp().filePath(QStringLiteral("report_builder_form.png")));
}

TEST_F(ReportBuilderFormTest, CancelBeforeOkReturnsNoFile)
{
    QWidget owner;
    THtmlPrintSystem printSystem(&owner);
    TPdfPrinting printing;
    printing.Answer = [](QDialog *ADialog) {
        if (auto *form = qobject_cast<TReportBuilderForm *>(ADialog)) {
            form->btnCancel->click();
            return form->result();
        }
        return int(QDialog::Rejected);
    };
    EXPECT_TRUE(TReportBuilderForm::Execute(&printSystem, ContactTypeID(), QString(), NullID, nullptr, nullptr,
                                            QList<int>(), &owner)
                    .isEmpty());
    EXPECT_EQ(printing.Dialogs, QStringList{QStringLiteral("TReportBuilderForm")});
}

} // namespace ReportBuilderFormTest
