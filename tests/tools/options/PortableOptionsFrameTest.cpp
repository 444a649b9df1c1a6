/*
 * Tests the portable-edition page's launcher and file-association boxes against real shell links
 * and associations. SetUp writes a Local.ini into a temporary program folder that names the
 * product otherwise than the version info does. It points the program at that folder and reloads
 * the language, so the two names Names() returns differ. Launchers under both names are removed
 * before and after each test, so every box starts from no launcher.
 */
#include "tests/tools/options/OptionsPageStoresTestSupport.h"

#include "foundation/app/AppInfo.h"
#include "foundation/app/KwVersionInfo.h"
#include "foundation/app/Local.h"
#include "foundation/system/ShellUtils.h"
#include "tools/options/PortableOptionsFrame.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>

namespace {

// The language names the product otherwise than the version does, as a
// translated edition would: its launchers may carry either name.
class PortableOptionsFrameTest : public OptionsPageStoresTest
{
protected:
    void SetUp() override
    {
        OptionsPageStoresTest::SetUp();
        // A temporary folder that could not be made would leave the paths below pointing nowhere.
        ASSERT_TRUE(FProgram.isValid());
        const QString languageFolder = FProgram.path() + QStringLiteral("/Language/English");
        ASSERT_TRUE(QDir().mkpath(languageFolder));
        QFile local(languageFolder + QStringLiteral("/Local.ini"));
        ASSERT_TRUE(local.open(QIODevice::WriteOnly));
        local.write("[General]\nProductName=Quelmarin Portable Address Book\n");
        local.close();
        // The path is set before the language is reloaded, so the reload reads the Local.ini just
        // written.
        TAppInfo::OverrideExePath(FProgram.path());
        TLocal::Sole()->AppLanguageChanged();
        // Clears launchers left by an earlier run, which would otherwise show a box as checked.
        RemoveLaunchers();
    }
    void TearDown() override
    {
        // This runs before the path override is undone, while Names() still yields both names;
        // afterwards the language's name would be lost and its launchers left behind.
        RemoveLaunchers();
        TAppInfo::OverrideExePath(QString());
        TLocal::Sole()->AppLanguageChanged();
        OptionsPageStoresTest::TearDown();
    }

    // Index 0 is the language's product name, index 1 the version's.
    static QStringList Names() { return {TAppInfo::ProductName(), TkwVersionInfo::GetProductName()}; }
    static void RemoveLaunchers()
    {
        for (const TShellLinkKind kind : {slkDesktop, slkStartMenu})
            for (const QString &name : Names())
                TShellUtils::DeleteShellLink(kind, name);
    }
    static bool Linked(TShellLinkKind AKind, const QString &AName) { return TShellUtils::ShellLinkExists(AKind, AName); }

    QTemporaryDir FProgram;
};

} // namespace

TEST_F(PortableOptionsFrameTest, UncheckingRemovesTheLaunchersOfBothNames)
{
    // With equal names the test could not tell which name the page acts on.
    ASSERT_NE(Names()[0], Names()[1]);
    for (const TShellLinkKind kind : {slkDesktop, slkStartMenu}) {
        SCOPED_TRACE(int(kind));
        for (const QString &name : Names())
            ASSERT_TRUE(TShellUtils::CreateShellLink(kind, QStringLiteral("/usr/bin/true"), name, QString()));
        auto page = NewPage<TPortableOptionsFrame>();
        // Each pass works on the box that belongs to the launcher kind under test.
        QCheckBox *box = kind == slkDesktop ? page->cbDesktop : page->cbStartMenu;
        // A launcher under either name shows the box as checked.
        EXPECT_TRUE(box->isChecked());
        box->setChecked(false);
        // Launchers are not options-file settings, so SaveData reports no options kind even though
        // it acts.
        EXPECT_TRUE(page->SaveData().IsEmpty());
        EXPECT_FALSE(Linked(kind, Names()[0]));
        EXPECT_FALSE(Linked(kind, Names()[1]));
    }
}

// Only the version's name is linked here, for the desktop launcher alone.
TEST_F(PortableOptionsFrameTest, ACheckedBoxMakesOneLauncherAndOnlyChangedBoxesAct)
{
    // Only the version's name is linked: the box shows checked, and leaving
    // it alone writes nothing.
    ASSERT_TRUE(TShellUtils::CreateShellLink(slkDesktop, QStringLiteral("/usr/bin/true"), Names()[1], QString()));
    auto page = NewPage<TPortableOptionsFrame>();
    EXPECT_TRUE(page->cbDesktop->isChecked());
    EXPECT_FALSE(page->cbStartMenu->isChecked());
    // The quick-launch box is hidden.
    EXPECT_TRUE(page->cbQuickLaunch->isHidden());
    EXPECT_EQ(page->cbStartMenu->text(), QStringLiteral("Create shortcut in the application&s menu"));
    page->cbStartMenu->setChecked(true);
    EXPECT_TRUE(page->SaveData().IsEmpty());
    // A new launcher is made under the language's name alone (index 0), not under the version's.
    EXPECT_TRUE(Linked(slkStartMenu, Names()[0]));
    EXPECT_FALSE(Linked(slkStartMenu, Names()[1]));
    EXPECT_FALSE(Linked(slkDesktop, Names()[0]));
    // The unchanged desktop box leaves the version's launcher as it found it.
    EXPECT_TRUE(Linked(slkDesktop, Names()[1]));

    // The launcher removed elsewhere meanwhile: an unchanged box leaves it so.
    TShellUtils::DeleteShellLink(slkStartMenu, Names()[0]);
    // The page acts only on boxes changed since it loaded, so a second save does not remake the
    // launcher deleted behind its back.
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_FALSE(Linked(slkStartMenu, Names()[0]));
}

TEST_F(PortableOptionsFrameTest, TheAssociationFollowsItsBox)
{
    const QString ext = TVxDBFileBase::Sole()->GetDefaultFileExt();
    const QString program = QCoreApplication::applicationFilePath();
    // The association is removed first, so the box loads unchecked.
    TShellUtils::DeleteFileAssociation(ext, program);
    auto page = NewPage<TPortableOptionsFrame>();
    EXPECT_TRUE(page->cbAssociate->text().contains(ext));
    EXPECT_FALSE(page->cbAssociate->isChecked());
    page->cbAssociate->setChecked(true);
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_TRUE(TShellUtils::FileAssociationExists(ext, program));
    // A fresh page reads the association back and shows its box checked.
    EXPECT_TRUE(NewPage<TPortableOptionsFrame>()->cbAssociate->isChecked());
    page->cbAssociate->setChecked(false);
    page->SaveData();
    EXPECT_FALSE(TShellUtils::FileAssociationExists(ext, program));
}
