#pragma once

#include "tests/shell/printing/PrintTestSupport.h"
#include "tests/tools/export/ExportTestSupport.h"

#include "foundation/app/AppInfo.h"
#include "tools/export/ExportInfoHelpers.h"
#include "tools/export/ReportBuilderForm.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMetaObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <deque>
#include <functional>

// Answers every modal dialog of a report run and prints to PDF: the report
// dialog runs its own modal loop with OnReportShown handled first; message
// boxes are answered from Answers ("Yes", "No", else OK) and their texts
// kept; the print and preview dialogs are accepted.
class TReportDialogScript
{
public:
    TReportDialogScript()
    {
        Printing.Answer = [this](QDialog *ADialog) -> int {
            if (auto *form = qobject_cast<TReportBuilderForm *>(ADialog)) {
                if (OnReportShown)
                    QMetaObject::invokeMethod(form, [this, form] { OnReportShown(form); }, Qt::QueuedConnection);
                return form->exec();
            }
            if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
                const QCursor *cursor = QApplication::overrideCursor();
                MessageCursors << (cursor ? cursor->shape() : Qt::ArrowCursor);
                return TExportDialogScript::Answer(box, Answers, Messages);
            }
            return int(QDialog::Accepted);
        };
    }

    TPdfPrinting Printing;
    std::function<void(TReportBuilderForm *AForm)> OnReportShown;
    std::deque<QString> Answers;
    QStringList Messages;
    // The pointer shown over each message box.
    QList<Qt::CursorShape> MessageCursors;
};

// Contacts, with a program folder of a temporary folder that holds the
// report template as it ships; no report file is left from an earlier test.
class ReportFileTest : public ExportFileTest
{
protected:
    static void SetUpTestSuite()
    {
        ExportFileTest::SetUpTestSuite();
        RegisterExportInfoHelpers();
    }

    void SetUp() override
    {
        ExportFileTest::SetUp();
        ASSERT_TRUE(FProgram.isValid());
        TAppInfo::OverrideExePath(FProgram.path() + QLatin1Char('/'));
        ASSERT_TRUE(QDir().mkpath(TAppInfo::ReportPath()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QAB_REPORT_TEMPLATE_FILE), TAppInfo::ReportTemplateFile()));
        QFile::remove(ContactReportFile());
    }
    void TearDown() override
    {
        QFile::remove(ContactReportFile());
        TAppInfo::OverrideExePath(QString());
        ExportFileTest::TearDown();
    }

    static QString ContactReportFile() { return TAppInfo::ReportFilesPath() + QStringLiteral("Contacts.htm"); }

    static QString ReadUtf8(const QString &AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Runs the event loop until ACondition holds (or a generous deadline).
    static bool WaitFor(const std::function<bool()> &ACondition)
    {
        QDeadlineTimer deadline(60000);
        while (!ACondition() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return ACondition();
    }

    QTemporaryDir FProgram;
};
