/*
 * Reads RTF into a QTextCursor. TRtfTokenizer supplies the tokens, and TRtfDocumentReader keeps a
 * stack of group states (destination, character format, Unicode skip count, link target) and
 * gathers text runs into paragraphs. A paragraph either goes straight to the cursor or, when it is
 * marked as in a table, into cells and rows; FlushTable writes those as one QTextTable once an
 * ordinary paragraph or the end of the text arrives. The font, colour and list tables fill lookup
 * maps that are used when text is formatted. TRtfReader::Read checks the header and wraps the
 * whole insertion in one edit block.
 */
#include "platform/richedit/RtfReader.h"

#include "platform/core/CodePage.h"
#include "platform/richedit/RichHtmlNesting.h"
#include "platform/richedit/RichViewImages.h"
#include "platform/richedit/RtfTokenizer.h"

#include <QtCore/QHash>
#include <QtCore/QUrl>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFrame>
#include <QtGui/QTextList>
#include <QtGui/QTextTable>

#include <algorithm>
#include <map>

namespace {

// Deepest group stack allowed; a deeper text throws instead of growing the stack further.
const int RtfReaderMaxDepth = 1000;
// RTF measures in twips, and every conversion here divides by 15, so 1440 twips (one inch) become
// 96 pixels.
const double RtfReaderTwipsPerPixel = 15.0;

// Where the current group's text and control words go; Skip discards everything until the group
// closes.
enum class TRtfDest { Normal, Skip, FontTable, ColorTable, Pict, FieldInst, ListTable, ListOverrideTable,
                      Pn, Face, LineDistance };

enum TRtfListKind { lkNone = 0, lkBullet, lkDecimal, lkLowerAlpha, lkUpperAlpha, lkLowerRoman, lkUpperRoman };

// Character state that a nested group inherits and that is restored when the group closes; Fore,
// Back and Highlight are indexes, 0 meaning none.
struct TRtfCharState
{
    int Font = -1;
    double Size = 12;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    int VAlign = 0; // 1 super, 2 sub
    int Fore = 0;
    int Back = 0;   // colour table index, 0 none
    int Highlight = 0;
};

// Paragraph state is not on the group stack, so it survives group ends until \pard resets it.
struct TRtfParaState
{
    int Align = 0;  // 0 left, 1 right, 2 centre, 3 justify
    int Left = 0, Right = 0, First = 0, Before = 0, After = 0;  // twips
    int LineSpacing = 0;
    bool LineMultiple = false;
    // -1 means unset; when set it takes precedence over LineSpacing in BlockFormat.
    int LineDistance = -1;
    bool InTable = false;
    int ListKind = lkNone;
    int ListOverride = 0;
    bool BottomBorder = false;
    int Shading = 0;
};

// One entry per open group; a new group starts as a copy of its parent.
struct TRtfGroup
{
    TRtfDest Dest = TRtfDest::Normal;
    TRtfCharState Char;
    int Uc = 1;
    QString Href;
    // Marks the group that holds \field, so that closing it drops that field's instruction.
    bool FieldStart = false;
};

// A stretch of text in one format, or a single picture when IsImage is set.
struct TRtfRun
{
    QString Text;
    QTextCharFormat Format;
    bool IsImage = false;
    QTextImageFormat Image;
};

struct TRtfParagraph
{
    QList<TRtfRun> Runs;
    TRtfParaState Para;
    bool HasContent() const
    {
        for (const TRtfRun &run : Runs)
            if (run.IsImage || !run.Text.isEmpty())
                return true;
        return false;
    }
};

// Edge is the cell's right boundary in twips from \cellx; the flags come from \clvmgf, \clvmrg and
// \clmrg.
struct TRtfCellDef
{
    int Edge = 0;
    bool VMergeFirst = false;
    bool VMergeNext = false;
    bool HMergeNext = false;
};

struct TRtfCell
{
    QList<TRtfParagraph> Paragraphs;
    TRtfCellDef Def;
};

struct TRtfFont
{
    QString Name;
    int Charset = 0;
};

// Picture data in hex or binary form, together with its size words; ScaleX and ScaleY are
// percentages.
struct TRtfPicture
{
    QByteArray Kind;
    QByteArray Hex;
    QByteArray Binary;
    int Width = 0, Height = 0, GoalWidth = 0, GoalHeight = 0, ScaleX = 100, ScaleY = 100;
};

// A charset with no code page of its own falls back to the document's ANSI code page.
QString RtfCodePageOfCharset(int ACharset, const QString &AAnsi)
{
    const QString codePage = TCodePage::OfCharset(ACharset);
    return codePage.isEmpty() ? AAnsi : codePage;
}

// The fixed colours of \highlight.
QColor RtfHighlightColor(int AIndex)
{
    static const QRgb colors[] = {0,        0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0xFFFF00,
                                  0xFFFFFF, 0x000080, 0x008080, 0x008000, 0x800080, 0x800000, 0x808000, 0x808080,
                                  0xC0C0C0};
    // Index 0, and indexes past the 17 entries, give an invalid colour, meaning no highlight, so
    // CharFormat then uses \cb.
    if (AIndex <= 0 || AIndex >= int(sizeof(colors) / sizeof(colors[0])))
        return QColor();
    return QColor(colors[AIndex]);
}

// The target of a HYPERLINK field instruction; empty for other fields.
QString RtfHyperlinkTarget(const QString &AInstruction)
{
    const QString text = AInstruction.trimmed();
    if (!text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return QString();
    // Skips the 9 characters of "HYPERLINK".
    QString rest = text.mid(9).trimmed();
    QString anchor;
    QString target;
    while (!rest.isEmpty()) {
        // The \l switch carries an anchor, quoted or as one word: HYPERLINK "page.html" \l "top"
        // gives "page.html#top".
        if (rest.startsWith(QLatin1String("\\l"))) {
            rest = rest.mid(2).trimmed();
            const qsizetype end = rest.startsWith(QLatin1Char('"')) ? rest.indexOf(QLatin1Char('"'), 1) : -1;
            anchor = end > 0 ? rest.mid(1, end - 1) : rest.section(QLatin1Char(' '), 0, 0);
            rest = end > 0 ? rest.mid(end + 1).trimmed() : rest.section(QLatin1Char(' '), 1).trimmed();
        } else if (rest.startsWith(QLatin1Char('\\'))) {
            // Any other switch is dropped together with a quoted argument that follows it.
            rest = rest.section(QLatin1Char(' '), 1).trimmed();
            if (rest.startsWith(QLatin1Char('"'))) {
                const qsizetype end = rest.indexOf(QLatin1Char('"'), 1);
                rest = end > 0 ? rest.mid(end + 1).trimmed() : QString();
            }
        } else if (rest.startsWith(QLatin1Char('"'))) {
            // The first quoted or bare word becomes the target; later ones are read past but
            // ignored.
            const qsizetype end = rest.indexOf(QLatin1Char('"'), 1);
            if (target.isEmpty())
                target = end > 0 ? rest.mid(1, end - 1) : rest.mid(1);
            rest = end > 0 ? rest.mid(end + 1).trimmed() : QString();
        } else {
            if (target.isEmpty())
                target = rest.section(QLatin1Char(' '), 0, 0);
            rest = rest.section(QLatin1Char(' '), 1).trimmed();
        }
    }
    if (!anchor.isEmpty())
        target += QLatin1Char('#') + anchor;
    return target;
}

// A device-independent bitmap of \dibitmap as the bytes of a BMP file.
QByteArray RtfBitmapFile(const QByteArray &ADib)
{
    // A DIB shorter than the 40-byte info header gives empty bytes, which StorablePicture then
    // refuses.
    if (ADib.size() < 40)
        return QByteArray();
    const auto *p = reinterpret_cast<const unsigned char *>(ADib.constData());
    // Little-endian header fields: the header size at byte 0, bits per pixel at byte 14 and
    // colours used at byte 32.
    const quint32 headerSize = p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
    const int bitCount = p[14] | (p[15] << 8);
    quint32 colorsUsed = p[32] | (p[33] << 8) | (p[34] << 16) | (quint32(p[35]) << 24);
    // Zero colours used at 8 bits or fewer means a full palette of 2 to the power of the bit
    // count.
    if (colorsUsed == 0 && bitCount <= 8)
        colorsUsed = 1u << bitCount;
    // Pixels start after the 14-byte file header, the info header and 4 bytes per palette entry:
    // an 8-bit DIB with a 40-byte header gives 14 + 40 + 1024 = 1078.
    const quint32 offset = 14 + headerSize + colorsUsed * 4;
    const quint32 size = 14 + quint32(ADib.size());
    QByteArray file("BM");
    // The file header fields in order are total size, a reserved zero and the pixel offset, each 4
    // bytes little-endian.
    for (quint32 value : {size, quint32(0), offset})
        for (int i = 0; i < 4; ++i)
            file += char((value >> (8 * i)) & 0xFF);
    return file + ADib;
}

// Performs one read. Run takes tokens until the end of the data or until a closing brace empties
// the group stack, passes each one to Word, Symbol or Bytes, and calls Finish to write what is
// still open. All state lives in members, and every paragraph and table goes through the cursor it
// was given.
class TRtfDocumentReader
{
public:
    TRtfDocumentReader(const QByteArray &AData, QTextCursor &ACursor)
        : FTokens(AData)
        , FCursor(ACursor)
    {
    }

    void Run()
    {
        // A base entry under the document's outer group gives text after that group a state; a
        // further closing brace pops it and ends the read.
        FStack.append(TRtfGroup());
        for (;;) {
            TRtfTokenizer::TToken token = FTokens.Next();
            if (token.Kind == TRtfTokenizer::TKind::End)
                break;
            // Pending text bytes are decoded before any token other than text or a hex byte, so a
            // format change applies only to later text. Text and \'hh bytes next to each other are
            // decoded together, because one multi-byte character may be split between them.
            if (token.Kind != TRtfTokenizer::TKind::Text && token.Kind != TRtfTokenizer::TKind::HexByte)
                FlushBytes();
            switch (token.Kind) {
            case TRtfTokenizer::TKind::GroupStart:
                if (FStack.size() >= RtfReaderMaxDepth)
                    throw ERtfError(QStringLiteral("The RTF text is nested too deeply."));
                // The new group copies its parent's destination, format, Uc and link, but not
                // FieldStart; otherwise closing an inner group would drop the field.
                FStack.append(FStack.last());
                FStack.last().FieldStart = false;
                // A pending Unicode fallback skip ends at any group boundary.
                FSkipChars = 0;
                break;
            case TRtfTokenizer::TKind::GroupEnd:
                EndGroup();
                FSkipChars = 0;
                if (FStack.isEmpty()) {
                    Finish();
                    return;
                }
                break;
            case TRtfTokenizer::TKind::Word:
                Word(token.Name, token.HasParam, token.Param);
                // \* applies only to the control word straight after it.
                FIgnorable = false;
                break;
            case TRtfTokenizer::TKind::Symbol:
                Symbol(token.Name);
                break;
            case TRtfTokenizer::TKind::HexByte:
                Bytes(QByteArray(1, char(token.Byte)));
                break;
            case TRtfTokenizer::TKind::Binary:
                // Data from \bin counts only inside a picture.
                if (Group().Dest == TRtfDest::Pict)
                    FPicture.Binary += token.Name;
                break;
            case TRtfTokenizer::TKind::Text:
                Bytes(token.Name);
                break;
            case TRtfTokenizer::TKind::End:
                break;
            }
        }
        // A text that ends before its last group closes keeps what was read.
        FlushBytes();
        Finish();
    }

private:
    TRtfGroup &Group() { return FStack.last(); }

    void EndGroup()
    {
        const TRtfGroup closed = FStack.takeLast();
        const TRtfDest parentDest = FStack.isEmpty() ? TRtfDest::Normal : FStack.last().Dest;
        // Groups nested in a picture inherit Pict, so the picture ends only when its outermost
        // Pict group closes.
        if (closed.Dest == TRtfDest::Pict && parentDest != TRtfDest::Pict)
            EndPicture(closed);
        // A \list entry ends when the group that held its \list word closes directly inside the
        // list table. FListDepth is that group's index, so inner \listlevel groups closing do not
        // end it.
        if (closed.Dest == TRtfDest::ListTable && FListOpen && !FStack.isEmpty()
            && FStack.last().Dest == TRtfDest::ListTable && FListDepth == FStack.size()) {
            if (FListId != 0)
                FListKinds.insert(FListId, FListNfc);
            FListOpen = false;
        }
        // Any group that closes inside the override table records the latest \ls to \listid pair;
        // a repeat for the same \ls overwrites it.
        if (closed.Dest == TRtfDest::ListOverrideTable && FOverrideLs != 0)
            FListOverrides.insert(FOverrideLs, FOverrideListId);
        // A font entry in its own braces ends when that group closes inside the font table.
        if (closed.Dest == TRtfDest::FontTable && !FStack.isEmpty() && FStack.last().Dest == TRtfDest::FontTable)
            EndFontEntry();
        if (closed.FieldStart && !FFields.isEmpty())
            FFields.removeLast();
    }

    void Word(const QByteArray &AName, bool AHasParam, int AParam)
    {
        TRtfGroup &group = Group();
        // A word without a number counts as 1, and "on" is false only for an explicit 0, so \b
        // turns bold on and \b0 turns it off.
        const int param = AHasParam ? AParam : 1;
        const bool on = !AHasParam || AParam != 0;

        // Destinations first.
        if (FIgnorable) {
            // After \*, the known destinations are handled here and every other one is skipped
            // whole. \shppict keeps the group's destination so the \pict inside it is read.
            if (AName == "shppict") {
                return;
            } else if (AName == "fldinst") {
                group.Dest = TRtfDest::FieldInst;
            } else if (AName == "pn") {
                group.Dest = TRtfDest::Pn;
            } else if (AName == "qabface") {
                // The face index applies to the picture that follows; EndPicture uses it, and the
                // group itself is skipped.
                FPendingFace = AHasParam ? AParam : -1;
                group.Dest = TRtfDest::Skip;
            } else if (AName == "qablinedistance") {
                // Sets the paragraph's exact line distance in twips directly.
                FPara.LineDistance = AHasParam ? AParam : -1;
                group.Dest = TRtfDest::Skip;
            } else if (AName == "listtable") {
                group.Dest = TRtfDest::ListTable;
            } else if (AName == "listoverridetable") {
                group.Dest = TRtfDest::ListOverrideTable;
            } else {
                group.Dest = TRtfDest::Skip;
            }
            return;
        }
        if (group.Dest == TRtfDest::Skip)
            return;

        static const QList<QByteArray> skipped = {
            "stylesheet", "info",     "header",   "headerl", "headerr",  "headerf", "footer",    "footerl",
            "footerr",    "footerf",  "footnote", "annotation", "pntext", "listtext", "revtbl",  "filetbl",
            "template",   "nonshppict", "xe",     "tc",      "txe",      "atnid",   "atnauthor", "themedata",
            "colorschememapping", "latentstyles", "datastore", "rsidtbl", "generator", "mmathPr", "xmlnstbl"};
        if (skipped.contains(AName)) {
            group.Dest = TRtfDest::Skip;
            return;
        }
        if (AName == "rtf") {
            return;
        } else if (AName == "fonttbl") {
            group.Dest = TRtfDest::FontTable;
            return;
        } else if (AName == "colortbl") {
            group.Dest = TRtfDest::ColorTable;
            FColorSet = false;
            return;
        } else if (AName == "listtable") {
            group.Dest = TRtfDest::ListTable;
            return;
        } else if (AName == "listoverridetable") {
            group.Dest = TRtfDest::ListOverrideTable;
            return;
        } else if (AName == "pict") {
            group.Dest = TRtfDest::Pict;
            FPicture = TRtfPicture();
            return;
        } else if (AName == "field") {
            // The field starts with an empty instruction; text read in \fldinst is appended to it.
            group.FieldStart = true;
            FFields.append(QString());
            return;
        } else if (AName == "fldrslt") {
            // The field result is read as normal text, and a HYPERLINK target becomes the group's
            // Href, so each run inside it becomes an anchor.
            group.Dest = TRtfDest::Normal;
            if (!FFields.isEmpty()) {
                const QString target = RtfHyperlinkTarget(FFields.last());
                if (!target.isEmpty())
                    group.Href = target;
            }
            return;
        }

        switch (group.Dest) {
        case TRtfDest::FontTable:
            if (AName == "f") {
                // Each \f ends the previous entry, since entries need not be in braces of their
                // own.
                EndFontEntry();
                FFontId = AParam;
                FFontEntryOpen = true;
            } else if (AName == "fcharset") {
                FFontEntry.Charset = AParam;
            }
            return;
        case TRtfDest::ColorTable:
            // Components are clamped to 0 to 255. FColorSet records that the entry has a colour,
            // and an entry without one becomes invalid.
            if (AName == "red")
                FColor.setRed(qBound(0, AParam, 255)), FColorSet = true;
            else if (AName == "green")
                FColor.setGreen(qBound(0, AParam, 255)), FColorSet = true;
            else if (AName == "blue")
                FColor.setBlue(qBound(0, AParam, 255)), FColorSet = true;
            return;
        case TRtfDest::Pict:
            // The last kind word wins. \picw and \pich are pixel sizes, while the goal sizes are
            // in twips.
            if (AName == "pngblip" || AName == "jpegblip" || AName == "dibitmap" || AName == "wmetafile"
                || AName == "emfblip" || AName == "macpict" || AName == "wbitmap" || AName == "pmmetafile")
                FPicture.Kind = AName;
            else if (AName == "picw")
                FPicture.Width = AParam;
            else if (AName == "pich")
                FPicture.Height = AParam;
            else if (AName == "picwgoal")
                FPicture.GoalWidth = AParam;
            else if (AName == "pichgoal")
                FPicture.GoalHeight = AParam;
            else if (AName == "picscalex")
                FPicture.ScaleX = AParam;
            else if (AName == "picscaley")
                FPicture.ScaleY = AParam;
            return;
        case TRtfDest::ListTable:
            if (AName == "list") {
                FListOpen = true;
                FListDepth = FStack.size() - 1;
                FListId = 0;
                FListNfc = -1;
            } else if (AName == "listid" && FListOpen) {
                FListId = AParam;
            } else if (AName == "levelnfc" && FListOpen && FListNfc < 0) {
                // Only the first \levelnfc in a list, that of its first level, is kept.
                FListNfc = AParam;
            }
            return;
        case TRtfDest::ListOverrideTable:
            if (AName == "listoverride") {
                FOverrideLs = 0;
                FOverrideListId = 0;
            } else if (AName == "listid") {
                FOverrideListId = AParam;
            } else if (AName == "ls") {
                FOverrideLs = AParam;
            }
            return;
        case TRtfDest::Pn:
            // Old-style \pn numbering sets the paragraph's list kind directly, without the list
            // tables.
            if (AName == "pnlvlblt")
                FPara.ListKind = lkBullet;
            else if (AName == "pnlvlbody" || AName == "pnlvl" || AName == "pndec")
                FPara.ListKind = lkDecimal;
            else if (AName == "pnlcltr")
                FPara.ListKind = lkLowerAlpha;
            else if (AName == "pnucltr")
                FPara.ListKind = lkUpperAlpha;
            else if (AName == "pnlcrm")
                FPara.ListKind = lkLowerRoman;
            else if (AName == "pnucrm")
                FPara.ListKind = lkUpperRoman;
            return;
        case TRtfDest::FieldInst:
        case TRtfDest::Face:
        case TRtfDest::LineDistance:
        case TRtfDest::Skip:
            return;
        case TRtfDest::Normal:
            break;
        }

        // Document.
        if (AName == "ansicpg") {
            // \ansicpg1251 gives "CP1251" for decoding later bytes.
            FAnsiCodePage = QStringLiteral("CP%1").arg(AParam);
        } else if (AName == "pc") {
            FAnsiCodePage = QStringLiteral("CP437");
        } else if (AName == "pca") {
            FAnsiCodePage = QStringLiteral("CP850");
        } else if (AName == "deff") {
            FDefaultFont = AParam;
        } else if (AName == "uc") {
            group.Uc = qMax(0, AParam);
        } else if (AName == "u") {
            AppendText(QString(QChar(static_cast<ushort>(AParam < 0 ? AParam + 65536 : AParam))));
            FSkipChars = group.Uc;
        }
        // Characters.
        else if (AName == "plain") {
            // \plain resets the character state, including the font (back to \deff) and the 12 pt
            // size.
            group.Char = TRtfCharState();
        } else if (AName == "b") {
            group.Char.Bold = on;
        } else if (AName == "i") {
            group.Char.Italic = on;
        } else if (AName == "ul" || AName == "uld" || AName == "uldb" || AName == "ulw" || AName == "uldash"
                   || AName == "ulth" || AName == "ulwave") {
            group.Char.Underline = on;
        } else if (AName == "ulnone") {
            group.Char.Underline = false;
        } else if (AName == "strike" || AName == "striked") {
            group.Char.Strike = on;
        } else if (AName == "super") {
            group.Char.VAlign = 1;
        } else if (AName == "sub") {
            group.Char.VAlign = 2;
        } else if (AName == "nosupersub") {
            group.Char.VAlign = 0;
        } else if (AName == "up") {
            group.Char.VAlign = param > 0 ? 1 : 0;
        } else if (AName == "dn") {
            group.Char.VAlign = param > 0 ? 2 : 0;
        } else if (AName == "fs") {
            // \fs is in half-points: \fs24 gives 12 pt. Values are bounded to 1 to 3276, that is
            // 0.5 to 1638 pt, and \fs0 gives 12 pt.
            group.Char.Size = AParam > 0 ? qBound(1, AParam, 3276) / 2.0 : 12;
        } else if (AName == "f") {
            group.Char.Font = AParam;
        } else if (AName == "cf") {
            group.Char.Fore = AParam;
        } else if (AName == "cb" || AName == "chcbpat") {
            group.Char.Back = AParam;
        } else if (AName == "highlight") {
            group.Char.Highlight = AParam;
        }
        // Paragraphs.
        else if (AName == "pard") {
            // \pard resets every paragraph property, including table and list membership.
            FPara = TRtfParaState();
        } else if (AName == "ql") {
            FPara.Align = 0;
        } else if (AName == "qr") {
            FPara.Align = 1;
        } else if (AName == "qc") {
            FPara.Align = 2;
        } else if (AName == "qj" || AName == "qd") {
            FPara.Align = 3;
        } else if (AName == "li" || AName == "lin") {
            FPara.Left = AParam;
        } else if (AName == "ri" || AName == "rin") {
            FPara.Right = AParam;
        } else if (AName == "fi") {
            FPara.First = AParam;
        } else if (AName == "sb") {
            FPara.Before = AParam;
        } else if (AName == "sa") {
            FPara.After = AParam;
        } else if (AName == "sl") {
            FPara.LineSpacing = AParam;
        } else if (AName == "slmult") {
            FPara.LineMultiple = AParam != 0;
        } else if (AName == "intbl") {
            FPara.InTable = true;
        } else if (AName == "itap") {
            FPara.InTable = AParam > 0;
        } else if (AName == "ls") {
            FPara.ListOverride = AParam;
        } else if (AName == "brdrb") {
            FPara.BottomBorder = true;
        } else if (AName == "cbpat") {
            FPara.Shading = AParam;
        }
        // Tables.
        else if (AName == "trowd") {
            // \trowd starts a new row definition and discards the cell definitions collected so
            // far.
            FRowDefs.clear();
            FCellDef = TRtfCellDef();
        } else if (AName == "clvmgf") {
            FCellDef.VMergeFirst = true;
        } else if (AName == "clvmrg") {
            FCellDef.VMergeNext = true;
        } else if (AName == "clmrg") {
            FCellDef.HMergeNext = true;
        } else if (AName == "cellx") {
            // \cellx ends one cell definition with its right edge, and the next flags start a
            // fresh one.
            FCellDef.Edge = AParam;
            FRowDefs.append(FCellDef);
            FCellDef = TRtfCellDef();
        } else if (AName == "cell") {
            // The current paragraph becomes a cell paragraph, and all collected cell paragraphs
            // move into a new cell.
            EndParagraph(true);
            TRtfCell cell;
            cell.Paragraphs = FCellParagraphs;
            FCellParagraphs.clear();
            FCells.append(cell);
        } else if (AName == "nestcell" || AName == "nestrow") {
            // Nested-table cells and rows only end the paragraph inside the current cell, so a
            // nested table flattens into its paragraphs.
            EndParagraph(true);
        } else if (AName == "row") {
            EndRow();
        }
        // Special characters and breaks.
        else if (AName == "par" || AName == "sect" || AName == "page") {
            // Section and page breaks end the paragraph like \par.
            EndParagraph(false);
        } else if (AName == "line") {
            // The Unicode line separator breaks the line inside one block.
            AppendText(QString(QChar::LineSeparator));
        } else if (AName == "tab") {
            AppendText(QStringLiteral("\t"));
        } else if (AName == "emdash") {
            AppendText(QString(QChar(0x2014)));
        } else if (AName == "endash") {
            AppendText(QString(QChar(0x2013)));
        } else if (AName == "bullet") {
            AppendText(QString(QChar(0x2022)));
        } else if (AName == "lquote") {
            AppendText(QString(QChar(0x2018)));
        } else if (AName == "rquote") {
            AppendText(QString(QChar(0x2019)));
        } else if (AName == "ldblquote") {
            AppendText(QString(QChar(0x201C)));
        } else if (AName == "rdblquote") {
            AppendText(QString(QChar(0x201D)));
        } else if (AName == "emspace" || AName == "enspace" || AName == "qmspace") {
            AppendText(QStringLiteral(" "));
        }
    }

    void Symbol(const QByteArray &AName)
    {
        // Marks the next control word as an optional destination; Word handles it.
        if (AName == "*") {
            FIgnorable = true;
            return;
        }
        // Escaped braces and backslashes are literal text, decoded at once in the current font.
        if (AName == "\\" || AName == "{" || AName == "}") {
            Bytes(AName);
            FlushBytes();
        } else if (AName == "~") {
            AppendText(QString(QChar(QChar::Nbsp)));
        } else if (AName == "_") {
            AppendText(QString(QChar(0x2011)));
        } else if (AName == "\t") {
            AppendText(QStringLiteral("\t"));
        }
    }

    // Bytes of text in the current destination; decoded once the run ends.
    void Bytes(const QByteArray &ABytes)
    {
        QByteArray bytes = ABytes;
        if (FSkipChars > 0) {
            const qsizetype skip = qMin<qsizetype>(FSkipChars, bytes.size());
            bytes.remove(0, skip);
            FSkipChars -= static_cast<int>(skip);
        }
        if (bytes.isEmpty())
            return;
        switch (Group().Dest) {
        case TRtfDest::Normal:
        case TRtfDest::FontTable:
        case TRtfDest::FieldInst:
            // Text in the normal, font-table and field-instruction destinations waits for
            // decoding, colour and picture data are consumed here, and any other destination drops
            // its text.
            FPendingBytes += bytes;
            break;
        case TRtfDest::ColorTable:
            for (const char c : bytes)
                if (c == ';') {
                    // Each ';' ends one colour entry, so the positions in FColors are the colour
                    // indexes used by \cf, \cb and \cbpat.
                    FColors.append(FColorSet ? FColor : QColor());
                    FColor = QColor(0, 0, 0);
                    FColorSet = false;
                }
            break;
        case TRtfDest::Pict:
            // Only hex digits are kept, so line breaks inside the hex data do not matter.
            for (const char c : bytes)
                if (std::isxdigit(static_cast<unsigned char>(c)))
                    FPicture.Hex += c;
            break;
        default:
            break;
        }
    }

    void FlushBytes()
    {
        if (FPendingBytes.isEmpty())
            return;
        const QByteArray bytes = FPendingBytes;
        FPendingBytes.clear();
        const TRtfGroup &group = Group();
        // Inside the font table the bytes join the font name, which EndFontEntry decodes with the
        // entry's own charset.
        if (group.Dest == TRtfDest::FontTable) {
            FFontNameBytes += bytes;
            return;
        }
        // A negative font index means none was set, so \deff is used.
        const int fontId = group.Char.Font >= 0 ? group.Char.Font : FDefaultFont;
        const TRtfFont font = FFonts.value(fontId);
        QString text;
        // A font of charset 2 is read byte for byte as Latin-1, with 0xB7 turned into a bullet.
        // Other charsets decode in their own code page or the document's ANSI page.
        if (font.Charset == 2) {
            for (const char c : bytes)
                text += static_cast<unsigned char>(c) == 0xB7 ? QChar(0x2022) : QChar::fromLatin1(c);
        } else {
            text = TCodePage::Decode(bytes, RtfCodePageOfCharset(font.Charset, FAnsiCodePage));
        }
        AppendText(text);
    }

    void AppendText(const QString &AText)
    {
        // Pending bytes go first so text keeps its order. The recursive call returns at once,
        // because FPendingBytes is cleared before FlushBytes calls back here.
        FlushBytes();
        TRtfGroup &group = Group();
        // Instruction text is collected for the innermost open field.
        if (group.Dest == TRtfDest::FieldInst) {
            if (!FFields.isEmpty())
                FFields.last() += AText;
            return;
        }
        if (group.Dest != TRtfDest::Normal)
            return;
        const QTextCharFormat format = CharFormat(group);
        // Text joins the last run when the formats match, so a paragraph has one run per format
        // change.
        if (!FParagraph.Runs.isEmpty() && !FParagraph.Runs.last().IsImage && FParagraph.Runs.last().Format == format)
            FParagraph.Runs.last().Text += AText;
        else
            FParagraph.Runs.append(TRtfRun{AText, format, false, QTextImageFormat()});
    }

    QColor TableColor(int AIndex) const
    {
        // Index 0 and indexes out of range give an invalid colour, meaning no colour.
        return AIndex > 0 && AIndex < FColors.size() ? FColors.at(AIndex) : QColor();
    }

    QTextCharFormat CharFormat(const TRtfGroup &AGroup) const
    {
        const TRtfCharState &state = AGroup.Char;
        QTextCharFormat format;
        const int fontId = state.Font >= 0 ? state.Font : FDefaultFont;
        const QString family = FFonts.value(fontId).Name;
        if (!family.isEmpty())
            format.setFontFamilies(QStringList{family});
        format.setFontPointSize(state.Size);
        if (state.Bold)
            format.setFontWeight(QFont::Bold);
        if (state.Italic)
            format.setFontItalic(true);
        if (state.Underline)
            format.setFontUnderline(true);
        if (state.Strike)
            format.setFontStrikeOut(true);
        if (state.VAlign == 1)
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (state.VAlign == 2)
            format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        const QColor fore = TableColor(state.Fore);
        if (fore.isValid())
            format.setForeground(fore);
        // \highlight overrides \cb; with highlight 0 the \cb colour is used.
        QColor back = RtfHighlightColor(state.Highlight);
        if (!back.isValid())
            back = TableColor(state.Back);
        if (back.isValid())
            format.setBackground(back);
        if (!AGroup.Href.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(AGroup.Href);
        }
        return format;
    }

    void EndFontEntry()
    {
        if (!FFontEntryOpen)
            return;
        // Bytes still pending belong to this entry's name.
        FFontNameBytes += FPendingBytes;
        FPendingBytes.clear();
        QByteArray name = FFontNameBytes;
        // The name ends at the first ';', so "Arial;" gives "Arial".
        const qsizetype semicolon = name.indexOf(';');
        if (semicolon >= 0)
            name.truncate(semicolon);
        FFontEntry.Name = TCodePage::Decode(name, RtfCodePageOfCharset(FFontEntry.Charset, FAnsiCodePage)).trimmed();
        // A repeated font id replaces the earlier entry.
        FFonts.insert(FFontId, FFontEntry);
        FFontEntry = TRtfFont();
        FFontNameBytes.clear();
        FFontEntryOpen = false;
    }

    void EndPicture(const TRtfGroup &AGroup)
    {
        const TRtfPicture &picture = FPicture;
        // The face index is used once, so the next picture is an ordinary one again.
        const int face = FPendingFace;
        FPendingFace = -1;
        QTextImageFormat format;
        if (face >= 0) {
            format.setName(TRichViewImages::FaceName(face));
            // The face is registered under its name; this can be a null image when the provider
            // has no picture.
            FCursor.document()->addResource(QTextDocument::ImageResource, QUrl(format.name()),
                                            TRichViewImages::FaceImage(face));
        } else {
            // Binary data from \bin takes precedence over hex.
            QByteArray data = picture.Binary.isEmpty() ? QByteArray::fromHex(picture.Hex) : picture.Binary;
            // A DIB is wrapped into a BMP file so Qt can read it; only DIB, PNG and JPEG pictures
            // go into the document.
            if (picture.Kind == "dibitmap")
                data = RtfBitmapFile(data);
            else if (picture.Kind != "pngblip" && picture.Kind != "jpegblip")
                return; // metafiles and other kinds are not shown
            QByteArray bytes;
            QByteArray mime;
            if (!TRichViewImages::StorablePicture(data, bytes, mime))
                return;
            format.setName(TRichViewImages::DataUrl(bytes, mime));
            const QImage image = QImage::fromData(bytes);
            // The display size is the goal size converted from twips, or else the natural size,
            // scaled by the percentages: \picwgoal3000 with \picscalex50 gives 200 px, then 100
            // px.
            const double width = picture.GoalWidth > 0 ? picture.GoalWidth / RtfReaderTwipsPerPixel : image.width();
            const double height = picture.GoalHeight > 0 ? picture.GoalHeight / RtfReaderTwipsPerPixel : image.height();
            const int w = qRound(width * picture.ScaleX / 100.0);
            const int h = qRound(height * picture.ScaleY / 100.0);
            // Width and height are set only where they differ from the picture's own size.
            if (w > 0 && w != image.width())
                format.setWidth(w);
            if (h > 0 && h != image.height())
                format.setHeight(h);
        }
        // A picture inside a hyperlink result becomes part of the link.
        if (!AGroup.Href.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(AGroup.Href);
        }
        FParagraph.Runs.append(TRtfRun{QString(), QTextCharFormat(), true, format});
    }

    void EndParagraph(bool ACellEnd)
    {
        FlushBytes();
        FParagraph.Para = FPara;
        // A table paragraph, or one ended by a cell, goes to the current cell. An ordinary
        // paragraph first writes any pending table, so the table comes before it.
        if (FPara.InTable || ACellEnd) {
            FCellParagraphs.append(FParagraph);
        } else {
            FlushTable();
            EmitParagraph(FParagraph, FCursor, FFirstBlock, FList, FListKey);
        }
        FParagraph = TRtfParagraph();
    }

    void EndRow()
    {
        FlushBytes();
        // Text after the last \cell but before \row becomes a cell of its own; an empty leftover
        // adds none.
        if (FParagraph.HasContent())
            EndParagraph(true);
        QList<TRtfCell> row = FCells;
        FCells.clear();
        FCellParagraphs.clear();
        // Cells with no definition get edges one inch apart: the cell at index 2 gets 4320.
        for (int i = 0; i < row.size(); ++i)
            row[i].Def = i < FRowDefs.size() ? FRowDefs.at(i) : TRtfCellDef{(i + 1) * 1440, false, false, false};
        // Cells merged into their left neighbour widen it.
        for (int i = row.size() - 1; i > 0; --i)
            if (row.at(i).Def.HMergeNext) {
                // With cells ending at 1440, 2880 and 4320 and the third marked \clmrg, the second
                // takes edge 4320 and the third is removed. Going right to left collapses a chain
                // of merges into its leftmost cell.
                row[i - 1].Def.Edge = row.at(i).Def.Edge;
                row.removeAt(i);
            }
        if (!row.isEmpty())
            FRows.append(row);
    }

    QTextBlockFormat BlockFormat(const TRtfParagraph &AParagraph) const
    {
        const TRtfParaState &para = AParagraph.Para;
        QTextBlockFormat format;
        static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignHCenter,
                                               Qt::AlignJustify};
        // The alignment index is bounded. Right alignment adds AlignAbsolute so it stays on the
        // right in right-to-left text.
        format.setAlignment(aligns[qBound(0, para.Align, 3)]);
        int left = para.Left;
        int first = para.First;
        // In a list, one level of 360 twips is taken off the indent and the first-line indent is
        // dropped: \li720 becomes 360 twips, which is 24 px.
        if (AParagraph.Para.ListKind != lkNone || AParagraph.Para.ListOverride != 0) {
            // The list's own indent stands for the first level.
            left = qMax(0, left - 360);
            first = 0;
        }
        if (left)
            format.setLeftMargin(left / RtfReaderTwipsPerPixel);
        if (para.Right)
            format.setRightMargin(para.Right / RtfReaderTwipsPerPixel);
        if (first)
            format.setTextIndent(first / RtfReaderTwipsPerPixel);
        if (para.Before)
            format.setTopMargin(para.Before / RtfReaderTwipsPerPixel);
        if (para.After)
            format.setBottomMargin(para.After / RtfReaderTwipsPerPixel);
        // An exact distance from qablinedistance takes precedence over \sl.
        if (para.LineDistance >= 0) {
            format.setLineHeight(para.LineDistance / RtfReaderTwipsPerPixel, QTextBlockFormat::LineDistanceHeight);
        } else if (para.LineSpacing != 0) {
            // With \slmult, \sl counts 240ths of a line, so \sl360 gives 150 %. Otherwise a
            // negative \sl is exact and a positive one a minimum: \sl-300 gives a fixed 20 px, and
            // \sl240 at least 16 px.
            if (para.LineMultiple)
                format.setLineHeight(qRound(para.LineSpacing * 100.0 / 240), QTextBlockFormat::ProportionalHeight);
            else if (para.LineSpacing < 0)
                format.setLineHeight(-para.LineSpacing / RtfReaderTwipsPerPixel, QTextBlockFormat::FixedHeight);
            else
                format.setLineHeight(para.LineSpacing / RtfReaderTwipsPerPixel, QTextBlockFormat::MinimumHeight);
        }
        const QColor shading = TableColor(para.Shading);
        if (shading.isValid())
            format.setBackground(shading);
        // A bottom border on an empty paragraph becomes a full-width rule, the form
        // InsertSeparator uses; a border under text is not kept.
        if (para.BottomBorder && !AParagraph.HasContent())
            format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
        return format;
    }

    int ListKindOf(const TRtfParaState &APara) const
    {
        if (APara.ListKind != lkNone)
            return APara.ListKind;
        if (APara.ListOverride == 0)
            return lkNone;
        // The chain goes \ls to list id to the first level's number format. An unknown override or
        // list falls to the default case, a bullet, and formats 0 to 4 give numbered styles.
        const int listId = FListOverrides.value(APara.ListOverride, 0);
        switch (FListKinds.value(listId, 23)) {
        case 0: return lkDecimal;
        case 1: return lkUpperRoman;
        case 2: return lkLowerRoman;
        case 3: return lkUpperAlpha;
        case 4: return lkLowerAlpha;
        default: return lkBullet;
        }
    }

    void EmitParagraph(const TRtfParagraph &AParagraph, QTextCursor &ACursor, bool &AFirst, QTextList *&AList,
                       int &AListKey)
    {
        const QTextBlockFormat blockFormat = BlockFormat(AParagraph);
        // The first paragraph goes into the cursor's current block and takes its paragraph format
        // only when that block is empty; later paragraphs open new blocks.
        if (AFirst) {
            if (ACursor.block().text().isEmpty())
                ACursor.setBlockFormat(blockFormat);
            AFirst = false;
        } else {
            ACursor.insertBlock(blockFormat);
        }
        const int kind = ListKindOf(AParagraph.Para);
        // The key combines kind and override, so kind 2 with override 3 gives 200003. Consecutive
        // paragraphs with the same key join one QTextList, and a different key starts a new list.
        const int key = kind == lkNone ? 0 : kind * 100000 + AParagraph.Para.ListOverride;
        if (kind != lkNone) {
            if (AList && AListKey == key) {
                AList->add(ACursor.block());
            } else {
                // Indexed by list kind; the entry for lkNone is never used, because this branch
                // requires a list kind.
                static const QTextListFormat::Style styles[] = {
                    QTextListFormat::ListDisc,       QTextListFormat::ListDisc,       QTextListFormat::ListDecimal,
                    QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman,
                    QTextListFormat::ListUpperRoman};
                QTextListFormat listFormat;
                listFormat.setStyle(styles[kind]);
                listFormat.setIndent(1);
                AList = ACursor.createList(listFormat);
            }
        } else {
            AList = nullptr;
        }
        AListKey = key;
        for (const TRtfRun &run : AParagraph.Runs) {
            if (run.IsImage)
                ACursor.insertImage(run.Image);
            else if (!run.Text.isEmpty())
                ACursor.insertText(run.Text, run.Format);
        }
    }

    void FlushTable()
    {
        if (FRows.isEmpty())
            return;
        const QList<QList<TRtfCell>> rows = FRows;
        FRows.clear();
        // Where tables cannot nest deeper, the cells' paragraphs are written row by row as
        // ordinary paragraphs.
        if (TRichHtmlNesting::TablesAround(FCursor) >= TRichHtmlNesting::MaxTables) {
            // Tables nest no deeper here: the cells' paragraphs follow each
            // other, row by row.
            for (const QList<TRtfCell> &row : rows)
                for (const TRtfCell &cell : row)
                    for (const TRtfParagraph &paragraph : cell.Paragraphs)
                        EmitParagraph(paragraph, FCursor, FFirstBlock, FList, FListKey);
            return;
        }
        // The columns come from the distinct right edges of all rows, sorted, so rows with
        // different cell boundaries share one grid.
        QList<int> edges;
        for (const QList<TRtfCell> &row : rows)
            for (const TRtfCell &cell : row)
                if (!edges.contains(cell.Def.Edge))
                    edges.append(cell.Def.Edge);
        std::sort(edges.begin(), edges.end());
        if (edges.isEmpty())
            return;

        QTextTableFormat tableFormat;
        tableFormat.setBorder(1);
        tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tableFormat.setCellPadding(2);
        tableFormat.setCellSpacing(0);
        QList<QTextLength> widths;
        int previous = 0;
        for (const int edge : edges) {
            // Each width is the distance from the previous edge: edges 1440 and 2880 give 96 px
            // each, with at least 1 px per column.
            widths.append(QTextLength(QTextLength::FixedLength, qMax(1, qRound((edge - previous) / RtfReaderTwipsPerPixel))));
            previous = edge;
        }
        tableFormat.setColumnWidthConstraints(widths);
        FFirstBlock = false;
        FList = nullptr;
        QTextTable *table = FCursor.insertTable(int(rows.size()), int(edges.size()), tableFormat);

        // Where each cell starts and how many columns it takes.
        struct TPlaced { int Column; int Span; };
        QList<QList<TPlaced>> placed;
        for (const QList<TRtfCell> &row : rows) {
            QList<TPlaced> line;
            int column = 0;
            for (const TRtfCell &cell : row) {
                // A cell runs from the column after the previous cell's edge to its own edge. With
                // edges 1440, 2880 and 4320, a row ending at 1440 and 4320 puts its second cell at
                // column 1 with a span of 2.
                const int last = int(edges.indexOf(cell.Def.Edge));
                const int span = qMax(1, last - column + 1);
                line.append(TPlaced{column, span});
                column = last + 1;
            }
            placed.append(line);
        }
        for (int r = 0; r < rows.size(); ++r)
            for (int i = 0; i < rows.at(r).size(); ++i) {
                const TRtfCell &cell = rows.at(r).at(i);
                const TPlaced &at = placed.at(r).at(i);
                // Cells that continue a vertical merge are covered by the merged cell above and
                // get no content.
                if (at.Column >= table->columns() || cell.Def.VMergeNext)
                    continue;
                int rowSpan = 1;
                // A cell that starts a merge spans down as long as the next row has a continuing
                // cell at the same column.
                if (cell.Def.VMergeFirst) {
                    for (int below = r + 1; below < rows.size(); ++below) {
                        bool merged = false;
                        for (int j = 0; j < rows.at(below).size(); ++j)
                            if (placed.at(below).at(j).Column == at.Column && rows.at(below).at(j).Def.VMergeNext)
                                merged = true;
                        if (!merged)
                            break;
                        ++rowSpan;
                    }
                }
                // The span is limited to the columns left in the grid.
                const int span = qMin(at.Span, table->columns() - at.Column);
                if (rowSpan > 1 || span > 1)
                    table->mergeCells(r, at.Column, rowSpan, span);
                QTextCursor cellCursor = table->cellAt(r, at.Column).firstCursorPosition();
                // Each cell has its own first-block flag and list chain, so a list never continues
                // across cells and a cell's first paragraph fills its initial block.
                bool first = true;
                QTextList *list = nullptr;
                int listKey = 0;
                for (const TRtfParagraph &paragraph : cell.Paragraphs)
                    EmitParagraph(paragraph, cellCursor, first, list, listKey);
            }
        // The cursor moves past the table. FFirstBlock is set again, so the next paragraph uses
        // the block that follows the table instead of opening another.
        FCursor.setPosition(table->lastPosition() + 1);
        FFirstBlock = true;
    }

    void Finish()
    {
        FlushBytes();
        // An open row with no closing \row is ended here.
        if (!FCells.isEmpty() || !FCellParagraphs.isEmpty())
            EndRow();
        if (FParagraph.HasContent() && FPara.InTable)
            EndParagraph(false);
        // A last paragraph with no \par is written as an ordinary paragraph after any pending
        // table.
        if (FParagraph.HasContent()) {
            FParagraph.Para = FPara;
            FParagraph.Para.InTable = false;
            FlushTable();
            EmitParagraph(FParagraph, FCursor, FFirstBlock, FList, FListKey);
        }
        FParagraph = TRtfParagraph();
        // Writes a table still pending when the text ends with its last row.
        FlushTable();
    }


    TRtfTokenizer FTokens;
    QTextCursor &FCursor;
    QList<TRtfGroup> FStack;
    // Set by \* and cleared after the next control word.
    bool FIgnorable = false;
    int FSkipChars = 0;
    QByteArray FPendingBytes;
    QString FAnsiCodePage = QStringLiteral("CP1252");
    int FDefaultFont = 0;

    QHash<int, TRtfFont> FFonts;
    int FFontId = 0;
    TRtfFont FFontEntry;
    QByteArray FFontNameBytes;
    bool FFontEntryOpen = false;

    QList<QColor> FColors;
    QColor FColor = QColor(0, 0, 0);
    bool FColorSet = false;

    QHash<int, int> FListKinds;      // list id -> number format of its first level
    QHash<int, int> FListOverrides;  // ls -> list id
    bool FListOpen = false;
    // Stack index of the group that holds the current \list word.
    qsizetype FListDepth = 0;
    int FListId = 0;
    int FListNfc = -1;
    int FOverrideLs = 0;
    int FOverrideListId = 0;

    TRtfPicture FPicture;
    // Face index from \qabface for the next picture, or -1 for none.
    int FPendingFace = -1;
    // Instructions of the open fields, innermost last.
    QList<QString> FFields;

    TRtfParaState FPara;
    TRtfParagraph FParagraph;
    // True while the next top-level paragraph should fill the cursor's current block instead of
    // inserting a new one.
    bool FFirstBlock = true;
    // The list that consecutive paragraphs with key FListKey join; it belongs to the document.
    QTextList *FList = nullptr;
    int FListKey = 0;

    QList<TRtfCellDef> FRowDefs;
    TRtfCellDef FCellDef;
    QList<TRtfParagraph> FCellParagraphs;
    QList<TRtfCell> FCells;
    // Finished rows waiting for FlushTable.
    QList<QList<TRtfCell>> FRows;
};

} // namespace

bool TRtfReader::LooksLikeRtf(const QByteArray &AData)
{
    qsizetype at = 0;
    while (at < AData.size() && (AData.at(at) == ' ' || AData.at(at) == '\r' || AData.at(at) == '\n'
                                 || AData.at(at) == '\t'))
        ++at;
    // Blanks, tabs and line breaks may come first, but then the data must start with "{\rtf".
    return AData.mid(at, 5) == "{\\rtf";
}

void TRtfReader::Read(const QByteArray &AData, QTextCursor &ACursor)
{
    if (!LooksLikeRtf(AData))
        throw ERtfError(QStringLiteral("The file format is not supported."));
    // One edit block makes the whole insertion a single undo step. On an exception the block is
    // closed and the exception passed on, and text inserted before the failure stays.
    ACursor.beginEditBlock();
    try {
        TRtfDocumentReader reader(AData, ACursor);
        reader.Run();
    } catch (...) {
        ACursor.endEditBlock();
        throw;
    }
    ACursor.endEditBlock();
}
