#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// What the first two pages of a Firebird database (the header page and the
// page inventory page) tell of the whole file: a file that holds fewer whole
// pages than its inventory has given out was cut off (an interrupted copy, a
// full disk), and the engine would read and write pages that are not there.
// Such a file is refused before anything opens it.
class TFirebirdFileHead
{
public:
    TFirebirdFileHead() = delete;

    // How many bytes from the start of the file WholeFile needs.
    static qint64 NeededLength(const QByteArray &AFirstBytes);
    // False when the plain bytes AHead (the file's first NeededLength bytes,
    // fewer when the file is shorter) of a Firebird database of AFileSize
    // bytes show that the file was cut off. True for whatever is no
    // Firebird database at all: the engine says why it does not open.
    static bool WholeFile(const QByteArray &AHead, qint64 AFileSize);
    // The same for a plain file on disk (true when it cannot be read).
    static bool WholeFile(const QString &AFile);
};
