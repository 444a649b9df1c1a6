/*
 * Checks that a form built through CreateForm takes its toolbar title and navigation-group caption
 * from the language file. TStandInForm builds a toolbar and a navigation pane with one group in
 * its constructor. The test writes entries for that form class, keyed by object name, into a
 * scoped language file. It then creates the form and compares the texts shown.
 */
#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/forms/KwBaseForm.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with a toolbar and a navigation pane, as the main window has.
class TStandInForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TStandInForm()
    {
        auto *layout = new QVBoxLayout(this);
        Bar = new QToolBar(this);
        Bar->setObjectName(QStringLiteral("barStandard"));
        Bar->setWindowTitle(QStringLiteral("Standard"));
        NavBar = new TNavBar(this);
        NavBar->setObjectName(QStringLiteral("nbMain"));
        // The group's object name, not its caption, is the key the language entry in the test
        // matches.
        Contacts = NavBar->AddGroup(QStringLiteral("pnlContact"), QStringLiteral("Contacts"));
        layout->addWidget(Bar);
        layout->addWidget(NavBar);
    }

    QToolBar *Bar;
    TNavBar *NavBar;
    TNavBarGroup *Contacts;
};

} // namespace

TEST(StandInTranslationTest, ToolbarCaptionsAndNavigationGroupsAreTranslated)
{
    const TScopedUiLayer layer;
    TScopedLanguageFile language;
    language.Set(QStringLiteral("TStandInForm"), QStringLiteral("barStandard"), QStringLiteral("Standard (de)"));
    language.Set(QStringLiteral("TStandInForm"), QStringLiteral("pnlContact"), QStringLiteral("Kontakte"));
    std::unique_ptr<TStandInForm> form(CreateForm<TStandInForm>());
    EXPECT_EQ(form->Bar->windowTitle(), QStringLiteral("Standard (de)"));
    EXPECT_EQ(form->Contacts->Caption(), QStringLiteral("Kontakte"));
    // The translated caption has to reach the pane's header as well as the group itself.
    EXPECT_EQ(form->NavBar->Header()->text(), QStringLiteral("Kontakte"));
}

#include "StandInTranslationTest.moc"
