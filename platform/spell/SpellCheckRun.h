#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

#include <functional>

class TSpellChecker;
class QDialog;

// One check of a text control: walks its words in a range, asks the
// spelling dialog about each one the checker does not know, and changes the
// text as answered. The owner shows the dialog (ExecDialog) and hears about
// changes before and after they are made.
class TSpellCheckRun
{
public:
    // What is checked: the selection, from the caret to the end, the whole
    // text, the selection or else from the caret ("smart"), or the word at
    // the caret.
    enum TCheckType { ctSelected, ctFromCursor, ctAll, ctSmart, ctCurrent };

    TSpellCheckRun(TSpellChecker &AChecker, QTextEdit *AEditor, TCheckType AType);
    // A plain-text editor is checked the same way.
    TSpellCheckRun(TSpellChecker &AChecker, QPlainTextEdit *AEditor, TCheckType AType);

    std::function<int(QDialog *)> ExecDialog;
    std::function<void()> BeforeChange;
    std::function<void()> AfterChange;

    // Runs to the end of the range or until cancelled; false when cancelled.
    bool Run();
    void Cancel() { FCancelled = true; }
    bool Running() const { return FRunning; }
    // The rich-text editor checked (nullptr for a plain-text one).
    QTextEdit *Editor() const { return qobject_cast<QTextEdit *>(FEditor.data()); }

    // The next word at or after APosition that ends by AEnd: its start and
    // length; false when there is none.
    static bool NextWord(const QTextDocument &ADocument, int APosition, int AEnd, int &AStart, int &ALength);

private:
    void Replace(int AStart, int ALength, const QString &AText);
    // What both kinds of editor offer.
    QTextDocument *Document() const;
    QTextCursor TextCursor() const;
    void ShowCursor(const QTextCursor &ACursor);
    bool ReadOnly() const;

    TSpellChecker &FChecker;
    QPointer<QWidget> FEditor;
    TCheckType FType;
    bool FCancelled = false;
    bool FRunning = false;
    QHash<QString, QString> FChangeAll;
};
