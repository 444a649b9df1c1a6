#pragma once

#include "datafile/options/GlobalFileOptions.h"
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "datafile/services/MainWindowServices.h"
#include "foundation/options/Options.h"
#include "platform/ini/CustomIniFile.h"
#include "records/contacts/Contact.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "tests/ui/data/RecordsFileFixture.h"
#include "tools/options/OptionsBaseFrame.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <memory>

// The data file open as the program's file; every test starts with an empty
// options file, the default per-user row and the default shared row. The
// login user of a local file is the administrator.
class OptionsPageStoresTest : public RecordsFileTest
{
protected:
    // The program offers the contacts, as this edition does.
    static void SetUpTestSuite()
    {
        RecordsFileTest::SetUpTestSuite();
        PreviousInfoType() = TAppSplitUtils::GetDefaultInfoType();
        TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
    }
    static void TearDownTestSuite()
    {
        TAppSplitUtils::RegisterDefaultInfoType(PreviousInfoType());
        RecordsFileTest::TearDownTestSuite();
    }
    static const TDomainClass *&PreviousInfoType()
    {
        static const TDomainClass *type = nullptr;
        return type;
    }

    void SetUp() override
    {
        RecordsFileTest::SetUp();
        ResetStores();
    }

    // The empty options file, the default rows.
    static void ResetStores()
    {
        TOptions::Sole()->SetRunOnWindowsStartup(false);
        TCustomIniFile &ini = TOptions::Sole()->IniFile();
        for (const QString &section : ini.ReadSections())
            ini.EraseSection(section);
        TFileOptions *fileOptions = TFileOptions::Sole();
        fileOptions->SetGeneralFileOptions(TGeneralFileOptions().AsString());
        ASSERT_TRUE(fileOptions->Save());
        TGlobalFileOptions *shared = TGlobalFileOptions::Sole();
        shared->SetGeneralFileOptions(TGlobalGeneralFileOptions().AsString());
        ASSERT_TRUE(shared->Save(false));
    }

    // A page made as the dialog makes it, loaded from the stores.
    template <class T>
    static std::unique_ptr<T> NewPage()
    {
        std::unique_ptr<T> page(CreateForm<T>(nullptr));
        page->Initialize();
        return page;
    }

    // The options file's text of a key; empty when it is not there.
    static QString Stored(const char *ASection, const char *AKey)
    {
        return TOptions::Sole()->IniFile().ReadString(QLatin1String(ASection), QLatin1String(AKey), QString());
    }

    // The open file closed and opened again: the per-user and the shared
    // rows are read anew from the database.
    static void ReopenFile()
    {
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        TVxDBFileBase::Sole()->Open(FileName(), QString());
    }

    // C_GeneralFileOptions of the shared row, as stored.
    static QString StoredSharedRow()
    {
        return Scalar(QStringLiteral("SELECT C_GeneralFileOptions FROM T_GlobalFileOptions")).toString();
    }
};

// Records the page a check brings to front.
struct TPagesShownByCheck
{
    TShowOptionsFrameProc Proc()
    {
        return [this](TOptionsBaseFrame *AFrame) { Shown.append(AFrame); };
    }
    QList<TOptionsBaseFrame *> Shown;
};
