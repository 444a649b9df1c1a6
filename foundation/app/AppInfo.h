#pragma once

#include <QtCore/QString>

#include <functional>

// Where the program's files live: the program folder with its read-only
// resources, the per-user data folder with the options file and the user's
// lists, the language folder, and the default folders for backups and
// exports; and the product's and maker's names for captions.
//
// Class functions only, without state: every answer is computed when asked.
// Every folder answer ends with "/". A folder said to be created is created
// with its missing parents on every call; a failure to create it (a program
// folder that is read only) is ignored.
//
// Portable mode (a file "PortableEdition.ini" in the program folder, whose
// content is never read): the data folder is the program folder, so the
// options file, the language choice, the recently used lists, the custom
// import rules, the report files and the export folder live beside the
// program, and the default backup folders are "Backup" and "AutoBackup"
// there. Otherwise the data folder is "$XDG_CONFIG_HOME/<product name>/".
class TAppInfo
{
public:
    TAppInfo() = delete;

    // ---- Base folders ----------------------------------------------------------
    // The program folder: the folder of the running program file; for an
    // installed program ("<prefix>/bin/<program>" without "PortableEdition.ini"
    // beside it) whose data folder "<prefix>/share/<program>" exists, that
    // folder, which holds the read-only resources.
    static QString ExePath();
    // The per-user data folder (see above); the program folder when the
    // desktop names no configuration folder.
    static QString AppDataPath();
    // The running program file's name without folder ("quelmarin-addressbook").
    static QString ProgramFileName();
    static bool IsPortableEdition();

    // ---- Files and folders ---------------------------------------------------
    // Data folder + the program file's name with the extension ".ini". On the
    // first run after an installation that kept its settings in the program
    // folder, the user's files are copied from there (see the .cpp).
    static QString OptionsFile();
    static QString LanguagePath();           // program folder + "Language/" (created)
    static QString LanguageIniFile();        // data folder + "Language/" (created) + "Language.ini"
    static QString MRUItemsPath();           // data folder + "MRUItems/" (created)
    static QString CustomImportRulePath();   // data folder + "CustomImportRule/" (created)
    static QString DefaultImportRulePath();  // program folder + "DefaultImportRule/"
    static QString ReportPath();             // program folder + "Report/"
    static QString ReportTemplateFile();     // ReportPath + "ReportTemplate.htm"
    static QString ReportFilesPath();        // data folder + "Report/Files/" (created)
    static QString DefaultExportPath();      // data folder + "Export/" (created)
    static QString SoundPath();              // program folder + "Sound/"
    static QString DocumentsPath();          // program folder + "Documents/" (created)
    // Where dialogs for the user's own files (a new data file, a contact's
    // photo) start: portable: DocumentsPath; otherwise the user's documents
    // folder (the home folder when the desktop names none); created.
    static QString DefaultDocumentsPath();
    static QString LogoFile();               // program folder + "Image/Logo.jpg"
    static QString TemplateFile();           // program folder + "Template.dat"
    // Program folder + "Demo" + the default extension of the registered
    // data-file class (".vktw"); "Demo" alone while none is registered.
    static QString DemoFile();
    static QString PortableEditionFile();    // program folder + "PortableEdition.ini"
    // LanguagePath + the last used language file's name with the extension ".tip".
    static QString TipsFile();
    // Portable: program folder + "Backup/"; otherwise the documents folder +
    // "Quelmarin Tessaro Backup/"; created (with ACreate false: nothing is).
    static QString DefaultBackupPath();
    static QString DefaultBackupPath(bool ACreate);
    // Portable: program folder + "AutoBackup/"; otherwise the documents
    // folder + "Quelmarin Tessaro AutoBackup/"; not created here (with
    // ACreate false not even the documents folder is).
    static QString DefaultAutoBackupPath();
    static QString DefaultAutoBackupPath(bool ACreate);
    static QString DefaultAutoBackupInvalidFilesPath();  // DefaultAutoBackupPath + "Invalid Files/"
    // The help of the current language: a folder of HTML pages (TLocal).
    static QString HelpFile();
    // The default name of a new data file (TLocal::DefaultFileName).
    static QString DefaultVxDBFileName();

    // ---- Names -----------------------------------------------------------------
    // The language's "Local.ini" ProductName, else the version's product name.
    static QString ProductName();
    // The language's "Local.ini" CompanyName, else the version's company name.
    static QString CompanyName();
    // The catalogue's CopyrightFmt filled with the year span and CompanyName.
    static QString Copyright();
    // The same as it reads in AYear: the span is the product's first year
    // alone until AYear is after it, then "<first year> - <AYear>".
    static QString CopyrightInYear(int AYear);

    // ---- Set-up ------------------------------------------------------------------
    // The default extension of the registered data-file class, asked by
    // DemoFile. The data-file layer registers it at start-up (the data-file
    // classes live above this library); nullptr withdraws it.
    using TDefaultFileExtProvider = std::function<QString()>;
    static void RegisterDefaultFileExtProvider(TDefaultFileExtProvider AProvider);
    // Puts the program folder elsewhere (tests use a temporary folder); an
    // empty text goes back to the folder found from the program file.
    static void OverrideExePath(const QString &AFolder);

private:
    // The first-run copy of the user's files from the program folder AFrom
    // into the data folder ATo; swallows every error.
    static void CopyUserFilesOfOldInstallation(const QString &AFrom, const QString &ATo);
};
