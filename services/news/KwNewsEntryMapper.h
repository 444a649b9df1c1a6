#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class TkwNewsEntry;

// Reads and writes news item files (the item's XML, see TkwNewsEntry).
class TkwNewsEntryMapper
{
public:
    TkwNewsEntryMapper() = delete;

    // Fills the entry from the file; every error is swallowed, so a missing
    // or broken file leaves the entry as it was (at its defaults).
    static void Load(TkwNewsEntry &ANewsEntry, const QString &AFile);
    // Writes the item's XML to the file (safely replaced); errors swallowed.
    static void Save(TkwNewsEntry &ANewsEntry, const QString &AFile);

    // Fills the entry from a downloaded item file; true only when the bytes
    // are an item's XML (root element "TkwNewsEntry") that gives both a start
    // and an end date: only such an item is stored.
    static bool LoadDownloaded(TkwNewsEntry &ANewsEntry, const QByteArray &ABytes);
};
