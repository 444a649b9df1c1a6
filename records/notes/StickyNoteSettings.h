#pragma once

#include "platform/core/TObject.h"
#include "platform/graphics/Color.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class TFont;

// The appearance of a desktop note: its font, background colour, gradient,
// transparency and whether it stays on top. Kept in the note's row as the
// XML text of the published properties (in this order).
class TStickyNoteSettings : public QObject, public TObject
{
    Q_OBJECT
    Q_PROPERTY(int FontCharset READ FontCharset WRITE SetFontCharset)
    Q_PROPERTY(int FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(int FontPitch READ FontPitch WRITE SetFontPitch)
    Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(int FontStyle READ FontStyle WRITE SetFontStyle)
    Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(bool FormUseGradientBackground READ FormUseGradientBackground WRITE SetFormUseGradientBackground)
    Q_PROPERTY(int FormTransparency READ FormTransparency WRITE SetFormTransparency)
    Q_PROPERTY(bool AlwaysOnTop READ AlwaysOnTop WRITE SetAlwaysOnTop)

public:
    // The settings read from the XML text (nothing read when it is empty).
    explicit TStickyNoteSettings(const QString &AText = QString());

    int FontCharset() const { return FFontCharset; }
    void SetFontCharset(int AValue) { FFontCharset = AValue; }
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor AValue) { FFontColor = AValue; }
    int FontHeight() const { return FFontHeight; }
    void SetFontHeight(int AValue) { FFontHeight = AValue; }
    QString FontName() const { return FFontName; }
    void SetFontName(const QString &AValue) { FFontName = AValue; }
    // The ordinal of TFontPitch.
    int FontPitch() const { return FFontPitch; }
    void SetFontPitch(int AValue) { FFontPitch = AValue; }
    int FontSize() const { return FFontSize; }
    void SetFontSize(int AValue) { FFontSize = AValue; }
    // The bits of TFontStyles.
    int FontStyle() const { return FFontStyle; }
    void SetFontStyle(int AValue) { FFontStyle = AValue; }
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor AValue) { FBackColor = AValue; }
    bool FormUseGradientBackground() const { return FFormUseGradientBackground; }
    void SetFormUseGradientBackground(bool AValue) { FFormUseGradientBackground = AValue; }
    // Percent, 0 to 90 in steps of 10: a value below 0 reads and writes as 0,
    // above 90 as 90, any other rounded down to its ten.
    int FormTransparency() const { return KeepInSteps(FFormTransparency); }
    void SetFormTransparency(int AValue) { FFormTransparency = KeepInSteps(AValue); }
    bool AlwaysOnTop() const { return FAlwaysOnTop; }
    void SetAlwaysOnTop(bool AValue) { FAlwaysOnTop = AValue; }

    // The window blends with what lies behind it.
    bool FormAlphaBlend() const { return FormTransparency() > 0; }
    // 255 - transparency x 255 / 100; setting it stores the transparency
    // 100 - value x 100 / 255 (integer divisions), kept in its steps.
    int FormAlphaBlendValue() const { return 255 - FormTransparency() * 255 / 100; }
    void SetFormAlphaBlendValue(int AValue) { SetFormTransparency(100 - AValue * 100 / 255); }

    // The XML text; setting it reads the text into the object.
    QString AsString();
    void SetAsString(const QString &AValue);

    // The user's defaults for new notes: the options' background colour and
    // font, a gradient background, 30% transparency.
    void SetAsDefault();
    // The XML text of the defaults.
    static QString GetDefaultStickyNoteSettings();

    // Charset, colour, height, name, pitch, size and style into AFont.
    void FontAssignTo(TFont &AFont) const;
    // The reverse.
    void SetFont(const TFont &AFont);

private:
    static int KeepInSteps(int AValue);

    int FFontCharset = 1;
    TColor FFontColor = 0;
    int FFontHeight = -11;
    QString FFontName = QStringLiteral("Tahoma");
    int FFontPitch = 0;
    int FFontSize = 8;
    int FFontStyle = 0;
    TColor FBackColor = 0;
    bool FFormUseGradientBackground = false;
    int FFormTransparency = 0;
    bool FAlwaysOnTop = false;
};
