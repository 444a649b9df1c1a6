/*
 * Says which windows the language-file generator makes, and how each one is built. Windows() pairs
 * each class name, used as the window's section, with a maker that calls CreateForm on that class
 * with fixed arguments, mostly a null parent and empty values. Some makers point into the fixtures
 * this object owns (a file manager, a contact, a text edit, a grid view setting, a sticky note),
 * so the object must outlive every maker it returns. The main window has its own maker.
 * DerivedTexts() and QuestionTexts() give the control lists and section texts that go with the
 * made windows.
 */
#include "scripts/languagefile/LanguageFileWindows.h"

#include "calendar/labels/EventLabel.h"
#include "calendarui/diary/DiaryNavigatorFrame.h"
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
#include "services/news/NewsForm.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/NullWorkPageForm.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "tools/export/ExportForm.h"
#include "tools/export/ReportBuilderForm.h"
#include "calendarui/ContactAllFieldsFrame.h"
#include "calendarui/eventeditors/EventTaskAttachmentFrame.h"
#include "calendarui/eventeditors/EditEventForm.h"
#include "calendarui/activities/ContactActionsFrame.h"
#include "calendarui/taskeditor/EditTaskForm.h"
#include "calendarui/calendarview/CalendarForm.h"
#include "calendarui/calendarview/GoToDateForm.h"
#include "calendarui/eventeditors/QueryDeleteEventKindForm.h"
#include "calendarui/eventeditors/QueryEditEventKindForm.h"
#include "calendarui/today/SelectEventOrTaskTypeForm.h"
#include "calendarui/today/TodayForm.h"
#include "calendarui/diary/DiaryDateViewNavigatorFrame.h"
#include "calendarui/navigator/CalendarNavigatorFrame.h"
#include "calendarui/navigator/CalendarsNavigatorFrame.h"
#include "calendarui/diary/DiaryViewForm.h"
#include "calendarui/eventlist/EventAllFieldsFrame.h"
#include "calendarui/eventlist/EventViewFilterFrame.h"
#include "calendarui/eventlist/EventViewForm.h"
#include "calendarui/eventlist/TaskViewFilterFrame.h"
#include "calendarui/holidays/ImportHolidaysForm.h"
#include "calendarui/reminders/ReminderForm.h"
#include "datafile/VxUtils.h"
#include "editors/EditContactForm.h"
#include "editors/EditFolderForm.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/diary/EditDiaryForm.h"
#include "editors/passwordgen/KwPasswordGeneratorForm.h"
#include "editors/stickynotes/DesktopStickyNoteForm.h"
#include "editors/diary/EditDiaryFrame.h"
#include "editors/other/EditEmailAccountForm.h"
#include "editors/other/EditFTPAccountForm.h"
#include "editors/other/EditFavoriteURLForm.h"
#include "editors/other/EditNoteForm.h"
#include "editors/other/EditPasswordForm.h"
#include "editors/other/EditSoftRegCodeForm.h"
#include "editors/other/EditStickyNoteForm.h"
#include "editors/InfoAdvancedRichViewEditCommentFrame.h"
#include "editors/InfoMemoCommentFrame.h"
#include "editors/InfoRichViewEditCommentFrame.h"
#include "editors/QueryDeleteFolderForm.h"
#include "editors/SelectContactsForm.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/core/NullValues.h"
#include "records/contacts/Contact.h"
#include "records/notes/StickyNote.h"
#include "services/about/AboutForm.h"
#include "services/about/TipOfTheDayForm.h"
#include "services/updates/HasNewSoftVersionPromptForm.h"
#include "services/syncform/SynchronizeForm.h"
#include "shell/navigator/AdvancedFindNavigatorFrame.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/tasks/TaskViewForm.h"
#include "shell/customize/CustomizeGridColumnsForm.h"
#include "shell/customize/CustomizeGridColumnsFrame.h"
#include "shell/customize/CustomizeInfoViewForm.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/navigator/InfoNavigatorFrame.h"
#include "shell/mainform/MainForm.h"
#include "shell/navigator/MoveFolderForm.h"
#include "shell/navigator/MultiTypesInfoNavigatorFrame.h"
#include "shell/workpage/NavigationPaneOptionsForm.h"
#include "shell/navigator/RecycleBinNavigatorFrame.h"
#include "shell/taskpane/CalendarTaskPaneFrame.h"
#include "tools/AdvancedFindForm.h"
#include "tools/GlobalSearchResultForm.h"
#include "tools/import/ImportForm.h"
#include "tools/options/CalendarOptionsFrame.h"
#include "tools/options/ContactAddressOrderOptionsFrame.h"
#include "tools/options/ContactCustomFieldsOptionsFrame.h"
#include "tools/options/ContactOptionsFrame.h"
#include "tools/options/DialogsOptionsFrame.h"
#include "tools/options/FontOptionsFrame.h"
#include "tools/options/GeneralOptionsFrame.h"
#include "tools/options/NetworkEditionOptionsFrame.h"
#include "tools/options/OptionsForm.h"
#include "tools/options/PortableOptionsFrame.h"
#include "tools/options/PrivacyOptionsFrame.h"
#include "tools/options/StickyNoteOptionsFrame.h"
#include "tools/options/TodayOptionsFrame.h"
#include "ui/datafilemgr/BackupForm.h"
#include "ui/folders/CategoryManagerForm.h"
#include "ui/login/ChangeModulePasswordForm.h"
#include "ui/login/ChangePasswordForm.h"
#include "ui/users/ChangeUserPasswordForm.h"
#include "ui/datafilemgr/ConnectToServerForm.h"
#include "ui/folders/EditCategoryForm.h"
#include "ui/dataedit/EditInfoAllFieldsFrame.h"
#include "ui/users/EditUserForm.h"
#include "ui/datafilemgr/FileRepairForm.h"
#include "ui/richedit/FrmRVBack.h"
#include "ui/richedit/FrmRVPara.h"
#include "ui/controls/HookEditPopupMenu.h"
#include "ui/theme/ImagesForm.h"
#include "ui/dates/InputDateForm.h"
#include "ui/attachments/InsertLargeAttachFilePromptForm.h"
#include "ui/richedit/KwAddictSpell.h"
#include "ui/KwCreateForm.h"
#include "ui/richedit/KwDBRichViewEditFrame.h"
#include "ui/theme/KwImagesForm.h"
#include "ui/dialogs/KwMessageForm.h"
#include "ui/richedit/KwRichViewFindDialog.h"
#include "ui/richedit/KwTableSizeForm.h"
#include "ui/login/LoginForm.h"
#include "ui/login/LoginModuleForm.h"
#include "ui/login/LoginServerForm.h"
#include "ui/folders/NewFolderForm.h"
#include "ui/datafilemgr/QueryOpenReadOnlyFileForm.h"
#include "ui/datafilemgr/RestoreForm.h"
#include "ui/folders/SelectCategoriesForm.h"
#include "ui/folders/SelectFolderForm.h"
#include "ui/folders/SelectFoldersForm.h"
#include "ui/richedit/SpellOptionsForm.h"
#include "ui/datafilemgr/StartupForm.h"
#include "ui/datafilemgr/UpgradeDBFileForm.h"
#include "ui/users/UserManagerForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtWidgets/QTextEdit>

namespace {

// A window of class T made with AArgs (copied into the maker).
template <class T, class... TArgs>
TLanguageFileWindows::TWindow WindowOf(const char *AClassName, TArgs... AArgs)
{
    // The arguments are copied into the lambda once, when Windows() runs, and every call of the
    // maker builds a new window from those copies. Arguments wrapped in std::ref or std::cref
    // still refer to the original object, and raw pointers point at the fixtures, so those must
    // outlive the maker. The unique_ptr hands ownership of the new window to the caller.
    return {QString::fromLatin1(AClassName), [=] { return std::unique_ptr<QObject>(CreateForm<T>(AArgs...)); }};
}

// A dialog over a record-list page's view setting and grid: the page lives
// as long as the dialog (it is the dialog's child).
template <class TDialog>
std::unique_ptr<QObject> DialogOverAPage()
{
    // The page has no parent. The unique_ptr owns it until it is released into the destroyed
    // handler below, so the page is freed even if the dialog cannot be made.
    auto page = std::unique_ptr<TContactViewForm>(CreateForm<TContactViewForm>(nullptr));
    page->ShowAllInfos();  // the page has its view setting once it shows records
    // The customizer works on the page's grid, so it must not outlive the page. It is shared so
    // that the handler below can keep it alive for as long as the dialog lives; the dialog itself
    // gets only a raw pointer to it.
    auto customizer = std::make_shared<TcxGridViewCustomizer>(page->grdList);
    std::unique_ptr<QObject> dialog;
    // Picks the constructor at compile time. TCustomizeInfoViewForm gets the page's whole view
    // setting and an empty callback. For any other TDialog the dialog built is a
    // TCustomizeGridColumnsForm, over the grid part of the view setting.
    if constexpr (std::is_same_v<TDialog, TCustomizeInfoViewForm>)
        dialog.reset(CreateForm<TCustomizeInfoViewForm>(nullptr, page->ViewSetting(), customizer.get(), [] {}));
    else
        dialog.reset(CreateForm<TCustomizeGridColumnsForm>(nullptr, &page->ViewSetting()->GridViewSettingObj(),
                                                          customizer.get()));
    // The page and the customizer go with the dialog, not before it.
    QObject::connect(dialog.get(), &QObject::destroyed, [customizer, pageObject = page.release()] {
        // Runs once, when the dialog's destroyed signal fires. The page therefore goes when the
        // dialog goes.
        delete pageObject;
    });
    // The caller owns the dialog, and through it the page and the customizer.
    return dialog;
}

} // namespace

// Builds the fixtures once, for all the makers. The file manager has no parent; the contact and
// the sticky note are made by TDomainObject::New. The text edit is what the find dialog searches,
// and the grid view setting is what the columns frame edits.
TLanguageFileWindows::TLanguageFileWindows()
    : FDBFileMgr(std::make_unique<TVxDBFileMgr>(nullptr))
    , FContact(TDomainObject::New<TContact>())
    , FTextEdit(std::make_unique<QTextEdit>())
    , FGridViewSetting(std::make_unique<TGridViewSetting>())
    , FStickyNote(TDomainObject::New<TStickyNote>())
{
}

// Defined here, where the types of all the fixtures are complete, since the unique_ptr members
// must be able to delete them.
TLanguageFileWindows::~TLanguageFileWindows() = default;

// Each entry is "Section/Name": a window class, then the object name of one of its controls. These
// are the controls whose texts the windows fill from their own state; the loose-text reader gets
// this list and passes over them.
QStringList TLanguageFileWindows::DerivedTexts()
{
    return {QStringLiteral("TkwDBRichViewEditFrame/cbFontName"), QStringLiteral("TSpellOptionsForm/cmbDictionary"),
            QStringLiteral("TMainForm/navBarHeader"), QStringLiteral("TReminderForm/cbPauseTimeAmount"),
            QStringLiteral("TImportHolidaysForm/cbPredefinedHolidayGroups"),
            QStringLiteral("TImportHolidaysForm/cbRemindBeforeDays"),
            QStringLiteral("TRecurrenceSettingFrame/cbBeginTime"), QStringLiteral("TRecurrenceSettingFrame/cbEndTime"),
            QStringLiteral("TEventTaskSoundSettingForm/edtSoundFile"), QStringLiteral("TImportForm/pmFieldMapping")};
}

QList<TLanguageFileWindows::TSectionTexts> TLanguageFileWindows::QuestionTexts()
{
    // These texts come from each question form's static LanguageTexts(), not from a window that is
    // made, and they are filed under the form's class name.
    return {{QStringLiteral("TQueryDeleteEventKindForm"), TQueryDeleteEventKindForm::LanguageTexts()},
            {QStringLiteral("TQueryEditEventKindForm"), TQueryEditEventKindForm::LanguageTexts()}};
}

// Kept apart from Windows(). The main window is made with no arguments at all, not even a parent.
TLanguageFileWindows::TMaker TLanguageFileWindows::MainWindow()
{
    return [] { return std::unique_ptr<QObject>(CreateForm<TMainForm>()); };
}

// The list is built again on every call. The spell checker reference, the contact's class and the
// fixture pointers are all taken at this moment, not later when a maker runs. Each name string has
// to equal its class name, since it becomes the window's section. The comment at TDiaryViewForm
// shows that at least one entry depends on its place in the list.
QList<TLanguageFileWindows::TWindow> TLanguageFileWindows::Windows() const
{
    // The cast gives ClassType() the type that the select forms and InfoTypeID() need. Because
    // contacts is passed with std::cref, those makers refer to the class object itself and hold no
    // copy of it.
    const TInfoObjectClass &contacts = static_cast<const TInfoObjectClass &>(TContact::ClassType());
    // The contact type is passed as the record type to the folder, import, export and report
    // forms, and NullID is passed where a folder or record is expected.
    const int contactType = contacts.InfoTypeID();
    // Both pointers are into fixtures owned by this object. Makers that capture them are valid
    // only while this object lives.
    TInfoObject *record = FContact.get();
    TVxDBFileMgr *files = FDBFileMgr.get();
    // All entries but three are built with WindowOf. TCalendarTaskPaneFrame comes from its own
    // factory, and the two customize dialogs come from DialogOverAPage. Null pointers are written
    // with an explicit cast, for example static_cast<QWidget *>(nullptr), so that the copied
    // argument keeps that pointer type instead of being deduced as std::nullptr_t. The navigation
    // pane options form gets a caption function that returns an empty string for every panel.
    return {
        // The main window's panes and pages.
        WindowOf<TInfoNavigatorFrame>("TInfoNavigatorFrame", nullptr),
        WindowOf<TMultiTypesInfoNavigatorFrame>("TMultiTypesInfoNavigatorFrame", nullptr),
        WindowOf<TRecycleBinNavigatorFrame>("TRecycleBinNavigatorFrame", nullptr),
        WindowOf<TAdvancedFindNavigatorFrame>("TAdvancedFindNavigatorFrame", nullptr),
        WindowOf<TWorkPageBaseForm>("TWorkPageBaseForm", nullptr),
        WindowOf<TNullWorkPageForm>("TNullWorkPageForm"),
        WindowOf<TInfoViewBaseForm>("TInfoViewBaseForm", nullptr),
        WindowOf<TContactViewForm>("TContactViewForm", nullptr),
        WindowOf<TTaskViewForm>("TTaskViewForm", nullptr),
        WindowOf<TEventViewFilterFrame>("TEventViewFilterFrame", nullptr),
        WindowOf<TTaskViewFilterFrame>("TTaskViewFilterFrame", nullptr),
        WindowOf<TContactAllFieldsFrame>("TContactAllFieldsFrame", nullptr),
        WindowOf<TGlobalSearchResultForm>("TGlobalSearchResultForm", nullptr),
        {QStringLiteral("TCalendarTaskPaneFrame"),
         [] { return std::unique_ptr<QObject>(TCalendarTaskPaneFrame::CreateForGetDefaultGridViewSetting().release()); }},
        WindowOf<TAdvancedFindForm>("TAdvancedFindForm", nullptr),
        WindowOf<TReminderForm>("TReminderForm", nullptr),
        WindowOf<TImportHolidaysForm>("TImportHolidaysForm", nullptr),
        {QStringLiteral("TCustomizeInfoViewForm"), [] { return DialogOverAPage<TCustomizeInfoViewForm>(); }},
        {QStringLiteral("TCustomizeGridColumnsForm"), [] { return DialogOverAPage<TCustomizeGridColumnsForm>(); }},
        WindowOf<TCustomizeGridColumnsFrame>("TCustomizeGridColumnsFrame", nullptr, FGridViewSetting.get(),
                                             static_cast<TGridViewCustomizer *>(nullptr), gvtTable),
        WindowOf<TNavigationPaneOptionsForm>("TNavigationPaneOptionsForm", nullptr,
                                             TGetNavBarPanelCaptionFunc([](TNavBarPanelKind) { return QString(); })),
        // The record editor and its frames.
        WindowOf<TEditContactForm>("TEditContactForm", nullptr),
        WindowOf<TEditInfoAssociatedInfosFrame>("TEditInfoAssociatedInfosFrame", nullptr),
        WindowOf<TEventTaskAttachmentFrame>("TEventTaskAttachmentFrame", nullptr),
        WindowOf<TContactActionsFrame>("TContactActionsFrame", nullptr),
        WindowOf<TEditInfoAllFieldsFrame>("TEditInfoAllFieldsFrame", nullptr, record),
        WindowOf<TInfoRichViewEditCommentFrame>("TInfoRichViewEditCommentFrame", nullptr),
        WindowOf<TInfoAdvancedRichViewEditCommentFrame>("TInfoAdvancedRichViewEditCommentFrame", nullptr),
        WindowOf<TInfoMemoCommentFrame>("TInfoMemoCommentFrame", nullptr),
        WindowOf<TkwDBRichViewEditFrame>("TkwDBRichViewEditFrame", nullptr),
        WindowOf<TkwRichViewFindDialog>("TkwRichViewFindDialog", FTextEdit.get(), static_cast<QWidget *>(nullptr)),
        WindowOf<TkwTableSizeForm>("TkwTableSizeForm", nullptr),
        WindowOf<TfrmRVBack>("TfrmRVBack", nullptr),
        WindowOf<TfrmRVPara>("TfrmRVPara", nullptr),
        WindowOf<TSpellOptionsForm>("TSpellOptionsForm", nullptr, std::ref(TkwAddictSpell::Sole()->Checker())),
        WindowOf<TInsertLargeAttachFilePromptForm>("TInsertLargeAttachFilePromptForm", nullptr),
        // The diary editor, its frame and the date dialog.
        WindowOf<TEditDiaryForm>("TEditDiaryForm", nullptr),
        WindowOf<TEditDiaryFrame>("TEditDiaryFrame", nullptr),
        WindowOf<TInputDateForm>("TInputDateForm", nullptr, 0.0),
        WindowOf<TCalendarGotoDateForm>("TCalendarGotoDateForm", nullptr, cvkMonth, 0.0),
        WindowOf<TAboutForm>("TAboutForm", static_cast<QWidget *>(nullptr)),
        WindowOf<TTipOfTheDayForm>("TTipOfTheDayForm", static_cast<ITipsOptions *>(nullptr), static_cast<QWidget *>(nullptr),
                                   TTipOfTheDayForm::TGetTipsFunc()),
        WindowOf<THasNewSoftVersionPromptForm>("THasNewSoftVersionPromptForm", static_cast<QWidget *>(nullptr)),
        WindowOf<TNewsForm>("TNewsForm", static_cast<QWidget *>(nullptr)),
        WindowOf<TSynchronizeForm>("TSynchronizeForm", static_cast<QWidget *>(nullptr),
                                   static_cast<TVxDBFileMgr *>(nullptr)),
        // The event editor, its recurrence page, reminder sound and labels.
        WindowOf<TEditEventForm>("TEditEventForm", nullptr),
        WindowOf<TRecurrenceSettingFrame>("TRecurrenceSettingFrame", nullptr),
        WindowOf<TEventTaskSoundSettingForm>("TEventTaskSoundSettingForm", static_cast<TEventTaskBase *>(nullptr),
                                             static_cast<QWidget *>(nullptr)),
        WindowOf<TLabelManagerForm>("TLabelManagerForm", std::cref(TEventLabel::ClassType()),
                                    static_cast<QWidget *>(nullptr)),
        WindowOf<TSelectLabelsForm>("TSelectLabelsForm", std::cref(TEventLabel::ClassType()), QList<int>(),
                                    static_cast<QWidget *>(nullptr)),
        // The editors of notes, passwords, accounts, addresses and desktop notes.
        WindowOf<TEditNoteForm>("TEditNoteForm", nullptr),
        WindowOf<TEditPasswordForm>("TEditPasswordForm", nullptr),
        WindowOf<TEditSoftRegCodeForm>("TEditSoftRegCodeForm", nullptr),
        WindowOf<TEditEmailAccountForm>("TEditEmailAccountForm", nullptr),
        WindowOf<TEditFTPAccountForm>("TEditFTPAccountForm", nullptr),
        WindowOf<TEditFavoriteURLForm>("TEditFavoriteURLForm", nullptr),
        WindowOf<TEditStickyNoteForm>("TEditStickyNoteForm", nullptr),
        // Their list pages (each with its all-fields pane).
        WindowOf<TNoteViewForm>("TNoteViewForm", nullptr),
        WindowOf<TPasswordViewForm>("TPasswordViewForm", nullptr),
        WindowOf<TSoftRegCodeViewForm>("TSoftRegCodeViewForm", nullptr),
        WindowOf<TEmailAccountViewForm>("TEmailAccountViewForm", nullptr),
        WindowOf<TFTPAccountViewForm>("TFTPAccountViewForm", nullptr),
        WindowOf<TFavoriteURLViewForm>("TFavoriteURLViewForm", nullptr),
        WindowOf<TStickyNoteViewForm>("TStickyNoteViewForm", nullptr),
        // The task editor.
        WindowOf<TEditTaskForm>("TEditTaskForm", nullptr),
        // The diary's list page (after the editor: the page's comment pane is
        // the editor's frame without its access keys) and its date view.
        WindowOf<TDiaryViewForm>("TDiaryViewForm", nullptr),
        WindowOf<TEventViewForm>("TEventViewForm", nullptr),
        // The calendar page.
        WindowOf<TCalendarForm>("TCalendarForm", nullptr),
        // The Today page and its print and export choice.
        WindowOf<TTodayForm>("TTodayForm", nullptr),
        WindowOf<TSelectEventOrTaskTypeForm>("TSelectEventOrTaskTypeForm", nullptr),
        WindowOf<TEventAllFieldsFrame>("TEventAllFieldsFrame", nullptr),
        WindowOf<TDiaryDateViewNavigatorFrame>("TDiaryDateViewNavigatorFrame", nullptr),
        WindowOf<TDiaryNavigatorFrame>("TDiaryNavigatorFrame", nullptr),
        // The calendar and Today panes and their body.
        WindowOf<TCalendarsNavigatorFrame>("TCalendarsNavigatorFrame", nullptr, wpkCalendar),
        WindowOf<TCalendarNavigatorFrame>("TCalendarNavigatorFrame", nullptr, wpkCalendar),
        // The password generator (the password field's drop-down is the same).
        WindowOf<TkwPasswordGeneratorForm>("TkwPasswordGeneratorForm", nullptr, TkwPasswordGeneratorOptions(), true),
        // A desktop note's window.
        WindowOf<TDesktopStickyNoteForm>("TDesktopStickyNoteForm", FStickyNote.get()),
        // Groups, categories and contacts of a record.
        WindowOf<TSelectContactsForm>("TSelectContactsForm", nullptr, QList<int>(), std::cref(contacts)),
        WindowOf<TSelectFoldersForm>("TSelectFoldersForm", nullptr, std::cref(contacts), QList<int>()),
        WindowOf<TSelectFolderForm>("TSelectFolderForm", nullptr, contactType, NullID),
        WindowOf<TSelectCategoriesForm>("TSelectCategoriesForm", nullptr, record),
        WindowOf<TNewFolderForm>("TNewFolderForm", nullptr, contactType, NullID, false),
        WindowOf<TEditFolderForm>("TEditFolderForm", nullptr, NullID),
        WindowOf<TMoveFolderForm>("TMoveFolderForm", nullptr, NullID),
        WindowOf<TQueryDeleteFolderForm>("TQueryDeleteFolderForm", nullptr, contactType, NullID, QList<int>()),
        WindowOf<TCategoryManagerForm>("TCategoryManagerForm", nullptr),
        // Import, export and the report.
        WindowOf<TImportForm>("TImportForm", static_cast<QWidget *>(nullptr), contactType, NullID),
        WindowOf<TExportForm>("TExportForm", static_cast<QWidget *>(nullptr), contactType, QString(), NullID,
                              static_cast<TDataSource *>(nullptr), static_cast<TGridViewSetting *>(nullptr),
                              QList<int>()),
        WindowOf<TReportBuilderForm>("TReportBuilderForm", static_cast<QWidget *>(nullptr),
                                     static_cast<IHtmlPrintSystem *>(nullptr), contactType, QString(), NullID,
                                     static_cast<TDataSource *>(nullptr), static_cast<TGridViewSetting *>(nullptr),
                                     QList<int>()),
        WindowOf<TEditCategoryForm>("TEditCategoryForm", nullptr, QString()),
        // The pages of the options dialog.
        WindowOf<TGeneralOptionsFrame>("TGeneralOptionsFrame", nullptr),
        WindowOf<TPortableOptionsFrame>("TPortableOptionsFrame", nullptr),
        WindowOf<TTodayOptionsFrame>("TTodayOptionsFrame", nullptr),
        WindowOf<TCalendarOptionsFrame>("TCalendarOptionsFrame", nullptr),
        WindowOf<TContactOptionsFrame>("TContactOptionsFrame", nullptr),
        WindowOf<TContactCustomFieldsOptionsFrame>("TContactCustomFieldsOptionsFrame", nullptr),
        WindowOf<TContactAddressOrderOptionsFrame>("TContactAddressOrderOptionsFrame", nullptr),
        WindowOf<TStickyNoteOptionsFrame>("TStickyNoteOptionsFrame", nullptr),
        WindowOf<TFontOptionsFrame>("TFontOptionsFrame", nullptr),
        WindowOf<TDialogsOptionsFrame>("TDialogsOptionsFrame", nullptr),
        WindowOf<TPrivacyOptionsFrame>("TPrivacyOptionsFrame", nullptr),
        WindowOf<TNetworkEditionOptionsFrame>("TNetworkEditionOptionsFrame", nullptr),
        // The options dialog that holds them.
        WindowOf<TOptionsForm>("TOptionsForm", static_cast<QWidget *>(nullptr), ostGeneral),
        // Data files.
        WindowOf<TStartupForm>("TStartupForm", nullptr, files, false),
        WindowOf<TBackupForm>("TBackupForm", files, static_cast<QWidget *>(nullptr)),
        WindowOf<TRestoreForm>("TRestoreForm", files, static_cast<QWidget *>(nullptr)),
        WindowOf<TFileRepairForm>("TFileRepairForm", QString(), QString(), static_cast<QWidget *>(nullptr)),
        WindowOf<TUpgradeDBFileForm>("TUpgradeDBFileForm", TUpgradeDBFileForm::TUpgraders(), false,
                                     static_cast<QWidget *>(nullptr)),
        WindowOf<TQueryOpenReadOnlyFileForm>("TQueryOpenReadOnlyFileForm", nullptr, QString()),
        WindowOf<TConnectToServerForm>("TConnectToServerForm", nullptr),
        // Passwords and users.
        WindowOf<TLoginForm>("TLoginForm", nullptr, QString(), QString(), static_cast<TVxDBFileBase *>(nullptr),
                             TCheckPasswordFunc(), false),
        WindowOf<TLoginModuleForm>("TLoginModuleForm", nullptr, mkDiary),
        WindowOf<TLoginServerForm>("TLoginServerForm", nullptr, QString(), QString(), QString(), QString()),
        WindowOf<TChangePasswordForm>("TChangePasswordForm", nullptr, QString()),
        WindowOf<TChangeModulePasswordForm>("TChangeModulePasswordForm", nullptr, mkDiary),
        WindowOf<TChangeUserPasswordForm>("TChangeUserPasswordForm", nullptr, QString()),
        WindowOf<TUserManagerForm>("TUserManagerForm", nullptr),
        WindowOf<TEditUserForm>("TEditUserForm", nullptr, NullID),
        // Messages, pictures and the program-wide edit menu.
        WindowOf<TkwMessageForm>("TkwMessageForm", nullptr, QString(), mtInformation, MsgDlgButtons({mbOK}), false),
        WindowOf<TImagesForm>("TImagesForm", nullptr),
        WindowOf<TkwImagesForm>("TkwImagesForm", nullptr),
        WindowOf<THookEditPopupMenu>("THookEditPopupMenu", nullptr),
    };
}
