#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QIcon>

class QPainter;

// A list of pictures of one size, reached by index, as menus, toolbars,
// navigation panes, trees and lists show them. Each slot holds an icon and
// the name it was loaded by; a slot may stay without a picture (a name the
// icon theme lacks) so that the indexes after it keep their meaning. An index
// outside the list, or a slot without a picture, gives a null icon; a name
// that is not in the list has the index -1.
class TImageList : public QObject
{
    Q_OBJECT

public:
    explicit TImageList(QObject *AOwner = nullptr, int AWidth = 16, int AHeight = 16);
    ~TImageList() override;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return static_cast<int>(FItems.size()); }

    // Appends a slot and answers its index.
    int Add(const QIcon &AIcon, const QString &AName = QString());
    // Replaces the picture of a slot; nothing outside the list.
    void Replace(int AIndex, const QIcon &AIcon);
    void Clear();

    QIcon Icon(int AIndex) const;
    bool HasImage(int AIndex) const;
    QString Name(int AIndex) const;
    int IndexOfName(const QString &AName) const;
    // The picture at the list's size; a null pixmap when there is none.
    QPixmap Pixmap(int AIndex, QIcon::Mode AMode = QIcon::Normal) const;
    // Paints the picture with its top-left corner at (AX, AY); greyed when
    // not enabled. Nothing for a slot without a picture.
    void Draw(QPainter *APainter, int AX, int AY, int AIndex, bool AEnabled = true) const;

signals:
    // After every change of the slots.
    void Changed();

private:
    struct TItem
    {
        QIcon Icon;
        QString Name;
    };
    QList<TItem> FItems;
    int FWidth;
    int FHeight;
};
