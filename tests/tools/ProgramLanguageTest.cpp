// The whole program in another language: the language files that ship,
// chosen through the main window's Language menu, with the main window on
// the contact list and a contact open in its editor. This test program is
// the one that links every layer of the program.
#include "tests/tools/ProgramWindowsFixture.h"

#include "calendar/BuiltInCalendars.h"
#include "calendar/CalendarMgr.h"
#include "calendar/GregorianCalendar.h"
#include "calendar/eventtask/EventTaskBase.h"
#include "calendar/labels/EventLabel.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendarui/CalendarUiLayer.h"
#include "calendarui/eventeditors/EventTaskSoundSettingForm.h"
#include "calendarui/labels/LabelManagerForm.h"
#include "calendarui/labels/SelectLabelsForm.h"
#include "calendarui/recurrence/RecurrenceSettingFrame.h"
#include "editors/otherlists/EmailAccountViewForm.h"
#include "editors/otherlists/FTPAccountViewForm.h"
#include "editors/otherlists/FavoriteURLViewForm.h"
#include "editors/otherlists/NoteViewForm.h"
#include "editors/otherlists/PasswordViewForm.h"
#include "editors/otherlists/SoftRegCodeViewForm.h"
#include "editors/otherlists/StickyNoteViewForm.h"
#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "tools/export/ExportForm.h"
#include "tools/export/ReportBuilderForm.h"
#include "calendarui/eventeditors/QueryDeleteEventKindForm.h"
#include "calendarui/eventeditors/QueryEditEventKindForm.h"
#include "calendarui/holidays/ImportHolidaysForm.h"
#include "calendarui/reminders/ReminderForm.h"
#include "datafile/services/MainWindowServices.h"
#include "editors/EditorsLayer.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"
#include "shell/mainform/MainForm.h"
#include "shell/workpage/NullWorkPageForm.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "tools/ToolsLayer.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace ProgramLanguageTest {

// Where a text shows: the object names from the window down (an object
// without a name by its class and place among its siblings), and what of the
// object it is.
QString PlaceOf(const QObject *AObject, const QObject *AWindow)
{
    QStringList names;
    for (const QObject *object = AObject; object && object != AWindow; object = object->parent()) {
        QString name = object->objectName();
        if (name.isEmpty() && object->parent())
            name = QStringLiteral("%1#%2")
                       .arg(QString::fromLatin1(object->metaObject()->className()))
                       .arg(object->parent()->children().indexOf(const_cast<QObject *>(object)));
        names.prepend(name);
    }
    names.prepend(QString::fromLatin1(AWindow->metaObject()->className()));
    return names.join(u'/');
}

// Whether AObject belongs to AWindow and not to a window inside it (a record
// editor is a window of its own, though the main window owns it).
bool InWindow(const QObject *AObject, const QWidget *AWindow)
{
    for (const QObject *object = AObject; object && object != AWindow; object = object->parent()) {
        if (object->isWidgetType() && static_cast<const QWidget *>(object)->isWindow()
            && !qobject_cast<const QMenu *>(object))
            return false;
    }
    return true;
}

// Every text a window shows a user: its caption, the items of its menus
// and toolbars and its named actions, menu titles, captions and hints of
// controls, tab pages, column captions, list items and the navigation bar's
// groups. The texts of edit boxes (a user's data) are not among them.
std::map<QString, QString> TextsOf(QWidget *AWindow)
{
    std::map<QString, QString> texts;
    auto add = [&texts](const QString &APlace, const QString &AText) {
        if (!AText.trimmed().isEmpty())
            texts[APlace] = AText;
    };
    add(PlaceOf(AWindow, AWindow) + QStringLiteral(":title"), AWindow->windowTitle());
    for (QObject *object : AWindow->findChildren<QObject *>()) {
        if (!InWindow(object, AWindow))
            continue;
        const QString place = PlaceOf(object, AWindow);
        if (auto *action = qobject_cast<QAction *>(object)) {
            if (!action->isSeparator() && !action->objectName().isEmpty())
                add(place + QStringLiteral(":text"), action->text());
            continue;
        }
        if (auto *group = qobject_cast<TNavBarGroup *>(object)) {
            add(place + QStringLiteral(":caption"), group->Caption());
            continue;
        }
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget)
            continue;
        // Qt's menu of the menu bar's items that do not fit: what it holds
        // depends on the width of the texts.
        if (qobject_cast<QMenu *>(widget) && widget->objectName().isEmpty() && qobject_cast<QMenuBar *>(widget->parent()))
            continue;
        add(place + QStringLiteral(":hint"), widget->toolTip());
        if (qobject_cast<QMenu *>(widget) || qobject_cast<QMenuBar *>(widget) || qobject_cast<QToolBar *>(widget)) {
            if (auto *menu = qobject_cast<QMenu *>(widget))
                add(place + QStringLiteral(":title"), menu->title());
            const QList<QAction *> items = widget->actions();
            for (int i = 0; i < items.size(); ++i) {
                if (!items[i]->isSeparator())
                    add(place + QStringLiteral(":item%1").arg(i), items[i]->text());
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            auto *tool = qobject_cast<QToolButton *>(widget);
            if (!tool || !tool->defaultAction())
                add(place + QStringLiteral(":text"), button->text());
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            add(place + QStringLiteral(":placeholder"), edit->placeholderText());
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            add(place + QStringLiteral(":text"), label->text());
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            add(place + QStringLiteral(":title"), box->title());
        } else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(place + QStringLiteral(":tab%1").arg(i), tabs->tabText(i));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            if (!combo->isEditable()) {
                for (int i = 0; i < combo->count(); ++i)
                    add(place + QStringLiteral(":item%1").arg(i), combo->itemText(i));
            }
        } else if (auto *tree = qobject_cast<QTreeWidget *>(widget)) {
            QList<QTreeWidgetItem *> items;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                items << tree->topLevelItem(i);
            for (int i = 0; i < items.size(); ++i) {
                for (int child = 0; child < items[i]->childCount(); ++child)
                    items << items[i]->child(child);
                add(place + QStringLiteral(":node%1").arg(i), items[i]->text(0));
            }
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            if (QAbstractItemModel *model = header->model(); model && !header->isHidden()) {
                for (int i = 0; i < header->count(); ++i)
                    add(place + QStringLiteral(":column%1").arg(i),
                        model->headerData(i, header->orientation()).toString());
            }
        }
    }
    return texts;
}

// Whether a text is written in a language: it has letters, and it is no
// web address and no colour code.
bool InALanguage(const QString &AText)
{
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression colour(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return AText.contains(letter) && !AText.contains(QStringLiteral("://")) && !colour.match(AText).hasMatch();
}

// The texts of ABefore that AAfter shows unchanged ("place: text"), but for
// those that are the same in every language (AKept).
QStringList Unchanged(const std::map<QString, QString> &ABefore, const std::map<QString, QString> &AAfter,
                      const QStringList &AKept)
{
    QStringList result;
    for (const auto &[place, text] : ABefore) {
        const auto after = AAfter.find(place);
        if (after != AAfter.end() && after->second == text && InALanguage(text) && !AKept.contains(text))
            result << place + QStringLiteral(": ") + text;
    }
    return result;
}

// The texts of ABefore that AAfter shows otherwise ("place: before -> after").
QStringList Changed(const std::map<QString, QString> &ABefore, const std::map<QString, QString> &AAfter)
{
    QStringList result;
    for (const auto &[place, text] : ABefore) {
        const auto after = AAfter.find(place);
        const QString now = after == AAfter.end() ? QStringLiteral("<gone>") : after->second;
        if (now != text)
            result << place + QStringLiteral(": ") + text + QStringLiteral(" -> ") + now;
    }
    return result;
}

class ProgramLanguageTest : public ProgramWindowsTest
{};

TEST_F(ProgramLanguageTest, AllTextsFollowTheLanguageChosenInTheMenuAndComeBack)
{
    const int contact = NewContact(QStringLiteral("Ann Baker"), QStringLiteral("Baker & Sons"));
    TMainForm *main = ShownMainForm();
    // Every language file that ships is offered.
    QStringList offered;
    for (QAction *item : main->siToolsLanguage->actions())
        offered << item->text();
    EXPECT_TRUE(main->siToolsLanguage->menuAction()->isVisible());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("简体中文"), QStringLiteral("English")}))
        << offered.join(u'|').toStdString();

    // The contact list, and the contact in its editor.
    ASSERT_NE(qobject_cast<TInfoViewBaseForm *>(main->GetCurrWorkPage()), nullptr);
    QWidget *editor = TEditInfoBaseForm::ExecuteForEdit(nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()),
                                                        contact, NullID);
    ASSERT_NE(editor, nullptr);
    Settle();
    QWidget *page = main->GetCurrWorkPage();
    const std::map<QString, QString> englishMain = TextsOf(main);  // the page among them
    const std::map<QString, QString> englishEditor = TextsOf(editor);

    ChooseLanguage(QStringLiteral("Chinese_Simpl.lng"));
    ASSERT_EQ(main->GetCurrWorkPage(), page);
    // Names stay as they are: of the product, the languages and the user,
    // and what the data file was made with (the contact, the messenger
    // titles and the names of the custom fields).
    QStringList kept = {TAppInfo::ProductName(), QStringLiteral("English"), QStringLiteral("SYSDBA"),
                        QStringLiteral("Ann Baker"), QStringLiteral("Baker & Sons"), QStringLiteral("ICQ"),
                        QStringLiteral("AOL Messenger"), QStringLiteral("MSN Messenger"),
                        QStringLiteral("Custom Messenger")};
    for (int i = 1; i <= 8; ++i)
        kept << QStringLiteral("Custom %1").arg(i);
    // The label names of the Label menus are the file's own rows.
    for (const auto &[place, text] : englishMain)
        if (place.contains(QStringLiteral("siEditEventLabel:item")) || place.contains(QStringLiteral("siEditTaskLabel:item")))
            kept << text;
    const QStringList stayed =
        Unchanged(englishMain, TextsOf(main), kept) + Unchanged(englishEditor, TextsOf(editor), kept);
    EXPECT_EQ(stayed.size(), 0) << "Texts still in English:\n" << stayed.join(u'\n').toStdString();

    ChooseLanguage(QStringLiteral("English.lng"));
    const QStringList changed = Changed(englishMain, TextsOf(main)) + Changed(englishEditor, TextsOf(editor));
    EXPECT_EQ(changed.size(), 0) << "Texts not back in English:\n" << changed.join(u'\n').toStdString();
}

// Keeps the texts of the question boxes shown and answers them with Escape.
class TQuestionTexts : public IkwDialogPresenter
{
public:
    TQuestionTexts() { TkwDialogPresenter::Install(this); }
    ~TQuestionTexts() override { TkwDialogPresenter::Install(nullptr); }
    TQuestionTexts(const TQuestionTexts &) = delete;
    TQuestionTexts &operator=(const TQuestionTexts &) = delete;

    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Texts = TextsOf(box);
            Texts[QStringLiteral("question:text")] = box->text();
        } else if (auto *form = qobject_cast<TQueryEventKindForm *>(ADialog)) {
            // The event's name is the user's, not a text to translate.
            form->lblEventName->clear();
            Texts = TextsOf(form);
            Texts[QStringLiteral("question:text")] = QStringLiteral("Staff meeting ") + form->lblPrompt->text();
        }
        return QDialog::Rejected;
    }

    std::map<QString, QString> Texts;
};

// The windows and the question of the calendar part come up in the chosen
// language, as they are made after the choice. (A suite of its own: the
// main window of the suite above closes the file as it goes.)
class CalendarWindowsLanguageTest : public ProgramLanguageTest
{};

TEST_F(CalendarWindowsLanguageTest, TheCalendarWindowsComeUpInTheChosenLanguage)
{
    const auto texts = [] {
        std::map<QString, QString> all;
        const std::unique_ptr<QWidget> holidays(CreateForm<TImportHolidaysForm>(nullptr));
        all.merge(TextsOf(holidays.get()));
        const std::unique_ptr<QWidget> reminders(CreateForm<TReminderForm>(nullptr));
        all.merge(TextsOf(reminders.get()));
        TQuestionTexts question;
        TDeleteEventKind kind = dekEvent;
        EXPECT_FALSE(TQueryDeleteEventKindForm::Execute(QStringLiteral("Staff meeting"), kind));
        all.merge(question.Texts);
        TEditEventKind editKind = eekEvent;
        EXPECT_FALSE(TQueryEditEventKindForm::Execute(QStringLiteral("Staff meeting"), editKind));
        all.merge(question.Texts);
        return all;
    };
    const std::map<QString, QString> english = texts();
    EXPECT_EQ(english.at(QStringLiteral("TImportHolidaysForm:title")), QStringLiteral("Import Holidays"));
    EXPECT_EQ(english.at(QStringLiteral("question:text")).left(14), QStringLiteral("Staff meeting "));

    TkwMultiLang::Sole()->Localize(QStringLiteral("Chinese_Simpl.lng"));
    const std::map<QString, QString> chinese = texts();
    const QStringList stayed = Unchanged(english, chinese, {});
    EXPECT_EQ(stayed.size(), 0) << "Texts still in English:\n" << stayed.join(u'\n').toStdString();
    EXPECT_EQ(chinese.at(QStringLiteral("TImportHolidaysForm:title")), QStringLiteral("导入节日"));
}

// The list pages of the other record types (with their all-fields panes) and
// the recurrence frame of an event follow a switch while they are open, the
// festival phrase among the frame's texts; the dialogs of export, report,
// labels and the reminder sound come up in the chosen language.
class OtherWindowsLanguageTest : public ProgramLanguageTest
{};

TEST_F(OtherWindowsLanguageTest, TheListPagesFramesAndDialogsFollowTheLanguage)
{
    std::vector<std::unique_ptr<QWidget>> pages;
    pages.emplace_back(CreateForm<TNoteViewForm>(nullptr));
    pages.emplace_back(CreateForm<TPasswordViewForm>(nullptr));
    pages.emplace_back(CreateForm<TSoftRegCodeViewForm>(nullptr));
    pages.emplace_back(CreateForm<TEmailAccountViewForm>(nullptr));
    pages.emplace_back(CreateForm<TFTPAccountViewForm>(nullptr));
    pages.emplace_back(CreateForm<TFavoriteURLViewForm>(nullptr));
    pages.emplace_back(CreateForm<TStickyNoteViewForm>(nullptr));
    // An event that recurs every year 3 days after Easter (28 March 2027),
    // its recurrence frame in a window as the event editor holds it; the
    // calendars of the file known, as in the program.
    RegisterBuiltInCalendars();
    TCalendarMgr::Sole()->LoadCalendars();
    const auto calendarsGone = qScopeGuard([] { TCalendarMgr::Sole()->ClearCalendars(); });
    ASSERT_TRUE(TCalendarMgr::Sole()->HasCalendarWithFestival());
    TRecurrenceInfo rule;
    TRecurrenceInfo::SetAsDefault(rule, 60, TDateTimeConv::EncodeDate(2027, 3, 31) + TDateTimeConv::EncodeTime(10, 0, 0, 0));
    rule.SetRecurrencePattern(rpRegular);
    rule.SetCalendarID(TCalendarMgr::Sole()->GetGregorianCalendarID());
    rule.SetFestivalIdentifier(TGregorianCalendar::EasterIdentifier);
    rule.SetRecurrenceTimes(10);
    const std::unique_ptr<TkwBaseForm> editor(CreateForm<TkwBaseForm>(nullptr));
    auto *frame = CreateForm<TRecurrenceSettingFrame>(editor.get());
    frame->SetEventOrTaskType(eottEvent);
    frame->LoadData(&rule, nullptr);

    const auto openTexts = [&] {
        std::map<QString, QString> all;
        for (const std::unique_ptr<QWidget> &page : pages)
            all.merge(TextsOf(page.get()));
        all.merge(TextsOf(editor.get()));
        return all;
    };
    const auto dialogTexts = [] {
        std::map<QString, QString> all;
        const int contacts = ContactTypeID();
        std::vector<std::unique_ptr<QWidget>> dialogs;
        dialogs.emplace_back(CreateForm<TExportForm>(nullptr, contacts, QString(), NullID, nullptr, nullptr, QList<int>()));
        dialogs.emplace_back(CreateForm<TReportBuilderForm>(nullptr, nullptr, contacts, QString(), NullID, nullptr,
                                                            nullptr, QList<int>()));
        dialogs.emplace_back(CreateForm<TLabelManagerForm>(TEventLabel::ClassType(), nullptr));
        dialogs.emplace_back(CreateForm<TSelectLabelsForm>(TEventLabel::ClassType(), QList<int>(), nullptr));
        dialogs.emplace_back(CreateForm<TEventTaskSoundSettingForm>(static_cast<TEventTaskBase *>(nullptr), nullptr));
        for (const std::unique_ptr<QWidget> &dialog : dialogs)
            all.merge(TextsOf(dialog.get()));
        return all;
    };
    // Whether a window shows AText somewhere (a column caption, say).
    const auto shows = [](const std::map<QString, QString> &ATexts, const QString &AText) {
        return std::any_of(ATexts.begin(), ATexts.end(), [&AText](const auto &AEntry) { return AEntry.second == AText; });
    };
    const std::map<QString, QString> english = openTexts();
    const std::map<QString, QString> englishDialogs = dialogTexts();
    EXPECT_TRUE(shows(english, QStringLiteral("Content Brief")));
    EXPECT_TRUE(shows(englishDialogs, QStringLiteral("Select Labels")));
    EXPECT_EQ(frame->lblFestival1->text(), QStringLiteral("3 day(s) after"));
    EXPECT_EQ(frame->lblFestival2->text(), QStringLiteral("of the year"));
    EXPECT_EQ(frame->rbRegular->text(), QStringLiteral("Regu&lar"));

    TkwMultiLang::Sole()->Localize(QStringLiteral("Chinese_Simpl.lng"));
    Settle();
    // The names of the labels, calendars, festivals and sound files are the
    // data file's and the program folder's own.
    // The weekday names are the system's (its locale, as the dates it
    // shows).
    QStringList kept = {QStringLiteral("Alarm.wav")};
    for (int day = 1; day <= 7; ++day)
        kept << TDateFormatSettings::System().LongDayName(day);
    const std::map<QString, QString> chinese = openTexts();
    const QStringList stayed = Unchanged(english, chinese, kept) + Unchanged(englishDialogs, dialogTexts(), kept);
    EXPECT_EQ(stayed.size(), 0) << "Texts still in English:\n" << stayed.join(u'\n').toStdString();
    EXPECT_TRUE(shows(chinese, QStringLiteral("内容摘要")));
    EXPECT_EQ(frame->lblFestival1->text(), QStringLiteral("3 天后"));
    EXPECT_EQ(frame->lblFestival2->text(), QStringLiteral("（每年）"));
    EXPECT_EQ(frame->rbRegular->text(), QStringLiteral("按节日(&L)"));

    TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
    Settle();
    const QStringList changed = Changed(english, openTexts());
    EXPECT_EQ(changed.size(), 0) << "Texts not back in English:\n" << changed.join(u'\n').toStdString();
}

} // namespace ProgramLanguageTest
