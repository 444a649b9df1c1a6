/*
 * Drives one spelling pass over a QTextEdit or QPlainTextEdit. Run picks a character range from
 * the check type and the caret, then asks NextWord for each word in turn. Words with a change-all
 * replacement are replaced without asking, words the checker accepts are skipped, and every other
 * word opens the dialog and is handled by its answer. The editor is held by a QPointer and each
 * accessor casts it to either editor type, so deleting the editor ends the loop. Replace wraps
 * each edit in the BeforeChange and AfterChange callbacks.
 */
#include "platform/spell/SpellCheckRun.h"

#include "platform/spell/SpellCheckDialog.h"
#include "platform/spell/SpellChecker.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

TSpellCheckRun::TSpellCheckRun(TSpellChecker &AChecker, QTextEdit *AEditor, TCheckType AType)
    : FChecker(AChecker)
    , FEditor(AEditor)
    , FType(AType)
{
}

TSpellCheckRun::TSpellCheckRun(TSpellChecker &AChecker, QPlainTextEdit *AEditor, TCheckType AType)
    : FChecker(AChecker)
    , FEditor(AEditor)
    , FType(AType)
{
}

QTextDocument *TSpellCheckRun::Document() const
{
    // Tries the rich editor first, then the plain one; nullptr when the editor is gone.
    if (auto *rich = qobject_cast<QTextEdit *>(FEditor.data()))
        return rich->document();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(FEditor.data()))
        return plain->document();
    return nullptr;
}

QTextCursor TSpellCheckRun::TextCursor() const
{
    if (auto *rich = qobject_cast<QTextEdit *>(FEditor.data()))
        return rich->textCursor();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(FEditor.data()))
        return plain->textCursor();
    return QTextCursor();
}

void TSpellCheckRun::ShowCursor(const QTextCursor &ACursor)
{
    if (auto *rich = qobject_cast<QTextEdit *>(FEditor.data())) {
        rich->setTextCursor(ACursor);
        rich->ensureCursorVisible();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(FEditor.data())) {
        plain->setTextCursor(ACursor);
        plain->ensureCursorVisible();
    }
}

bool TSpellCheckRun::ReadOnly() const
{
    if (auto *rich = qobject_cast<QTextEdit *>(FEditor.data()))
        return rich->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(FEditor.data()))
        return plain->isReadOnly();
    // A missing editor counts as read-only, so no replacement is attempted on it.
    return true;
}

bool TSpellCheckRun::NextWord(const QTextDocument &ADocument, int APosition, int AEnd, int &AStart, int &ALength)
{
    // A word is a run of letters, marks and digits, optionally joined by a straight or typographic
    // apostrophe to another such run. "don't" is therefore one word, while a trailing apostrophe
    // is left out.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{M}\\d]+(?:['\u2019][\\p{L}\\p{M}\\d]+)*"));
    for (QTextBlock block = ADocument.findBlock(APosition); block.isValid(); block = block.next()) {
        // Blocks are scanned from the one holding APosition, and the search stops at the first
        // block starting at or past AEnd.
        if (block.position() >= AEnd)
            return false;
        const QString text = block.text();
        // APosition as an offset within this block; 0 for every later block.
        const int offset = qMax(0, APosition - block.position());
        QRegularExpressionMatchIterator it = word.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const int start = block.position() + int(match.capturedStart());
            if (int(match.capturedEnd()) <= offset && block.position() + int(match.capturedEnd()) <= APosition)
                continue;
            // A match starting before APosition is skipped even when it runs past it, so a caret
            // inside a word starts checking at the next whole word. For a caret at 3 in "hello
            // world", "hello" is skipped and "world" at 6 is returned.
            if (start < APosition)
                continue;
            // A word crossing AEnd ends the search, because every later word starts even further
            // on.
            if (start + int(match.capturedLength()) > AEnd)
                return false;
            AStart = start;
            ALength = int(match.capturedLength());
            return true;
        }
    }
    return false;
}

void TSpellCheckRun::Replace(int AStart, int ALength, const QString &AText)
{
    if (BeforeChange)
        BeforeChange();
    // Edits through a separate cursor on the document that selects [AStart, AStart + ALength) and
    // types AText over it.
    QTextCursor cursor(Document());
    cursor.setPosition(AStart);
    cursor.setPosition(AStart + ALength, QTextCursor::KeepAnchor);
    cursor.insertText(AText);
    if (AfterChange)
        AfterChange();
}

bool TSpellCheckRun::Run()
{
    // Without an editor nothing is checked, and the result is false, as for a cancel.
    if (!FEditor)
        return false;
    FRunning = true;
    QTextDocument *document = Document();
    const QTextCursor caret = TextCursor();
    int position = 0;
    // The default range is the whole document, which is what ctAll keeps.
    int end = document->characterCount();
    switch (FType) {
    case ctSelected:
        // With no selection, ctSelected gives an empty range, so nothing is checked.
        position = caret.selectionStart();
        end = caret.selectionEnd();
        break;
    case ctFromCursor:
        position = caret.position();
        break;
    case ctSmart:
        if (caret.hasSelection()) {
            position = caret.selectionStart();
            end = caret.selectionEnd();
        } else {
            position = caret.position();
        }
        break;
    case ctCurrent: {
        QTextCursor word = caret;
        // QTextCursor's own word rules pick the range here, and these may differ from NextWord's
        // pattern.
        word.select(QTextCursor::WordUnderCursor);
        position = word.selectionStart();
        end = word.selectionEnd();
        break;
    }
    case ctAll:
        break;
    }
    // Characters after the range end stay where they are counted from the end.
    const int tail = document->characterCount() - end;
    // The end passed to NextWord is recomputed from tail on each pass, so replacements of a
    // different length keep it on the same text. For a 100-character document with end 50, tail is
    // 50; after a 4-letter word becomes 6 letters, the end is 52.
    int start = 0;
    int length = 0;
    while (!FCancelled && FEditor
           && NextWord(*document, position, document->characterCount() - tail, start, length)) {
        QTextCursor cursor(document);
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        const QString word = cursor.selectedText();
        // The position moves past the word before any decision, so a skipped or accepted word is
        // not met again.
        position = start + length;
        if (FChangeAll.contains(word)) {
            if (!ReadOnly()) {
                Replace(start, length, FChangeAll.value(word));
                // Continuing after the inserted text keeps the replacement itself from being
                // checked. In a read-only editor, a change-all word is skipped with no edit.
                position = start + int(FChangeAll.value(word).size());
            }
            continue;
        }
        if (FChecker.IsCorrect(word))
            continue;
        // The word is selected in the editor and scrolled into view before the dialog opens.
        ShowCursor(cursor);
        TSpellCheckDialog dialog(FEditor->window());
        dialog.SetWord(word, FChecker.Suggestions(word));
        // ExecDialog, when set, lets the owner run the dialog; otherwise it runs modally under the
        // editor's window.
        const int answer = ExecDialog ? ExecDialog(&dialog) : dialog.exec();
        // A Cancel call or the editor's deletion during the dialog stops the loop before the
        // answer is acted on.
        if (FCancelled || !FEditor)
            break;
        switch (answer) {
        case TSpellCheckDialog::saIgnore:
            break;
        case TSpellCheckDialog::saIgnoreAll:
            FChecker.IgnoreAll(word);
            break;
        case TSpellCheckDialog::saAdd:
            FChecker.Learn(word);
            break;
        case TSpellCheckDialog::saChange:
        case TSpellCheckDialog::saChangeAll: {
            const QString change = dialog.ChangeTo();
            // Recording the mapping before replacing means later copies of the word are replaced
            // without asking.
            if (answer == TSpellCheckDialog::saChangeAll)
                FChangeAll.insert(word, change);
            // No edit is made when the replacement equals the word or the editor is read-only; the
            // position then stays after the word.
            if (!ReadOnly() && change != word) {
                Replace(start, length, change);
                position = start + int(change.size());
            }
            break;
        }
        // Any other result, including saCancel and a rejected dialog, cancels the run.
        default:
            FCancelled = true;
            break;
        }
    }
    FRunning = false;
    // True when the end of the range was reached without a cancel.
    return !FCancelled;
}
