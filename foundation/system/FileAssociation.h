#pragma once

#include <QtCore/QString>

// Files of one extension opened by one program, the desktop's way: a MIME
// type of their own ("application/x-<program>-<extension>", a package in
// $XDG_DATA_HOME/mime/packages), a launcher of the program that opens it
// ("<program>File.desktop" in the applications folder, not shown in menus)
// and the program as that type's default application (mimeapps.list in
// $XDG_CONFIG_HOME). <program> is the program file's name without folder
// and extension. The desktop's databases are updated when their tools are
// installed.
class TFileAssociation
{
public:
    // AFileExt with its dot (".vktw"); ACommandFile the program's full path.
    TFileAssociation(const QString &AFileExt, const QString &ACommandFile);

    QString MimeType() const;
    QString MimePackageFile() const;
    QString LauncherFile() const;

    // Errors are swallowed; what could be written stays.
    void Create() const;
    // Removes the type's package, the launcher and the default-application
    // entry; errors are swallowed.
    void Delete() const;
    // True when both the type's package and the launcher exist.
    bool Exists() const;

private:
    QString MimePackageText() const;
    static void UpdateDesktopDatabases();

    QString FExtension;  // without the dot, lower case
    QString FCommandFile;
    QString FProgramName;
};
