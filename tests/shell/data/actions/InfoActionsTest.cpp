// The quick actions of the focused record: which actions each record type
// offers for its values, what they do, and how the builder puts them into a
// menu and into its window's action list.
#include "tests/ui/data/RecordsFileFixture.h"

#include "foundation/widgets/ImagesStore.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/bars/BarItemLinks.h"
#include "records/contacts/Contact.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "shell/actions/InfoActions.h"
#include "shell/actions/InfoActionsBuilder.h"
#include "shell/actions/InfoActionsCommands.h"
#include "tests/foundation/KwLanguageStringsStub.h"
#include "tests/support/TestText.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace InfoActionsTest {

// Catches what the desktop would open, while it lives.
class TOpenedUrls : public QObject
{
    Q_OBJECT

public:
    // Registers this object as the handler of six schemes, so a QDesktopServices::openUrl call for
    // any of them lands in Open instead of starting a program. The javascript and file schemes are
    // included so that a wrongly opened one is recorded too.
    TOpenedUrls()
    {
        for (const char *scheme : {"http", "https", "ftp", "mailto", "javascript", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    // Unsets the same six schemes, so that a later instance or the desktop's default handles them
    // again.
    ~TOpenedUrls() override
    {
        for (const char *scheme : {"http", "https", "ftp", "mailto", "javascript", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Every URL handed to Open, in the order received.
    QList<QUrl> Urls;

public slots:
    // This is the slot named in setUrlHandler. It must stay a slot, because the handler is invoked
    // by name.
    void Open(const QUrl &AUrl) { Urls << AUrl; }
};

// A window as the main one: its "alMain" list with one command, and a menu
// with that command, then the separator of the quick actions.
struct TWindow
{
    // Window is the only owner held here. Menu is created as its Qt child and is freed with it.
    TWindow()
    {
        Window = std::make_unique<QWidget>();
        List = new TBarActionList(Window.get(), QStringLiteral("alMain"));
        // The one command before the quick actions, which is why list counts are one plus the
        // built actions.
        Command = new TBarAction(List, QStringLiteral("actEditInfoEdit"));
        Menu = new QMenu(Window.get());
        Menu->addAction(Command);
        // The separator marks where the builder puts its actions and where QuickItems starts
        // reading.
        Separator = Menu->addSeparator();
    }

    // The items after the separator.
    QList<QAction *> QuickItems() const
    {
        const QList<QAction *> all = Menu->actions();
        // Everything after the separator, so the command before it is never part of the result.
        return all.mid(all.indexOf(Separator) + 1);
    }

    void Build(TInfoObject *ARecord)
    {
        // The links wrap Menu for this one build only. BuildInfoActions places the actions after
        // ASeparator and is also called with a null record.
        TBarItemLinks links(Menu);
        TInfoActionsBuilder::BuildInfoActions(ARecord, links, Separator);
    }

    std::unique_ptr<QWidget> Window;
    TBarActionList *List;
    TBarAction *Command;
    QMenu *Menu;
    QAction *Separator;
};

// What a built item shows: its caption and shortcut.
QString Shown(const QAction *AItem)
{
    const QString keys = AItem->shortcut().toString();
    return keys.isEmpty() ? AItem->text() : AItem->text() + QStringLiteral(" [") + keys + u']';
}

QStringList ShownItems(const QList<QAction *> &AItems)
{
    QStringList result;
    for (const QAction *item : AItems)
        result << Shown(item);
    return result;
}

// One record-type case: a name for failure output, a factory for a fresh record, and the items its
// menu should show.
struct TRecordCase
{
    const char *Name;
    std::function<std::unique_ptr<TInfoObject>()> Record;
    QStringList Expected;
};

class InfoActionsTest : public RecordsFileTest
{
protected:
    // Drops any language file a test installed, as AnEmptyCaptionTextShowsTheValue does, before
    // the base fixture tears down.
    void TearDown() override
    {
        TkwMultiLang::Sole()->SetLanguageFile(QString(), nullptr);
        RecordsFileTest::TearDown();
    }

    // Sets every field the password actions read. The password holds an ampersand and the text
    // "s3cr", which no caption may show.
    static std::unique_ptr<TInfoObject> PasswordWithEverything()
    {
        auto password = TDomainObject::New<TPassword>();
        password->SetTitle(QStringLiteral("Bank"));
        password->SetUserName(QStringLiteral("anna"));
        password->SetAccountID(QStringLiteral("4711"));
        password->SetPassword(QStringLiteral("s3cr&t"));
        password->SetLocation(QStringLiteral("https://bank.example/login"));
        return password;
    }
};

} // namespace InfoActionsTest

using namespace InfoActionsTest;

TEST_F(InfoActionsTest, EachRecordTypeOffersItsPresentValuesInOrder)
{
    // Each record sets only some fields. The expected lists show that only present values get an
    // action, in a fixed order per type.
    const TRecordCase cases[] = {
        {"ContactWithThirdAddressAndBusinessPage",
         [] {
             // Only the third address and the business page are set, so just those two actions
             // come, and the empty fields before them get none.
             auto contact = TDomainObject::New<TContact>();
             contact->SetEmail3(QStringLiteral("ann@work.example"));
             contact->SetBusinessWebPage(QStringLiteral("https://work.example"));
             return std::unique_ptr<TInfoObject>(std::move(contact));
         },
         {"Send E-mail to: ann@work.example", "Visit Web Page: https://work.example"}},
        {"ContactWithEveryAddressAndPage",
         [] {
             // Four addresses and both pages give six actions: the addresses first in their order,
             // then the personal page before the business page.
             auto contact = TDomainObject::New<TContact>();
             contact->SetEmail(QStringLiteral("a@x.example"));
             contact->SetEmail2(QStringLiteral("b@x.example"));
             contact->SetEmail3(QStringLiteral("c@x.example"));
             contact->SetEmail4(QStringLiteral("d@x.example"));
             contact->SetPersonalWebPage(QStringLiteral("me.example"));
             contact->SetBusinessWebPage(QStringLiteral("work.example"));
             return std::unique_ptr<TInfoObject>(std::move(contact));
         },
         {"Send E-mail to: a@x.example", "Send E-mail to: b@x.example", "Send E-mail to: c@x.example",
          "Send E-mail to: d@x.example", "Visit Web Page: me.example", "Visit Web Page: work.example"}},
        {"PasswordWithEverything", [] { return PasswordWithEverything(); },
         {"Copy to Clipboard: anna [Ctrl+U]", "Copy to Clipboard: 4711 [Ctrl+I]",
          "Copy to Clipboard: Password [Ctrl+W]", "Visit Web Page: https://bank.example/login [Ctrl+B]"}},
        {"PasswordWithoutAccountID",
         [] {
             auto password = TDomainObject::New<TPassword>();
             password->SetUserName(QStringLiteral("anna"));
             password->SetPassword(QStringLiteral("pw"));
             password->SetLocation(QStringLiteral("bank.example"));
             return std::unique_ptr<TInfoObject>(std::move(password));
         },
         {"Copy to Clipboard: anna [Ctrl+U]", "Copy to Clipboard: Password [Ctrl+W]",
          "Visit Web Page: bank.example [Ctrl+B]"}},
        {"RegistrationWithoutCode",
         [] {
             // Without a registration code only the user name and the web page are offered; the
             // software name gets no action.
             auto code = TDomainObject::New<TSoftRegCode>();
             code->SetSoftwareName(QStringLiteral("Editor"));
             code->SetRegUserName(QStringLiteral("Anna Berg"));
             code->SetSoftwareURL(QStringLiteral("https://editor.example"));
             return std::unique_ptr<TInfoObject>(std::move(code));
         },
         {"Copy to Clipboard: Anna Berg [Ctrl+U]", "Visit Web Page: https://editor.example [Ctrl+B]"}},
        {"RegistrationWithCode",
         [] {
             // With only a code set, the caption names the field, "Registration Code", rather than
             // showing the code.
             auto code = TDomainObject::New<TSoftRegCode>();
             code->SetSoftwareName(QStringLiteral("Editor"));
             code->SetRegCode(QStringLiteral("ABCD-1234"));
             return std::unique_ptr<TInfoObject>(std::move(code));
         },
         {"Copy to Clipboard: Registration Code [Ctrl+R]"}},
        {"EmailAccount",
         [] {
             auto account = TDomainObject::New<TEmailAccount>();
             account->SetEmailAddress(QStringLiteral("me@mail.example"));
             account->SetWebmailURL(QStringLiteral("https://mail.example"));
             return std::unique_ptr<TInfoObject>(std::move(account));
         },
         {"Send E-mail to: me@mail.example", "Visit Web Page: https://mail.example"}},
        {"FavoriteWithAddressOnly",
         [] {
             // The ampersand of the address shows doubled in the caption, so that Qt does not take
             // it as a mnemonic marker.
             auto favorite = TDomainObject::New<TFavoriteURL>();
             favorite->SetURL(QStringLiteral("https://news.example/?a=1&b=2"));
             return std::unique_ptr<TInfoObject>(std::move(favorite));
         },
         {"Visit Web Page: https://news.example/?a=1&&b=2 [Ctrl+B]"}},
        {"NoteHasNoActionsClass",
         [] {
             // Notes have no actions class, so nothing comes after the separator.
             auto note = TDomainObject::New<TNote>();
             note->SetTitle(QStringLiteral("Plain"));
             return std::unique_ptr<TInfoObject>(std::move(note));
         },
         {}},
    };
    for (const TRecordCase &c : cases) {
        // A fresh window per case, so one case's actions never count in the next.
        TWindow window;
        const std::unique_ptr<TInfoObject> record = c.Record();
        window.Build(record.get());
        const QList<QAction *> items = window.QuickItems();
        EXPECT_EQ(ShownItems(items), c.Expected) << c.Name;
        // Every action is one of the window's commands as well.
        EXPECT_EQ(window.List->Count(), 1 + c.Expected.size()) << c.Name;
        // qobject_cast gives null for an item that is not a TBarAction, so such an item fails the
        // contains check.
        for (QAction *item : items)
            EXPECT_TRUE(window.List->Actions().contains(qobject_cast<TBarAction *>(item))) << c.Name;
    }
}

TEST_F(InfoActionsTest, CopyingASecretCopiesTheValueButTheCaptionNamesTheField)
{
    TWindow window;
    const std::unique_ptr<TInfoObject> password = PasswordWithEverything();
    window.Build(password.get());
    const QList<QAction *> items = window.QuickItems();
    // The four password actions in menu order: user name, account ID, password and web page.
    ASSERT_EQ(items.size(), 4);
    // No caption, not even the password entry's, contains any part of the secret.
    for (const QAction *item : items)
        EXPECT_FALSE(item->text().contains(QStringLiteral("s3cr"))) << item->text().toStdString();
    // Index 2 is the password entry. It must be a TCopyToClipboardAction for the image and copy
    // checks.
    auto *copyPassword = qobject_cast<TCopyToClipboardAction *>(items.at(2));
    ASSERT_TRUE(copyPassword);
    EXPECT_EQ(copyPassword->ImageIndex(), TImagesStore::ImageIndexOfCopy());
    // Clearing first makes sure the text checked afterwards comes from this trigger alone.
    QGuiApplication::clipboard()->clear();
    copyPassword->trigger();
    // The clipboard gets the value with its ampersand unchanged, although the caption only named
    // the field.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("s3cr&t"));
}

TEST_F(InfoActionsTest, ShortcutsWorkInTheWholeWindowOncePerShortcut)
{
    TWindow window;
    const std::unique_ptr<TInfoObject> password = PasswordWithEverything();
    window.Build(password.get());
    // A second menu of the same window with its own set: the window keeps
    // the first set's shortcuts, so that no key is claimed twice.
    auto *popup = new QMenu(window.Window.get());
    // The popup is a Qt child of the window and gets the second set after its own separator.
    QAction *popupSeparator = popup->addSeparator();
    TBarItemLinks popupLinks(popup);
    TInfoActionsBuilder::BuildInfoActions(password.get(), popupLinks, popupSeparator);
    // The list holds every built action: the command plus four per build.
    EXPECT_EQ(window.List->Count(), 1 + 4 + 4);
    // Window-wide shortcuts work through the window's own actions. These are exactly the first
    // menu's quick items, with none of the popup's.
    const QList<QAction *> shown = window.Window->actions();
    EXPECT_EQ(shown, window.QuickItems());
}

TEST_F(InfoActionsTest, BuildingAgainReplacesTheSetAndNothingOnlyClears)
{
    TWindow window;
    const std::unique_ptr<TInfoObject> password = PasswordWithEverything();
    window.Build(password.get());
    // QPointer turns null once the action it tracks is deleted.
    QPointer<QAction> first = window.QuickItems().first();
    window.Build(password.get());
    EXPECT_TRUE(first.isNull());  // the buttons of the first build are freed
    EXPECT_EQ(window.QuickItems().size(), 4);
    // The list and the window hold just the second set, with nothing of the first left over.
    EXPECT_EQ(window.List->Count(), 1 + 4);
    EXPECT_EQ(window.Window->actions().size(), 4);

    // A null record builds nothing and only removes the set that was there.
    window.Build(nullptr);
    EXPECT_TRUE(window.QuickItems().isEmpty());
    EXPECT_EQ(window.List->Count(), 1);
    EXPECT_TRUE(window.Window->actions().isEmpty());
    // What stands before the separator stays.
    EXPECT_EQ(window.Menu->actions().first(), window.Command);
}

TEST_F(InfoActionsTest, AnEmptyCaptionTextShowsTheValue)
{
    // A stub language file sets both caption formats to empty strings. The assertion checks that
    // the stub is in effect before anything is built.
    TKwLanguageStringsStub::Install(QStringLiteral("Test.lng"), {{"Strings", "SendEmailCaptionFmt", ""},
                                                                 {"Strings", "VisitWebpageCaptionFmt", ""}});
    ASSERT_TRUE(TVxRSStore::Sole()->SendEmailCaptionFmt().isEmpty());
    TWindow window;
    auto contact = TDomainObject::New<TContact>();
    contact->SetEmail(QStringLiteral("ann@example.com"));
    contact->SetPersonalWebPage(QStringLiteral("ann.example"));
    window.Build(contact.get());
    // With no format text the caption is the bare value. Neither action has a shortcut to add.
    EXPECT_EQ(ShownItems(window.QuickItems()), (QStringList{"ann@example.com", "ann.example"}));
}

TEST_F(InfoActionsTest, AddressesOpenOnlyAsOneRecipientOrAWebPage)
{
    struct TOpenCase
    {
        const char *Name;
        std::function<TBarAction *(QObject *)> Action;
        const char *Opened;  // empty: nothing opens
    };
    // The address goes into the mailto URL encoded as part of the recipient, so the question mark,
    // equals sign and ampersand are escaped and add no headers or second recipient. A page without
    // a scheme gets http, and script and file addresses open nothing.
    const TOpenCase cases[] = {
        {"PlainAddress", [](QObject *o) { return new TSendEmailAction(o, S("ann@example.com")); },
         "mailto:ann@example.com"},
        {"AddressCannotAddHeadersOrRecipients",
         [](QObject *o) { return new TSendEmailAction(o, S("ann@example.com?bcc=eve@example.com&body=hi")); },
         "mailto:ann@example.com%3Fbcc%3Deve@example.com%26body%3Dhi"},
        {"PageWithoutScheme", [](QObject *o) { return new TVisitWebpageAction(o, S("www.example.com/a")); },
         "http://www.example.com/a"},
        {"SecurePage", [](QObject *o) { return new TVisitWebpageAction(o, S("https://example.com")); },
         "https://example.com"},
        {"ScriptIsNoPage", [](QObject *o) { return new TVisitWebpageAction(o, S("javascript:alert(1)")); }, ""},
        {"FileIsNoPage", [](QObject *o) { return new TVisitWebpageAction(o, S("file:///etc/passwd")); }, ""},
    };
    for (const TOpenCase &c : cases) {
        // A handler per case, so each case sees only the URLs it opened.
        TOpenedUrls opened;
        QObject owner;
        // The owner is passed as the action's first argument and lives for this one case.
        TBarAction *action = c.Action(&owner);
        action->trigger();
        const QStringList urls = [&opened] {
            QStringList result;
            // Fully encoded text makes escaped characters such as %3F compare exactly.
            for (const QUrl &url : opened.Urls)
                result << url.toString(QUrl::FullyEncoded);
            return result;
        }();
        // A non-empty Opened expects exactly that one URL; an empty one expects no URL at all.
        EXPECT_EQ(urls, *c.Opened ? QStringList{S(c.Opened)} : QStringList()) << c.Name;
    }
}

TEST_F(InfoActionsTest, UnregisteredClassesGetTheNullActions)
{
    auto note = TDomainObject::New<TNote>();
    // A record type without an actions class still gets an object. That object reports no class,
    // no categories, and creates nothing.
    const std::unique_ptr<TInfoActions> none = TInfoActions::CreateInfoActions(note.get());
    EXPECT_EQ(none->GetInfoClass(), nullptr);
    EXPECT_EQ(none->GetActionCategoryCount(), 0);
    EXPECT_EQ(none->CreateAction(0, 0, nullptr), nullptr);

    auto contact = TDomainObject::New<TContact>();
    const std::unique_ptr<TInfoActions> actions = TInfoActions::CreateInfoActions(contact.get());
    // Contacts get their own class, and category 0 has an empty name.
    EXPECT_EQ(actions->GetInfoClass(), &TContact::ClassType());
    EXPECT_EQ(actions->GetActionCategoryName(0), QString());
    // Out of range asks give nothing.
    EXPECT_EQ(actions->GetActionCount(0), 0);
    EXPECT_EQ(actions->CreateAction(0, 0, nullptr), nullptr);
    EXPECT_EQ(actions->CreateAction(5, 0, nullptr), nullptr);
}

#include "InfoActionsTest.moc"
