#pragma once

#include "datafile/dbfile/VxDBFileBase.h"

#include <QtCore/QString>

// The four data-file formats in their historical order, the recognition of a
// file's format by its extension, the file-dialog filters, and the driver
// that converts a file of an older format step by step into the current one:
//
//   0  TVxAccessDBFile     version 0  ".vxf"
//   1  TVx2AccessDBFile    version 1  ".vkt"
//   2  TVxFirebirdDBFile   version 3  ".vktx"
//   3  the registered class (TVx5FirebirdDBFile)  version 5  ".vktw"
//
// Each step is carried out by the converter that the target format's class
// supplies; the driver collects the converters of all steps and runs them in
// the upgrade dialog. The file to convert is never changed.
class TVxDBFileUpgrader
{
public:
    TVxDBFileUpgrader() = delete;

    static constexpr int FormatCount = 4;
    static constexpr int CurrentFormat = FormatCount - 1;
    // "Detect the format" for Upgrade.
    static constexpr int DetectFormat = -1;

    // The class of a format of the chain (CurrentFormat: the registered one).
    static TDBFileClass FormatClass(int AFormat);
    // The format's default extension, with its dot.
    static QString FormatExt(int AFormat);

    // The format of a file by its extension (letter case ignored, a trailing
    // "bak" of a backup removed): ".vktx" and its siblings of the maker's
    // other products the previous Firebird format, ".vkt" and its siblings
    // the second Access format, ".vxf" the first; anything else the current.
    static int AutoDetectFileType(const QString &AFile);
    // A file that does not exist and has the extension of an older format
    // gets the current extension; any other name comes back unchanged.
    static QString AdjustNewFileName(const QString &AFileName);
    // "*" + the current extension.
    static QString GetVxDBFileExt();
    // The patterns of the older formats, newest first, joined with ";".
    static QString GetVxDBFileExts();
    // The dialog filter of data files: the current format only, or every
    // format this version opens; "All Files" last.
    static QString GetVxDBFileFilter(bool AOnlyLatestVersion);

    // Converts AOriginalFile (of format AOriginalFileType, or detected) into
    // the current format. The result is the converted file, AOriginalFile
    // when no conversion was needed, or empty when the conversion was
    // cancelled or failed (the user was told why). AOriginalFileDisplayName
    // is the name the user knows (empty: the file itself).
    //
    // The original stays exactly as it was, whatever happens: a local file
    // of the Firebird formats (which the engine writes to when it opens it)
    // or one encrypted at rest is read from a private copy, decrypted with
    // AOriginalFilePassword (asked for when that does not fit). Every file a
    // step makes is written under a hidden working name beside its final name
    // (see TConversionWorkFile); only the finished result takes its name.
    static QString Upgrade(const QString &AOriginalFile, int AOriginalFileType = DetectFormat,
                           const QString &AOriginalFileDisplayName = QString(), bool AShowSuccessInfo = true,
                           const QString &AOriginalFilePassword = QString());
};
