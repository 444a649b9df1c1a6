#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QFrame>

// The program's panel: an area with an optional caption, painted in the
// theme colours when one of its two Office styles is on.
//
// - Caption style (title strips): a gradient from the theme's caption colour
//   to its caption-to colour and the caption text in the caption font
//   colour; when the skin has a navigation-pane header, that header is
//   painted instead, reaching 5 pixels past every side whose border is
//   switched off, and its text colour is used.
// - Section style (content areas): a gradient in the section colours, text
//   in the skin's content text colour.
// The two styles exclude each other. While one is on, the gradient settings
// given to the panel are replaced by the style's. The text colour goes to
// the panel's direct child controls as well, and is applied again when the
// panel's font changes and when the skin changes (TkwSkinChangedEvent).
// Without a style the panel paints its own gradient when asked, else its
// background (the plain window colour with NoSkin).
class TKwPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Office2003CaptionStyle READ Office2003CaptionStyle WRITE SetOffice2003CaptionStyle)
    Q_PROPERTY(bool Office2003SectionStyle READ Office2003SectionStyle WRITE SetOffice2003SectionStyle)
    Q_PROPERTY(bool NoSkin READ NoSkin WRITE SetNoSkin)
    Q_PROPERTY(bool ShowTopBorder READ ShowTopBorder WRITE SetShowTopBorder)
    Q_PROPERTY(bool ShowBottomBorder READ ShowBottomBorder WRITE SetShowBottomBorder)
    Q_PROPERTY(bool ShowLeftBorder READ ShowLeftBorder WRITE SetShowLeftBorder)
    Q_PROPERTY(bool ShowRigthBorder READ ShowRigthBorder WRITE SetShowRigthBorder)

public:
    explicit TKwPanel(QWidget *AParent = nullptr);
    ~TKwPanel() override;

    // A section of a navigation pane, stacked in a vertical layout of its
    // own: a plain window-coloured area with a 4-pixel inset, or (as a
    // separator) a one-pixel line in the section style.
    static TKwPanel *NewPaneSection(QWidget *AParent, const QString &AName, bool ASeparator);

    // The caption; "&&" shows one "&".
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &AValue);
    Qt::Alignment CaptionAlignment() const { return FCaptionAlignment; }
    void SetCaptionAlignment(Qt::Alignment AValue);

    bool Office2003CaptionStyle() const { return FCaptionStyle; }
    void SetOffice2003CaptionStyle(bool AValue);
    bool Office2003SectionStyle() const { return FSectionStyle; }
    void SetOffice2003SectionStyle(bool AValue);
    bool NoSkin() const { return FNoSkin; }
    void SetNoSkin(bool AValue);

    // Which sides carry a border line (all of them by default); the border
    // is drawn in the theme's border colour when BorderLines is on.
    bool ShowTopBorder() const { return FShowTop; }
    void SetShowTopBorder(bool AValue);
    bool ShowBottomBorder() const { return FShowBottom; }
    void SetShowBottomBorder(bool AValue);
    bool ShowLeftBorder() const { return FShowLeft; }
    void SetShowLeftBorder(bool AValue);
    bool ShowRigthBorder() const { return FShowRight; }
    void SetShowRigthBorder(bool AValue);
    bool BorderLines() const { return FBorderLines; }
    void SetBorderLines(bool AValue);

    // The panel's own gradient (ignored while a style is on).
    bool GradientFill() const { return FGradientFill; }
    void SetGradientFill(bool AValue);
    QColor GradientColorStart() const { return FGradientStart; }
    void SetGradientColorStart(const QColor &AValue);
    QColor GradientColorStop() const { return FGradientStop; }
    void SetGradientColorStop(const QColor &AValue);
    // The colour of the caption text and of the children's text.
    QColor FontColor() const { return FFontColor; }

    // The rectangle the caption is drawn in (with the navigation-pane
    // header: the extended one).
    QRect CaptionRect() const;
    // Takes the style's colours anew.
    void ApplyStyle();

protected:
    bool event(QEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    bool HasNavPaneHeader() const;
    QRect HeaderRect() const;
    void ApplyFontColor();
    void PaintGradient(QPainter &APainter, const QRect &ARect, const QColor &AFrom, const QColor &ATo) const;

    QString FCaption;
    Qt::Alignment FCaptionAlignment = Qt::AlignCenter;
    bool FCaptionStyle = false;
    bool FSectionStyle = false;
    bool FNoSkin = false;
    bool FShowTop = true;
    bool FShowBottom = true;
    bool FShowLeft = true;
    bool FShowRight = true;
    bool FBorderLines = false;
    bool FGradientFill = false;
    QColor FGradientStart;
    QColor FGradientStop;
    QColor FFontColor;
    bool FApplyingFont = false;
};
