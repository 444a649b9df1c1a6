#pragma once

#include <QtCore/QString>

class QObject;

// The folder browser: lets the user choose a folder, starting at ADirectory
// (emptied first when it names no existing folder), else at ARoot when given,
// else in the documents folder (TkwOpenDialog::DefaultFolder).
// Its owner is the form holding AOwner, else the active window. While it shows,
// the modal-window monitor names that owner as the owner of a showing message
// box. True when the user chose a folder, which is returned in ADirectory
// (unchanged on cancel apart from the emptying above).
bool KwSelectDirectory(QObject *AOwner, const QString &ATitle, const QString &ARoot, QString &ADirectory);
