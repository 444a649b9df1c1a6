#pragma once

#include "ui/dialogs/KwOpenOptions.h"

#include <QtCore/QStringList>
#include <QtWidgets/QFileDialog>

// The program's open dialog: a file dialog that registers with the
// modal-window monitor while it runs. The filter is given in the program's
// form, pairs of description and patterns separated by "|" ("Text Files
// (*.txt)|*.txt|All Files (*.*)|*.*"); "*.*" means every file.
class TkwOpenDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit TkwOpenDialog(QWidget *AOwner = nullptr);
    ~TkwOpenDialog() override;

    // Shows the dialog; true when the user chose a file.
    bool Execute();

    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions AOptions);
    QString Filter() const { return FFilter; }
    void SetFilter(const QString &AFilter);
    // The folder the dialog opens in; a trailing path delimiter is dropped.
    // Without one (empty) the dialog opens in DefaultFolder.
    QString InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString &AFolder);
    // Where a file dialog opens when nobody says where: the user's documents
    // folder, or the home folder when there is none.
    static QString DefaultFolder();
    // The extension (without dot) added to a typed name that has none.
    QString DefaultExt() const { return defaultSuffix(); }
    void SetDefaultExt(const QString &AExtension) { setDefaultSuffix(AExtension); }

    // The chosen file (the first when several were chosen), and all of them.
    QString FileName() const;
    QStringList Files() const { return selectedFiles(); }

    // The Qt name filters of a filter in the program's form.
    static QStringList NameFiltersOf(const QString &AFilter);

private:
    TOpenOptions FOptions = 0;
    QString FFilter;
    QString FInitialDir;
};
