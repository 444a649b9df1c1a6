#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// One tag of HTML as Qt's HTML reader (QTextDocument::setHtml and
// QTextDocumentFragment::fromHtml) finds it.
struct TRichHtmlTag
{
    enum TKind { Open, Close, Declaration };   // a declaration: a comment or "<!...>"

    TKind Kind = Declaration;
    qsizetype Start = 0;   // the "<"
    qsizetype End = 0;     // just after the tag
    // In lower case, entities read; a close tag's name trimmed as well.
    QString Name;
    // False when the name holds a named entity ("&alpha;"): whether and how
    // the reader turns it into a character is left open, so the name is
    // known to be no element of the reader's but cannot be compared.
    bool NameKnown = true;
    bool SelfClosed = false;   // an open tag with a "/" before its ">"
    // The values of an open tag's "style" attributes (entities read).
    QStringList Styles;
};

// Reads the tags of HTML one after the other, taking each "<" and the ends
// of names, quoted attribute values, comments and tags where Qt's reader
// takes them, however broken the HTML is (a "<" in text opens a tag there
// too). The text in between is no concern of it.
class TRichHtmlTagReader
{
public:
    explicit TRichHtmlTagReader(const QString &AHtml);

    // The next tag; false after the last.
    bool Next(TRichHtmlTag &ATag);

    // A close tag for an element of that name as it was read from its open
    // tag; empty when no close tag reads back as that name (the name has
    // blanks at its ends, is empty or was not known).
    static QString CloseTagFor(const QString &AName);

private:
    bool Has(QChar AChar, qsizetype AAhead = 0) const;
    void EatSpace();
    void SkipDeclaration();
    // A name or value, quoted or not; AWord (when given) gets its text.
    // False when it is empty.
    bool Word(QString *AWord, bool &AKnown);
    // The text of an entity after "&" (or "&" itself, the position left
    // just after it, when there is none).
    QString Entity(bool &AKnown);
    // Reads past the attributes, keeping the style attributes' values.
    void ReadAttributes(QStringList &AStyles);

    const QString FText;
    const qsizetype FLength;
    qsizetype FPos = 0;
};
