/*
 * Takes plain text out of stored rich-text documents, imports files or text into record fields,
 * and exports documents to files. Streams are read through a replaceable reader, by default one
 * for the TRichTextStore form, and an error from the reader becomes empty text. Work on fields
 * builds a hidden TRichViewEdit, loads or fills it, then writes the rich bytes, plain text and
 * brief into named fields of the current record. LanguageName maps a pair of numeric language IDs
 * to the name handed to the control panel.
 */
#include "foundation/widgets/RichViewUtils.h"

#include "foundation/i18n/KwMenuFont.h"
#include "foundation/text/StrUtils.h"
#include "platform/core/Stream.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/richedit/RVAControlPanel.h"
#include "platform/richedit/RichTextStore.h"
#include "platform/richedit/RichViewEdit.h"
#include "platform/richedit/RichViewLayout.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <exception>
#include <memory>

namespace {

// The program's own stored form of rich text (TRichTextStore), read from
// the stream's start; the style is Qt's default document style.
class TStoredRichTextReader : public IkwRichViewTextReader
{
public:
    QString GetPlainText(TStream &AStream, QObject *AStyle, bool ATrim) override
    {
        (void)AStyle;
        // AStyle plays no part in this reader; the text depends on the stream's bytes alone.
        return TRichTextStore::PlainText(ReadWhole(AStream), ATrim);
    }
    QString GetFirstParagraph(TStream &AStream, QObject *AStyle) override
    {
        (void)AStyle;
        return TRichTextStore::FirstParagraph(ReadWhole(AStream));
    }

private:
    static QByteArray ReadWhole(TStream &AStream)
    {
        // Rewinds first, so a stream left at its end by an earlier write is still read whole.
        AStream.SetPosition(0);
        return AStream.ReadAll();
    }
};

TStoredRichTextReader g_storedReader;
// Starts at the built-in reader; after RegisterTextReader(nullptr) every stream read gives empty
// text.
IkwRichViewTextReader *g_reader = &g_storedReader;

// Asks the reader when there is a reader and a non-empty stream; an error of
// the reader counts as a document that does not load.
template <typename F>
QString ReadText(TStream *AStream, F AAsk)
{
    // Size() <= 0 covers empty streams, and the reader is never called for them.
    if (!g_reader || !AStream || AStream->Size() <= 0)
        return QString();
    try {
        return AAsk(*g_reader, *AStream);
    } catch (const std::exception &) {
        return QString();
    }
}
} // namespace

void TRichViewUtils::GetPlainText(TStream *AStream, QObject *AStyle, QString &AText, bool ATrim)
{
    // AText is assigned even on failure, so any previous value is replaced by empty text.
    AText = ReadText(AStream, [&](IkwRichViewTextReader &AReader, TStream &AData) {
        return AReader.GetPlainText(AData, AStyle, ATrim);
    });
}

QString TRichViewUtils::GetFirstParagraph(TStream *AStream, QObject *AStyle)
{
    return ReadText(AStream, [&](IkwRichViewTextReader &AReader, TStream &AData) {
        return AReader.GetFirstParagraph(AData, AStyle);
    });
}

void TRichViewUtils::RegisterTextReader(IkwRichViewTextReader *AReader)
{
    g_reader = AReader;
}

namespace {

// A document made by the import functions, off screen.
std::unique_ptr<TRichViewEdit> NewHiddenRichView(const QFont *ADefaultFont)
{
    auto edit = std::make_unique<TRichViewEdit>();
    // A null ADefaultFont falls back to the menu font.
    edit->document()->setDefaultFont(ADefaultFont ? *ADefaultFont : TkwMenuFont::Font());
    return edit;
}

// The plain-text and brief fields of the record from its document.
void StorePlainTextAndBrief(TDataSet *ADataSet, const QTextDocument &ADocument, const QString &APlainTextFieldName,
                            const QString &ABriefFieldName)
{
    // An empty name gives null without a lookup, so that field is skipped.
    TField *plain = APlainTextFieldName.isEmpty() ? nullptr : ADataSet->FindField(APlainTextFieldName);
    TField *brief = ABriefFieldName.isEmpty() ? nullptr : ADataSet->FindField(ABriefFieldName);
    if (plain) {
        // With a plain field, the brief comes from the trimmed plain text: for "Title\nBody" the
        // plain field gets both lines and the brief gets "Title". Without a plain field, the brief
        // is the document's first paragraph.
        const QString text = TRichTextStore::DocumentPlainText(ADocument, true);
        plain->SetAsString(text);
        if (brief)
            brief->SetAsString(TStrUtils::GetFirstLine(text));
    } else if (brief) {
        brief->SetAsString(TRichTextStore::DocumentFirstParagraph(ADocument));
    }
}

// Fills the record from a document made by AFill.
template <typename F>
bool FillRecord(TDataSet *ADataSet, const QFont *ADefaultFont, const QString &APlainTextFieldName,
                const QString &ABriefFieldName, const QString &ARichTextFieldName, F AFill)
{
    if (!ADataSet)
        return false;
    std::unique_ptr<TRichViewEdit> edit = NewHiddenRichView(ADefaultFont);
    TField *rich = ARichTextFieldName.isEmpty() ? nullptr : ADataSet->FindField(ARichTextFieldName);
    // Cleared before filling, so a fill that throws leaves the field empty instead of holding the
    // previous document.
    if (rich)
        rich->Clear();
    const bool ok = AFill(*edit);
    // After a failed fill the document is emptied, so the rich, plain and brief fields all
    // describe an empty document.
    if (!ok)
        edit->clear();
    if (rich)
        rich->SetAsBytes(edit->SaveToBytes());
    StorePlainTextAndBrief(ADataSet, *edit->document(), APlainTextFieldName, ABriefFieldName);
    return ok;
}

// The document of a field in a hidden control; false when it does not load.
bool LoadFieldDocument(TDataSet *ADataSet, const QString &AFieldName, TRichViewEdit &AEdit)
{
    // An inactive data set counts as having no field, so nothing is read from a closed data set.
    TField *field = ADataSet && ADataSet->Active() ? ADataSet->FindField(AFieldName) : nullptr;
    if (!field)
        return false;
    // A null field is an empty document that loads: callers get empty text, not failure.
    if (field->IsNull())
        return true;
    try {
        AEdit.LoadFromBytes(field->AsBytes());
    } catch (const std::exception &) {
        // A load error gives false, and callers then return empty text or skip the export.
        return false;
    }
    return true;
}

} // namespace

QString TRichViewUtils::GetPlainText(const TRichViewEdit *ARichView, bool ATrim)
{
    return ARichView ? ARichView->PlainText(ATrim) : QString();
}

QString TRichViewUtils::GetFirstParagraph(const TRichViewEdit *ARichView)
{
    return ARichView ? ARichView->FirstParagraph() : QString();
}

QString TRichViewUtils::GetPlainText(TDataSet *ADataSet, const QString &AFieldName, bool ATrim)
{
    std::unique_ptr<TRichViewEdit> edit = NewHiddenRichView(nullptr);
    return LoadFieldDocument(ADataSet, AFieldName, *edit) ? edit->PlainText(ATrim) : QString();
}

bool TRichViewUtils::ImportFromFile(const QString &AFileName, TRichViewEdit *ARichView)
{
    if (!ARichView)
        return false;
    // Clearing first means the inserted file never adds to existing content.
    ARichView->clear();
    if (ARichView->InsertFile(AFileName))
        return true;
    // Cleared again on failure, so nothing of a partly inserted file stays in the control.
    ARichView->clear();
    return false;
}

bool TRichViewUtils::ImportFromFile(const QString &AFileName, TStream &AStream, QObject *AStyle)
{
    (void)AStyle;
    std::unique_ptr<TRichViewEdit> edit = NewHiddenRichView(nullptr);
    // The stream is rewritten even when the import failed; it then holds the stored form of the
    // empty document.
    const bool ok = ImportFromFile(AFileName, edit.get());
    // Size zero, then position zero: the stream is cut before writing, so no tail of older content
    // remains after the new bytes.
    AStream.SetSize(0);
    AStream.SetPosition(0);
    AStream.WriteBytes(edit->SaveToBytes());
    return ok;
}

bool TRichViewUtils::ImportFromFile(const QString &AFileName, TDataSet *ADataSet, const QFont *ADefaultFont,
                                    const QString &APlainTextFieldName, const QString &ABriefFieldName,
                                    const QString &ARichTextFieldName)
{
    return FillRecord(ADataSet, ADefaultFont, APlainTextFieldName, ABriefFieldName, ARichTextFieldName,
                      [&](TRichViewEdit &AEdit) { return AEdit.InsertFile(AFileName); });
}

void TRichViewUtils::ImportFromText(const QString &AText, TDataSet *ADataSet, const QFont *ADefaultFont,
                                    const QString &APlainTextFieldName, const QString &ABriefFieldName,
                                    const QString &ARichTextFieldName)
{
    if (!ADataSet)
        return;
    // The document the hidden editor would make of the typed text, made
    // without the editor (a control per record is most of an import's
    // time): the text typed into an empty document of the font, without
    // the margin a shown page has, stored with the default page.
    QTextDocument document;
    document.setDefaultFont(ADefaultFont ? *ADefaultFont : TkwMenuFont::Font());
    QTextCursor(&document).insertText(AText);
    document.setDocumentMargin(0);
    if (TField *rich = ARichTextFieldName.isEmpty() ? nullptr : ADataSet->FindField(ARichTextFieldName))
        rich->SetAsBytes(TRichTextStore::Save(document, TRichViewLayout()));
    StorePlainTextAndBrief(ADataSet, document, APlainTextFieldName, ABriefFieldName);
}

bool TRichViewUtils::ExportToFile(const TRichViewEdit *ARichView, const QString &AFileName)
{
    // A null control gives false without calling the export.
    return ARichView && ARichView->ExportToFile(AFileName);
}

bool TRichViewUtils::ExportToFile(TDataSet *ADataSet, const QString &AFieldName, const QString &AFileName)
{
    std::unique_ptr<TRichViewEdit> edit = NewHiddenRichView(nullptr);
    // When the field does not load, ExportToFile is not called.
    return LoadFieldDocument(ADataSet, AFieldName, *edit) && edit->ExportToFile(AFileName);
}

QString TRichViewUtils::LanguageName(int APrimaryLangID, const QList<int> &ASubLangIDs)
{
    // Primary ID 4 depends on the sub-languages: a list containing 2 or 4 gives Chinese
    // (Simplified), any other list, the empty one included, gives Chinese (Big5). Every ID not
    // listed here, such as 0, gives English (US).
    switch (APrimaryLangID) {
    case 4:
        return ASubLangIDs.contains(2) || ASubLangIDs.contains(4) ? QStringLiteral("Chinese (Simplified)")
                                                                  : QStringLiteral("Chinese (Big5)");
    case 5: return QStringLiteral("Czech");
    case 7: return QStringLiteral("German");
    case 10: return QStringLiteral("Spanish");
    case 12: return QStringLiteral("Francais");
    case 14: return QStringLiteral("Hungarian");
    case 16: return QStringLiteral("Italian");
    case 19: return QStringLiteral("Dutch (NL)");
    case 20: return QStringLiteral("Norsk (Bokm\u00e5l)");
    case 21: return QStringLiteral("Polish");
    case 22: return QStringLiteral("Portuguese (Brazilian)");
    case 24: return QStringLiteral("Romanian");
    case 25: return QStringLiteral("Russian");
    case 27: return QStringLiteral("Slovak");
    case 29: return QStringLiteral("Svenska");
    case 31: return QStringLiteral("Turkish");
    case 34: return QStringLiteral("Ukrainian");
    case 35: return QStringLiteral("Byelorussian");
    case 39: return QStringLiteral("Lithuanian");
    case 41: return QStringLiteral("Farsi");
    default: return QStringLiteral("English (US)");
    }
}

void TRichViewUtils::SetLanguage(TRVAControlPanel &APanel, int APrimaryLangID, const QList<int> &ASubLangIDs)
{
    // Only the derived name reaches the panel; the IDs themselves are not passed on.
    APanel.SetLanguage(LanguageName(APrimaryLangID, ASubLangIDs));
}
