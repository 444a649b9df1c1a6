/*
 * Tests the message form built by CreateKwMessageDialog and the KwMessageDlg helpers. It covers
 * the buttons (order, captions, results, keys and mnemonics), the close box, help, the
 * don't-show-again check box, layout, icons, placement, clipboard copy, and forms run with a
 * procedure. A TExecPresenter callback takes the place of the modal loop: it gets the showing form
 * and acts as the user would. It returns -1 to let the form's own result through, or another
 * value, such as CStillOpen for a form still visible, which ShowModal then answers. Parameter
 * tables drive the button set, button result, mnemonic and waiting box tests.
 */
#include "tests/ui/ShippedLanguage.h"
#include "tests/ui/UiTestSupport.h"

#include "tests/foundation/gui/MessageBoxTestSupport.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/KwUtils.h"
#include "foundation/dialogs/ModalResult.h"
#include "ui/forms/KwBaseMainForm.h"
#include "ui/KwCreateForm.h"
#include "ui/dialogs/KwMessageDlg.h"
#include "ui/dialogs/KwMessageForm.h"
#include "ui/forms/ModalFormMonitor.h"

#include <QtCore/QDeadlineTimer>
#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

// Records a test failure when the dialog is not a message form, and returns null in that case.
TkwMessageForm *AsMessageForm(QDialog *ADialog)
{
    auto *form = qobject_cast<TkwMessageForm *>(ADialog);
    EXPECT_NE(form, nullptr);
    return form;
}

// Object names in the order the form lists its buttons, so the comparison checks the order as well
// as the set.
QStringList NamesOf(const QList<QPushButton *> &AButtons)
{
    QStringList names;
    for (const QPushButton *button : AButtons)
        names.append(button->objectName());
    return names;
}

// Looks a button up by object name, which equals its kind without the mb prefix ("Yes",
// "NoToAll"). It gives null when the form has no such button, which the services test uses to tell
// the busy notice apart.
QPushButton *Button(TkwMessageForm *AForm, const char *AName)
{
    return AForm->findChild<QPushButton *>(QString::fromLatin1(AName));
}

// Result that means "still open after the key": the test closes the form.
constexpr int CStillOpen = 99;

// One button set. Names is the expected order of object names, whatever order is given to
// MsgDlgButtons. Default names the button expected to be default and focused, and EscapeResult is
// what Escape answers.
struct TButtonSetCase
{
    const char *Name;
    TMsgDlgButtons Buttons;
    QStringList Names;
    const char *Default;
    int EscapeResult; // CStillOpen: Escape does nothing
    friend void PrintTo(const TButtonSetCase &c, std::ostream *os) { *os << c.Name; }
};

// The order given does not matter: {mbCancel, mbNo, mbYes} shows Yes, No, Cancel. Escape answers
// the Cancel button, or No when there is no Cancel; with Abort, Retry and Ignore, nothing answers
// it. Retry is default even when it stands after Cancel. In the set with every kind, mbClose makes
// no button, leaving 11.
const TButtonSetCase CButtonSetCases[] = {
    {"OK", MsgDlgButtons({mbOK}), {"OK"}, "OK", mrOk},
    {"YesNo", MsgDlgButtons({mbYes, mbNo}), {"Yes", "No"}, "Yes", mrNo},
    {"YesNoCancel", MsgDlgButtons({mbCancel, mbNo, mbYes}), {"Yes", "No", "Cancel"}, "Yes", mrCancel},
    {"OKCancel", MsgDlgButtons({mbOK, mbCancel}), {"OK", "Cancel"}, "OK", mrCancel},
    {"RetryCancel", MsgDlgButtons({mbRetry, mbCancel}), {"Cancel", "Retry"}, "Retry", mrCancel},
    {"AbortRetryIgnore", MsgDlgButtons({mbAbort, mbRetry, mbIgnore}), {"Abort", "Retry", "Ignore"}, "Retry",
     CStillOpen},
    {"Every",
     MsgDlgButtons({mbHelp, mbYesToAll, mbNoToAll, mbAll, mbIgnore, mbRetry, mbAbort, mbCancel, mbOK, mbNo, mbYes,
                    mbClose}),
     {"Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll", "Help"}, "OK",
     mrCancel},
};

class MessageFormButtons : public ::testing::TestWithParam<TButtonSetCase>
{
};

// Buttons stand in the fixed order with the catalogue's captions; the default
// button takes the focus; Escape presses the cancel button.
TEST_P(MessageFormButtons, OrderCaptionsDefaultAndEscape)
{
    const TButtonSetCase &c = GetParam();
    // No owner, and false as the last argument, which leaves the don't-show-again check box out,
    // as the layout test shows.
    std::unique_ptr<TkwMessageForm> form(
        CreateKwMessageDialog(nullptr, QStringLiteral("Question?"), mtConfirmation, c.Buttons, false));
    EXPECT_EQ(NamesOf(form->Buttons()), c.Names);
    ASSERT_NE(form->DefaultButton(), nullptr);
    EXPECT_EQ(form->DefaultButton()->objectName(), QString::fromLatin1(c.Default));
    EXPECT_TRUE(form->DefaultButton()->isDefault());

    QWidget *focused = nullptr;
    // Escape is sent to the form itself after recording what has the focus; a form that Escape
    // left open is reported as CStillOpen.
    TExecPresenter presenter([&](QDialog *ADialog) {
        focused = ADialog->focusWidget();
        QTest::keyClick(ADialog, Qt::Key_Escape);
        return ADialog->isVisible() ? CStillOpen : -1;
    });
    EXPECT_EQ(form->ShowModal(), c.EscapeResult);
    EXPECT_EQ(focused, form->DefaultButton());
}

INSTANTIATE_TEST_SUITE_P(Sets, MessageFormButtons, ::testing::ValuesIn(CButtonSetCases),
                         [](const auto &info) { return std::string(info.param.Name); });

struct TButtonResultCase
{
    const char *Name;
    TMsgDlgBtn Kind;
    int ModalResult;
    friend void PrintTo(const TButtonResultCase &c, std::ostream *os) { *os << c.Name; }
};

// Each kind's modal result is written as a plain number, so a change in the numbering of the mr
// constants fails here.
const TButtonResultCase CButtonResultCases[] = {
    {"Yes", mbYes, 6},     {"No", mbNo, 7},           {"OK", mbOK, 1},
    {"Cancel", mbCancel, 2}, {"Abort", mbAbort, 3},     {"Retry", mbRetry, 4},
    {"Ignore", mbIgnore, 5}, {"All", mbAll, 12},         {"NoToAll", mbNoToAll, 13},
    {"YesToAll", mbYesToAll, 14},
};

class MessageFormButtonResult : public ::testing::TestWithParam<TButtonResultCase>
{
};

TEST_P(MessageFormButtonResult, ClickAnswersTheButtonsModalResult)
{
    const TButtonResultCase &c = GetParam();
    // Help is added beside each kind; as the help test shows, Help does not close the form, so the
    // result comes from the clicked button alone.
    std::unique_ptr<TkwMessageForm> form(CreateKwMessageDialog(
        nullptr, QStringLiteral("Go on?"), mtWarning, MsgDlgButtons({c.Kind, mbHelp}), false));
    QPushButton *button = Button(form.get(), c.Name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), TkwRSStore::Sole()->GetMsgDlgBtnCaptions(c.Kind));
    TExecPresenter presenter([&](QDialog *) {
        button->click();
        return -1;
    });
    EXPECT_EQ(form->ShowModal(), c.ModalResult);
    // The result stays readable from the form after ShowModal has returned.
    EXPECT_EQ(form->ModalResult(), c.ModalResult);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageFormButtonResult, ::testing::ValuesIn(CButtonResultCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(MessageForm, ClosingTheWindowAnswersCancel)
{
    std::unique_ptr<TkwMessageForm> form(CreateKwMessageDialog(
        nullptr, QStringLiteral("Save?"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), false));
    // A form with buttons keeps its close box, and closing it answers mrCancel even though this
    // set has no Cancel button.
    EXPECT_TRUE(form->HasCloseBox());
    TExecPresenter presenter([](QDialog *ADialog) {
        ADialog->close();
        return -1;
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST(MessageForm, HelpButtonShowsHelpAndLeavesTheFormOpen)
{
    QStringList shown;
    // The help procedure is replaced by one that records the file and topic it is given.
    TkwMessageForm::SetShowHtmlHelpProc(
        [&](const QString &AFile, const QString &ATopic) { shown << AFile << ATopic; });
    bool openAfterHelp = false;
    TExecPresenter presenter([&](QDialog *ADialog) {
        Button(AsMessageForm(ADialog), "Help")->click();
        openAfterHelp = ADialog->isVisible();
        Button(AsMessageForm(ADialog), "OK")->click();
        return -1;
    });
    // -1, -1 ask for the default placement; the help file and topic given here are what the Help
    // button passes on.
    const int result = KwMessageDlgPosHelp(nullptr, QStringLiteral("Look it up"), mtInformation,
                                           MsgDlgButtons({mbOK, mbHelp}), -1, -1, nullptr,
                                           QStringLiteral("/help/book.html"), QStringLiteral("topic7"), nullptr);
    // Cleared at once, because the recorder refers to this test's local list, which ends with the
    // test.
    TkwMessageForm::SetShowHtmlHelpProc(nullptr);
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("/help/book.html"), QStringLiteral("topic7")}));
    EXPECT_EQ(result, mrOk);
}

// The flag is read before the form shows and written after it closes.
TEST(MessageForm, DontShowAgainFlagInAndOut)
{
    // Runs once with the flag clear and once with it set; seenChecked starts opposite to the flag,
    // so a presenter that never ran fails the check.
    for (const bool initial : {false, true}) {
        bool flag = initial;
        bool seenChecked = !initial;
        TExecPresenter presenter([&](QDialog *ADialog) {
            QCheckBox *box = ADialog->findChild<QCheckBox *>(QStringLiteral("DontShowAgain"));
            seenChecked = box->isChecked();
            EXPECT_EQ(box->text(), TkwRSStore::Sole()->MsgDlgDontShowAgain());
            // Clicking the box flips it and Yes closes the form, so the flag comes back as the
            // opposite of what went in.
            box->click();
            Button(AsMessageForm(ADialog), "Yes")->click();
            return -1;
        });
        EXPECT_EQ(KwMessageDlgWithDontShowAgain(nullptr, QStringLiteral("Delete?"), mtConfirmation,
                                                MsgDlgButtons({mbYes, mbNo}), flag),
                  mrYes);
        EXPECT_EQ(seenChecked, initial);
        EXPECT_EQ(flag, !initial);
    }
}

// The owner window goes while the form shows (a queued event closed it) and
// takes the form along: answered as a closed window, the flag as it was, and
// nothing freed twice.
TEST(MessageForm, FormWhoseOwnerGoesAnswersAsClosed)
{
    auto *owner = new QWidget;
    owner->show();
    // The destroyer frees the heap-allocated owner while the form shows, so it is not deleted
    // here; the check box is never touched, so the flag stays true.
    TOwnerDestroyer destroyer(owner);
    bool flag = true;
    EXPECT_EQ(KwMessageDlgWithDontShowAgain(owner, QStringLiteral("Delete?"), mtConfirmation,
                                            MsgDlgButtons({mbYes, mbNo}), flag),
              mrCancel);
    EXPECT_TRUE(destroyer.DialogWentWithOwner);
    EXPECT_TRUE(flag);
    EXPECT_EQ(TModalFormMonitor::Sole()->GetShowingModalForm(), nullptr);
}

// The lower layers reach the same form through the registered services.
TEST(MessageForm, ReachedThroughTheUiServices)
{
    // Registers the UI layer's services for this scope, so TkwUiServices::Get has something to
    // return.
    TScopedUiLayer ui;
    ASSERT_NE(TkwUiServices::Get(), nullptr);
    bool hadCheckBox = false;
    TExecPresenter presenter([&](QDialog *ADialog) {
        // The busy notice has no buttons: its procedure closes it.
        if (QPushButton *ok = Button(AsMessageForm(ADialog), "OK")) {
            hadCheckBox = ADialog->findChild<QCheckBox *>(QStringLiteral("DontShowAgain")) != nullptr;
            ok->click();
        }
        return -1;
    });
    bool flag = false;
    // Through the services the flag comes before the buttons in the argument list; the check box
    // is expected to be on the form.
    EXPECT_EQ(TkwUiServices::Get()->KwMessageDlgWithDontShowAgain(nullptr, QStringLiteral("Done"), mtInformation,
                                                                   flag, MsgDlgButtons({mbOK})),
              mrOk);
    EXPECT_TRUE(hadCheckBox);
    int runs = 0;
    // A busy notice with no buttons: the procedure runs once, and the result it sets is what the
    // call answers.
    EXPECT_EQ(TkwUiServices::Get()->KwMessageDlgWithAutoExec(
                  nullptr, QStringLiteral("Working"), mtInformation,
                  [&](IkwMessageForm *AForm) {
                      ++runs;
                      AForm->SetModalResult(mrOk);
                  },
                  0),
              mrOk);
    EXPECT_EQ(runs, 1);
}

TEST(MessageForm, LayoutOfAShortMessage)
{
    std::unique_ptr<TkwMessageForm> plain(
        CreateKwMessageDialog(nullptr, QStringLiteral("Hi"), mtInformation, MsgDlgButtons({mbOK}), false));
    std::unique_ptr<TkwMessageForm> withBox(
        CreateKwMessageDialog(nullptr, QStringLiteral("Hi"), mtInformation, MsgDlgButtons({mbOK}), true));
    // A short message keeps the least width of 300 and centres the OK button; a 75-pixel button
    // would stand at (300 - 75) / 2 = 112.
    EXPECT_EQ(plain->width(), 300);
    QPushButton *ok = Button(plain.get(), "OK");
    EXPECT_EQ(ok->x(), (300 - ok->width()) / 2);
    EXPECT_EQ(plain->windowTitle(), TkwUtils::GetProductNameFromAppTitle());
    EXPECT_NE(plain->findChild<QLabel *>(QStringLiteral("Image")), nullptr);
    EXPECT_EQ(plain->MessageLabel()->objectName(), QStringLiteral("Message"));
    EXPECT_EQ(plain->MessageLabel()->text(), QStringLiteral("Hi"));
    EXPECT_EQ(plain->DontShowAgainCheckBox(), nullptr);

    EXPECT_EQ(withBox->width(), 300);
    // The check box takes the row where OK stood and pushes OK down by 29, making the form 33
    // higher; the box ends above the moved button.
    EXPECT_EQ(withBox->height(), plain->height() + 33);
    QPushButton *okBelow = Button(withBox.get(), "OK");
    EXPECT_EQ(okBelow->y(), ok->y() + 29);
    EXPECT_EQ(withBox->DontShowAgainCheckBox()->y(), ok->y());
    EXPECT_LT(withBox->DontShowAgainCheckBox()->geometry().bottom(), okBelow->y());
}

TEST(MessageForm, LayoutGrowsWithTheMessageAndHasNoIconForCustom)
{
    // Two hundred repeats give 1000 characters, too many for one line at the least width.
    const QString longText = QString(QStringLiteral("word ")).repeated(200);
    std::unique_ptr<TkwMessageForm> large(
        CreateKwMessageDialog(nullptr, longText, mtError, MsgDlgButtons({mbOK}), false));
    std::unique_ptr<TkwMessageForm> custom(
        CreateKwMessageDialog(nullptr, QStringLiteral("Hi"), mtCustom, MsgDlgButtons({mbOK}), false));
    // The long message widens the form and wraps onto more than one line. Its label stays within
    // half the primary screen's width and above the button.
    EXPECT_GT(large->width(), 300);
    EXPECT_GT(large->MessageLabel()->height(), large->MessageLabel()->fontMetrics().height());
    EXPECT_LE(large->MessageLabel()->width(), QGuiApplication::primaryScreen()->geometry().width() / 2);
    EXPECT_LT(large->MessageLabel()->geometry().bottom(), Button(large.get(), "OK")->y());
    EXPECT_EQ(custom->findChild<QLabel *>(QStringLiteral("Image")), nullptr);
    // mtCustom has no icon, so its message starts further left than the error's, which has one.
    EXPECT_LT(custom->MessageLabel()->x(), large->MessageLabel()->x());
}

// A box that shows while the program waits (for the server, say) has an icon
// of its own, neither the error's nor the information's.
TEST(MessageForm, AWaitingBoxShowsItsOwnIcon)
{
    const auto iconOf = [](TMsgDlgType AType) {
        std::unique_ptr<TkwMessageForm> form(
            CreateKwMessageDialog(nullptr, QStringLiteral("Hi"), AType, MsgDlgButtons({mbAbort}), false));
        const QLabel *image = form->findChild<QLabel *>(QStringLiteral("Image"));
        // A picture to look at, when asked for.
        if (const QString folder = qEnvironmentVariable("QAB_SNAPSHOT_DIR"); !folder.isEmpty() && AType == mtWait)
            form->grab().save(folder + QStringLiteral("/WaitingMessageForm.png"));
        // A form without an Image label gives a null image, which the assertion on the waiting
        // icon rules out.
        return image ? image->pixmap().toImage() : QImage();
    };
    const QImage waiting = iconOf(mtWait);
    ASSERT_FALSE(waiting.isNull());
    EXPECT_NE(waiting, iconOf(mtError));
    EXPECT_NE(waiting, iconOf(mtInformation));
    EXPECT_NE(waiting, iconOf(mtWarning));
}

// Every button shows its whole caption in the language in use, also after
// forms of another language were shown: the captions are measured for each
// form, with its font and style. (The captions of English and Chinese fit
// the least width of a button; those of a language with longer ones do not.)
TEST(MessageForm, ButtonsAreAsWideAsTheCaptionsOfTheLanguageInUseNeed)
{
    // Eleven buttons: every kind except mbClose, which makes no button.
    const TMsgDlgButtons every = MsgDlgButtons(
        {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp});
    const auto expectWholeCaptions = [&](const char *ALanguage) {
        SCOPED_TRACE(ALanguage);
        std::unique_ptr<TkwMessageForm> form(
            CreateKwMessageDialog(nullptr, QStringLiteral("Replace the file?"), mtConfirmation, every, false));
        ASSERT_EQ(form->Buttons().size(), 11);
        EXPECT_EQ(Button(form.get(), "NoToAll")->text(), TkwRSStore::Sole()->MsgDlgNoToAll());
        for (const QPushButton *button : form->Buttons()) {
            QStyleOptionButton option;
            option.initFrom(button);
            // The width a caption needs: its text measured with the ampersand hidden, plus the
            // style's button margin and twice its frame width, all taken from this button's own
            // font and style.
            const int frame = 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
            const int caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
            EXPECT_GE(button->width(), caption + margin + frame) << button->text().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
        // The row of buttons stays inside the form.
        EXPECT_GE(form->Buttons().first()->x(), 0);
        EXPECT_LE(form->Buttons().last()->geometry().right(), form->width());
    };
    expectWholeCaptions("English");
    {
        // Loads the shipped language file for this block; the assertion checks that the store
        // answers with that language's caption before any widths are looked at.
        const TShippedLanguage chinese(QStringLiteral("Chinese_Simpl.lng"));
        ASSERT_EQ(TkwRSStore::Sole()->MsgDlgNoToAll(), QStringLiteral("全部否(&O)"));
        expectWholeCaptions("Chinese");
    }
    {
        // Overrides two captions with ones longer than a button's least width; the override ends
        // with the block.
        TScopedLanguageFile longer;
        longer.Set(QStringLiteral("kwStrings"), QStringLiteral("MsgDlgNoToAll"),
                   QStringLiteral("Nein, für &alle weiteren Dateien"));
        longer.Set(QStringLiteral("kwStrings"), QStringLiteral("YesToAll"),
                   QStringLiteral("Ja, für alle &weiteren Dateien"));
        expectWholeCaptions("longer captions");
    }
    // Back to English after the wider captions: the buttons must be measured again rather than
    // keep the widths of the last language.
    expectWholeCaptions("English again");
}

TEST(MessageForm, PlacedOnItsOwnerOrWhereAsked)
{
    std::unique_ptr<TkwBaseMainForm> owner(CreateForm<TkwBaseMainForm>());
    owner->setGeometry(100, 120, 600, 400);
    owner->show();
    QPoint centre, placed;
    TExecPresenter presenter([&](QDialog *ADialog) {
        (centre.isNull() ? centre : placed) = ADialog->pos() == QPoint(7, 9)
            ? QPoint(7, 9)
            : ADialog->geometry().center();
        Button(AsMessageForm(ADialog), "OK")->click();
        return -1;
    });
    // With -1, -1 the form is centred on its owner; with 7, 9 it stands at that point.
    KwMessageDlgPosHelp(owner.get(), QStringLiteral("Hi"), mtInformation, MsgDlgButtons({mbOK}), -1, -1, nullptr,
                        QString(), QString(), nullptr);
    KwMessageDlgPosHelp(owner.get(), QStringLiteral("Hi"), mtInformation, MsgDlgButtons({mbOK}), 7, 9, nullptr,
                        QString(), QString(), nullptr);
    const QPoint offset = centre - owner->geometry().center(); // odd sizes round
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);
    EXPECT_EQ(placed, QPoint(7, 9));
}

// When YesCaption is set, both captions are written to the kwStrings section under MsgDlgYes and
// MsgDlgNo; NoCaption is read only then.
struct TMnemonicCase
{
    const char *Name;
    const char *YesCaption;  // nullptr: the built-in English caption
    const char *NoCaption;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Result;  // CStillOpen: the key answers nothing
    friend void PrintTo(const TMnemonicCase &c, std::ostream *os) { *os << c.Name; }
};

// With the English captions, Y and N answer whether or not Shift is held, while an unmarked letter
// and Ctrl+Y do nothing. Once the captions change, Y no longer answers.
const TMnemonicCase CMnemonicCases[] = {
    {"EnglishY", nullptr, nullptr, Qt::Key_Y, Qt::NoModifier, mrYes},
    {"EnglishN", nullptr, nullptr, Qt::Key_N, Qt::NoModifier, mrNo},
    {"EnglishShiftY", nullptr, nullptr, Qt::Key_Y, Qt::ShiftModifier, mrYes},
    {"LetterNotUnderlined", nullptr, nullptr, Qt::Key_E, Qt::NoModifier, CStillOpen},
    {"CtrlYIsNoAnswer", nullptr, nullptr, Qt::Key_Y, Qt::ControlModifier, CStillOpen},
    {"ChineseY", "\u662F(&Y)", "\u5426(&N)", Qt::Key_Y, Qt::NoModifier, mrYes},
    {"ChineseN", "\u662F(&Y)", "\u5426(&N)", Qt::Key_N, Qt::NoModifier, mrNo},
    // The letters are the language file's: "&Ja" and "N&ein" answer to j and e.
    {"OtherLanguageJ", "&Ja", "N&ein", Qt::Key_J, Qt::NoModifier, mrYes},
    {"OtherLanguageE", "&Ja", "N&ein", Qt::Key_E, Qt::NoModifier, mrNo},
    {"OtherLanguageY", "&Ja", "N&ein", Qt::Key_Y, Qt::NoModifier, CStillOpen},
};

class MessageFormMnemonics : public ::testing::TestWithParam<TMnemonicCase>
{
};

// A question answers to the underlined letters of its buttons, typed without
// Alt, as the desktop's own boxes do; the key goes where the user's key goes
// (the focused default button).
TEST_P(MessageFormMnemonics, UnderlinedLetterPressesItsButton)
{
    const TMnemonicCase &c = GetParam();
    TScopedLanguageFile language;
    if (c.YesCaption) {
        language.Set(QStringLiteral("kwStrings"), QStringLiteral("MsgDlgYes"), QString::fromUtf8(c.YesCaption));
        language.Set(QStringLiteral("kwStrings"), QStringLiteral("MsgDlgNo"), QString::fromUtf8(c.NoCaption));
    }
    QString yesCaption;
    TExecPresenter presenter([&](QDialog *ADialog) {
        yesCaption = Button(AsMessageForm(ADialog), "Yes")->text();
        // The key goes to the focused widget, or to the form when nothing has the focus.
        QWidget *focused = ADialog->focusWidget() ? ADialog->focusWidget() : ADialog;
        QTest::keyClick(focused, c.Key, c.Modifiers);
        return ADialog->isVisible() ? CStillOpen : -1;
    });
    bool dontShowAgain = false;
    EXPECT_EQ(KwMessageDlgWithDontShowAgain(nullptr, QStringLiteral("Delete?"), mtConfirmation,
                                            MsgDlgButtons({mbYes, mbNo}), dontShowAgain),
              c.Result);
    // The English Yes caption is expected to be "&Yes", which is why Y answers without a language
    // file.
    EXPECT_EQ(yesCaption, c.YesCaption ? QString::fromUtf8(c.YesCaption) : QStringLiteral("&Yes"));
    // Letters that answer the question leave the don't-show-again flag as it was.
    EXPECT_FALSE(dontShowAgain);
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageFormMnemonics, ::testing::ValuesIn(CMnemonicCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// The check box's underlined letter ticks it and answers nothing.
TEST(MessageForm, UnderlinedLetterOfTheCheckBoxTicksIt)
{
    bool openAfterKey = false;
    TExecPresenter presenter([&](QDialog *ADialog) {
        // D ticks the check box while the form stays open; No then closes it, and the flag is
        // written back as true.
        QTest::keyClick(ADialog->focusWidget(), Qt::Key_D);
        openAfterKey = ADialog->isVisible();
        Button(AsMessageForm(ADialog), "No")->click();
        return -1;
    });
    bool dontShowAgain = false;
    EXPECT_EQ(KwMessageDlgWithDontShowAgain(nullptr, QStringLiteral("Delete?"), mtConfirmation,
                                            MsgDlgButtons({mbYes, mbNo}), dontShowAgain),
              mrNo);
    EXPECT_TRUE(openAfterKey);
    EXPECT_TRUE(dontShowAgain);
}

// Ctrl+C puts the form's texts on the clipboard, each part ending with CR LF.
TEST(MessageForm, CtrlCCopiesTheTexts)
{
    QString title;
    TExecPresenter presenter([&](QDialog *ADialog) {
        title = ADialog->windowTitle();
        QTest::keyClick(ADialog, Qt::Key_C, Qt::ControlModifier);
        return ADialog->isVisible() ? CStillOpen : -1;
    });
    EXPECT_EQ(KwMessageDlgPosHelp(nullptr, QStringLiteral("Disk full"), mtError, MsgDlgButtons({mbOK}), -1, -1,
                                  nullptr, QString(), QString(), nullptr),
              CStillOpen);
    // The copy is a dashed line, the title, a line, the message, a line, each button caption
    // followed by three spaces, and a closing line. Ctrl+C does not close the form.
    const QString line = QStringLiteral("---------------------------\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              line + title + QStringLiteral("\r\n") + line + QStringLiteral("Disk full\r\n") + line
                  + QStringLiteral("OK   \r\n") + line);
}

// A busy notice: no buttons, no close box; only its procedure closes it.
TEST(MessageFormAutoExec, ProcedureClosesAFormWithoutButtons)
{
    TScopedUiLayer ui;
    int runs = 0;
    bool hadCloseBox = true, stayedOpen = false, registered = false;
    // The presenter only returns -1, so the form closes only when the procedure sets a result.
    TExecPresenter presenter([](QDialog *) { return -1; });
    const int result = KwMessageDlgWithAutoExec(nullptr, QStringLiteral("Saving..."), mtInformation, 0,
                                                [&](IkwMessageForm *AForm) {
                                                    ++runs;
                                                    auto *form = dynamic_cast<TkwMessageForm *>(AForm);
                                                    hadCloseBox = form->HasCloseBox();
                                                    // Neither close() nor Escape closes a form without
                                                    // buttons. While the procedure runs, the form is
                                                    // registered with the monitor as the showing modal
                                                    // form.
                                                    form->close();
                                                    QTest::keyClick(form, Qt::Key_Escape);
                                                    stayedOpen = form->isVisible();
                                                    registered = TModalFormMonitor::Sole()->GetShowingModalForm()
                                                        == form;
                                                    AForm->SetBusyCursor(true);
                                                    // The result is mrNone until the procedure sets one,
                                                    // and reading it back gives what was set.
                                                    EXPECT_EQ(AForm->ModalResult(), mrNone);
                                                    AForm->SetModalResult(mrOk);
                                                    EXPECT_EQ(AForm->ModalResult(), mrOk);
                                                });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(hadCloseBox);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(registered);
}

// The reconnect box: one Abort button, the procedure keeps trying; the user
// aborts.
TEST(MessageFormAutoExec, UserAbortsWhileTheProcedureLeavesItOpen)
{
    int runs = 0;
    bool hadCloseBox = false;
    TExecPresenter presenter([](QDialog *ADialog) {
        QTest::qWait(10); // the procedure has run
        // Abort closes the form with mrAbort. The procedure ran once and left the form open; a
        // form with a button keeps its close box.
        Button(AsMessageForm(ADialog), "Abort")->click();
        return -1;
    });
    EXPECT_EQ(KwMessageDlgWithAutoExec(nullptr, QStringLiteral("Reconnecting..."), mtWarning,
                                       MsgDlgButtons({mbAbort}),
                                       [&](IkwMessageForm *AForm) {
                                           ++runs;
                                           hadCloseBox = dynamic_cast<TkwMessageForm *>(AForm)->HasCloseBox();
                                       }),
              mrAbort);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(hadCloseBox);
}

// The box that waits (for the server, say) comes up while the person may be
// typing in another window: Enter, Escape, Space, a letter (the Abort
// button's underlined one too) and its window closed answer nothing, and no
// button takes the focus; a click, or Alt with the letter, aborts.
enum class TWaitingBoxAnswer { waKey, waClose, waClick };

struct TWaitingBoxKeyCase
{
    const char *Name;
    TWaitingBoxAnswer Answer;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Result;
    friend void PrintTo(const TWaitingBoxKeyCase &c, std::ostream *os) { *os << c.Name; }
};

// Every answer except Alt+A and a click is ignored, so the procedure's fallback result, mrOk, is
// what comes back.
const TWaitingBoxKeyCase CWaitingBoxKeyCases[] = {
    {"Enter", TWaitingBoxAnswer::waKey, Qt::Key_Return, Qt::NoModifier, mrOk},
    {"KeypadEnter", TWaitingBoxAnswer::waKey, Qt::Key_Enter, Qt::KeypadModifier, mrOk},
    {"Escape", TWaitingBoxAnswer::waKey, Qt::Key_Escape, Qt::NoModifier, mrOk},
    {"Space", TWaitingBoxAnswer::waKey, Qt::Key_Space, Qt::NoModifier, mrOk},
    {"LetterA", TWaitingBoxAnswer::waKey, Qt::Key_A, Qt::NoModifier, mrOk},
    {"ShiftA", TWaitingBoxAnswer::waKey, Qt::Key_A, Qt::ShiftModifier, mrOk},
    {"WindowClosed", TWaitingBoxAnswer::waClose, Qt::Key_unknown, Qt::NoModifier, mrOk},
    {"AltA", TWaitingBoxAnswer::waKey, Qt::Key_A, Qt::AltModifier, mrAbort},
    {"Click", TWaitingBoxAnswer::waClick, Qt::Key_unknown, Qt::NoModifier, mrAbort},
};

class MessageFormWaitingBoxKeys : public ::testing::TestWithParam<TWaitingBoxKeyCase>
{
};

TEST_P(MessageFormWaitingBoxKeys, OnlyAClickOrAltWithTheLetterAborts)
{
    const TWaitingBoxKeyCase &c = GetParam();
    bool hadCloseBox = true;
    QWidget *focused = nullptr;
    TExecPresenter presenter([](QDialog *) { return -1; });
    // As the reconnect procedure: it waits, letting messages run, until the
    // box is answered; the connection comes back after a while.
    const int result = KwMessageDlgWithAutoExec(
        nullptr, QStringLiteral("Reconnecting..."), mtWait, MsgDlgButtons({mbAbort}), [&](IkwMessageForm *AForm) {
            auto *form = dynamic_cast<TkwMessageForm *>(AForm);
            // Makes the form the active window and lets events run, so keys and focus behave as
            // they would for a box the user sees.
            QApplication::setActiveWindow(form);
            QCoreApplication::processEvents();
            hadCloseBox = form->HasCloseBox();
            focused = form->focusWidget();
            if (c.Answer == TWaitingBoxAnswer::waClose)
                form->close();
            else if (c.Answer == TWaitingBoxAnswer::waClick)
                Button(form, "Abort")->click();
            else
                QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, c.Key, c.Modifiers);
            // Waits up to 10 seconds for an expected abort, or 300 milliseconds for a key that
            // should change nothing. When nothing has answered, mrOk stands for the connection
            // coming back.
            QDeadlineTimer deadline(c.Result == mrAbort ? 10000 : 300);
            while (AForm->ModalResult() == mrNone && !deadline.hasExpired())
                QTest::qWait(10);
            if (AForm->ModalResult() == mrNone)
                AForm->SetModalResult(mrOk);
        });
    EXPECT_EQ(result, c.Result);
    EXPECT_FALSE(hadCloseBox);
    // No button may hold the focus, so a typed Enter or Space reaches no button.
    EXPECT_EQ(focused, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageFormWaitingBoxKeys, ::testing::ValuesIn(CWaitingBoxKeyCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(MessageFormAutoExec, ErrorOfTheProcedurePassesOnAndFreesTheForm)
{
    // QPointer turns null when the shown form is deleted, which tells that the form was freed
    // while the exception passed out.
    QPointer<QDialog> shown;
    TExecPresenter presenter([&](QDialog *ADialog) {
        shown = ADialog;
        return -1;
    });
    // The exception thrown in the procedure passes out of KwMessageDlgWithAutoExec as an
    // Exception.
    EXPECT_THROW(KwMessageDlgWithAutoExec(nullptr, QStringLiteral("Saving..."), mtInformation, 0,
                                          [](IkwMessageForm *) { throw Exception(QStringLiteral("disk full")); }),
                 Exception);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(TModalFormMonitor::Sole()->GetShowingModalForm(), nullptr);
    EXPECT_FALSE(TModalFormMonitor::Sole()->GetHasShowingModalForm());
}

} // namespace
