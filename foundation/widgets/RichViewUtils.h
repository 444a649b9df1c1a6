#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class QFont;
class QObject;
class TDataSet;
class TRichViewEdit;
class TRVAControlPanel;
class TStream;

// Turns stored rich-text documents into plain text. Until another reader is
// registered, the program's own stored form (TRichTextStore) is read.
class IkwRichViewTextReader
{
public:
    virtual ~IkwRichViewTextReader() = default;
    // The document in AStream (loaded from the stream's start with the
    // document style AStyle) as plain text, trimmed when ATrim is set.
    virtual QString GetPlainText(TStream &AStream, QObject *AStyle, bool ATrim) = 0;
    // The first non-empty paragraph of that document as plain text.
    virtual QString GetFirstParagraph(TStream &AStream, QObject *AStyle) = 0;
};

// Plain text of rich-text documents kept in record fields. AStyle is the
// program's shared rich-text style. An empty or missing stream, a document
// that does not load (the reader raised) and a withdrawn reader all give an
// empty text; no error leaves these functions.
class TRichViewUtils
{
public:
    TRichViewUtils() = delete;

    static void GetPlainText(TStream *AStream, QObject *AStyle, QString &AText, bool ATrim);
    static QString GetFirstParagraph(TStream *AStream, QObject *AStyle);

    // The control's document as plain text (separator lines as "-"), with
    // white space and control characters removed at both ends when ATrim is
    // set; its first non-empty paragraph.
    static QString GetPlainText(const TRichViewEdit *ARichView, bool ATrim);
    static QString GetFirstParagraph(const TRichViewEdit *ARichView);
    // The document of a field of the current record; empty when the data set
    // or field is missing or the document does not load.
    static QString GetPlainText(TDataSet *ADataSet, const QString &AFieldName, bool ATrim);

    // Clears the control and inserts the file: ".rtf" (any case) as RTF, any
    // other as text (UTF-16 or UTF-8 by their marks, else the ANSI code
    // page). False when the file cannot be read or is no RTF (the document is
    // then empty).
    static bool ImportFromFile(const QString &AFileName, TRichViewEdit *ARichView);
    // Imports the file into a new document and writes it into the stream
    // (emptied first) in the stored form.
    static bool ImportFromFile(const QString &AFileName, TStream &AStream, QObject *AStyle);
    // Fill the current record of a data set that is editing or inserting:
    // the rich-text field gets the document made from the file (or the text),
    // the plain-text field its trimmed plain text, the brief field the first
    // line of that (or, without a plain-text field, the first paragraph).
    // Empty names and missing fields are skipped; ADefaultFont (may be null)
    // is the font of the new document. The caller posts.
    static bool ImportFromFile(const QString &AFileName, TDataSet *ADataSet, const QFont *ADefaultFont,
                               const QString &APlainTextFieldName, const QString &ABriefFieldName,
                               const QString &ARichTextFieldName);
    static void ImportFromText(const QString &AText, TDataSet *ADataSet, const QFont *ADefaultFont,
                               const QString &APlainTextFieldName, const QString &ABriefFieldName,
                               const QString &ARichTextFieldName);

    // ".rtf" (any case) as RTF, any other as Unicode text with lines of at
    // most 80 characters; false on failure.
    static bool ExportToFile(const TRichViewEdit *ARichView, const QString &AFileName);
    static bool ExportToFile(TDataSet *ADataSet, const QString &AFieldName, const QString &AFileName);

    // The language of the editing commands' dialogs by the program's
    // language (primary and sub-language IDs).
    static QString LanguageName(int APrimaryLangID, const QList<int> &ASubLangIDs);
    static void SetLanguage(TRVAControlPanel &APanel, int APrimaryLangID, const QList<int> &ASubLangIDs);

    // Registers the reader (not owned) in place of the current one; nullptr
    // withdraws it (no reader at all afterwards).
    static void RegisterTextReader(IkwRichViewTextReader *AReader);
};
