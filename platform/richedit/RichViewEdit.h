#pragma once

#include "platform/richedit/RichViewLayout.h"

#include <QtWidgets/QTextEdit>

// The rich-text editing control: a QTextEdit that keeps the document's page
// (margins as the space around the text, background colour and picture),
// inserts emoticons, pictures, tables, separators, RTF and text files, and
// tells of hyperlink clicks instead of following them.
class TRichViewEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TRichViewEdit(QWidget *AParent = nullptr);
    ~TRichViewEdit() override;

    // The document's page; setting it shows it at once.
    TRichViewLayout Layout() const;
    void SetLayout(const TRichViewLayout &ALayout);
    // Shows the page the document carries (after loading a document).
    void ApplyLayout();

    // The document as stored (TRichTextStore) and back; a failed load raises
    // and leaves the document as it was.
    QByteArray SaveToBytes() const;
    void LoadFromBytes(const QByteArray &AData);

    // The document as plain text, trimmed when ATrim is set.
    QString PlainText(bool ATrim) const;
    // The first non-empty paragraph, trimmed.
    QString FirstParagraph() const;

    void InsertFace(int AIndex);
    // False when the bytes are no picture.
    bool InsertPictureData(const QByteArray &AData);
    bool InsertPictureFile(const QString &AFileName);
    void InsertSeparator();
    // False when the caret stands in tables nested as deeply as tables may
    // be (TRichHtmlNesting::MaxTables): nothing is inserted then.
    bool CanInsertTable() const;
    bool InsertTable(int ARows, int AColumns);
    // RTF at the caret (its tables as plain paragraphs where tables may
    // nest no deeper); ERtfError when the data is no RTF.
    void InsertRtf(const QByteArray &AData);
    // A file at the caret: ".rtf" (any case) as RTF, any other as text
    // (UTF-16 with its mark, UTF-8 with its mark, else in the ANSI code
    // page). False when the file cannot be read or is no RTF.
    bool InsertFile(const QString &AFileName);
    // The document written to a file: ".rtf" (any case) as RTF, any other as
    // UTF-16 text with its mark, lines wrapped at 80 characters. False on
    // failure.
    bool ExportToFile(const QString &AFileName) const;

    // The hyperlink target under a point of the viewport; empty for none.
    QString HyperlinkAt(const QPoint &APos) const;

    // Decodes a text file as the editor imports it.
    static QString DecodeTextFile(const QByteArray &ABytes);

    // The pictures and style sheets the document names, as
    // TRichTextResources reads them (never a FIFO, device or huge file).
    QVariant loadResource(int AType, const QUrl &AName) override;

Q_SIGNALS:
    // A hyperlink was clicked (without dragging); the owner decides.
    void HyperlinkClicked(const QString &ATarget);

protected:
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;
    bool canInsertFromMimeData(const QMimeData *ASource) const override;
    void insertFromMimeData(const QMimeData *ASource) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // QTextEdit's insertion, HTML with its nesting bounded.
    void InsertMimeDataBounded(const QMimeData *ASource);

    QString FPressedHref;
};
