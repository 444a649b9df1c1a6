#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

class QTextDocument;

// The page of a document: its background (colour, picture and how the
// picture is drawn) and its four margins in pixels (the editor keeps them as
// the space around the text). Kept on the document's root frame and stored
// with the document.
class TRichViewLayout
{
public:
    // How the background picture is drawn; the numbers are stored.
    enum TBackgroundStyle {
        bsNoBitmap = 0, bsStretched, bsTiled, bsTiledAndScrolled, bsCentered,
        bsTopLeft, bsTopRight, bsBottomLeft, bsBottomRight
    };

    QColor BackgroundColor;         // invalid: the editor's own colour
    int BackgroundStyle = bsNoBitmap;
    QImage BackgroundImage;
    int LeftMargin = 5;
    int TopMargin = 5;
    int RightMargin = 5;
    int BottomMargin = 5;

    // The layout the document carries (the defaults for a document without one).
    static TRichViewLayout Of(const QTextDocument &ADocument);
    void ApplyTo(QTextDocument &ADocument) const;

    // A one-line text of the layout for the stored form, and back; a text that
    // does not read gives the defaults.
    QString ToText() const;
    static TRichViewLayout FromText(const QString &AText);

    bool operator==(const TRichViewLayout &AOther) const;
};
