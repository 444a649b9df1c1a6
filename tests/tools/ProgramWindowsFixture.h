/*
 * Sets up a fixture that runs the whole program's windows. Once per suite it registers the main
 * window, editors, tools and calendar UI layers, with contacts as the default record type. For
 * each test it points the program path at a temporary folder that holds copies of the shipped .lng
 * files. A test calls ShownMainForm before ChooseLanguage, because ChooseLanguage reads the
 * Language menu through FMainForm.
 */
#pragma once

#include "tests/tools/ToolsTestSupport.h"

#include "calendarui/CalendarUiLayer.h"
#include "datafile/services/MainWindowServices.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/EditorsLayer.h"
#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/widgets/UIUtils.h"
#include "records/contacts/Contact.h"
#include "shell/mainform/MainForm.h"
#include "shell/workpage/NullWorkPageForm.h"
#include "tools/ToolsLayer.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

// The whole program's windows in this process: every layer registered, the
// program folder with the language files that ship, the main window shown
// on the contact list, a language chosen from its Language menu.
class ProgramWindowsTest : public ToolsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        ToolsFileTest::SetUpTestSuite();
        TMainForm::Register();
        RegisterEditorsLayer();
        RegisterToolsLayer();
        RegisterCalendarUiLayer();
        TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
    }
    static void TearDownTestSuite()
    {
        // Undoes the default record type set in SetUpTestSuite before the base suite tears down.
        TAppSplitUtils::RegisterDefaultInfoType(nullptr);
        TNullWorkPageForm::Free();
        ToolsFileTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        ToolsFileTest::SetUp();
        // The program folder with the language files that ship.
        ASSERT_TRUE(FProgram.isValid());
        // The path gets a trailing slash because file names are appended to LanguagePath() below
        // with no separator.
        TAppInfo::OverrideExePath(FProgram.path() + QLatin1Char('/'));
        QDir().mkpath(TAppInfo::LanguagePath());
        for (const QString &name : QDir(QStringLiteral(QAB_LANGUAGE_FILES_DIR)).entryList({QStringLiteral("*.lng")}))
            ASSERT_TRUE(QFile::copy(QStringLiteral(QAB_LANGUAGE_FILES_DIR "/") + name,
                                    TAppInfo::LanguagePath() + name));
    }
    void TearDown() override
    {
        // The chosen language is held by a single shared instance, so it is switched back to
        // English before the next test starts.
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        TEditInfoFormRegistry::Sole()->CloseAll();
        TUIUtils::SetMainForm(nullptr);
        // FMainForm is a QPointer, so if the window was already destroyed this deletes null, which
        // does nothing.
        delete FMainForm.data();
        Settle();
        TAppInfo::OverrideExePath(QString());
        ToolsFileTest::TearDown();
    }

    TMainForm *ShownMainForm()
    {
        // The form is set as the main form before it is shown and before AfterOpenFile runs.
        FMainForm = CreateForm<TMainForm>();
        TUIUtils::SetMainForm(FMainForm);
        FMainForm->resize(1000, 700);
        FMainForm->show();
        FMainForm->AfterOpenFile();
        Settle();
        return FMainForm;
    }

    // Chooses the language of the file ALanguageFile from the Language menu.
    void ChooseLanguage(const QString &ALanguageFile)
    {
        // Menu items are matched by objectName, which must equal the file name, such as
        // "English.lng"; if nothing matches, FAIL() ends the test.
        for (QAction *item : FMainForm->siToolsLanguage->actions()) {
            if (item->objectName() == ALanguageFile) {
                item->trigger();
                Settle();
                return;
            }
        }
        FAIL() << "The Language menu offers no " << ALanguageFile.toStdString();
    }

    // The temporary program folder; the backup test also writes its backup file here.
    QTemporaryDir FProgram;
    QPointer<TMainForm> FMainForm;
};
