#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class TNavBar;

// One group of a navigation pane: a button with a caption and a picture, and
// the control the pane shows while the group is active. The group's name
// (objectName) identifies it: in the pane's look-up, in stored layouts and in
// the language file.
class TNavBarGroup : public QObject
{
    Q_OBJECT

public:
    TNavBar *NavBar() const { return FNavBar; }

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &AValue);
    // Indexes into the pane's large and small images (-1: none).
    int LargeImageIndex() const { return FLargeImageIndex; }
    void SetLargeImageIndex(int AValue);
    int SmallImageIndex() const { return FSmallImageIndex; }
    void SetSmallImageIndex(int AValue);
    // A number the owner gives the group.
    qintptr Tag() const { return FTag; }
    void SetTag(qintptr AValue) { FTag = AValue; }

    // A hidden group has no button and cannot be active.
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    // The position among all groups (hidden ones included).
    int Index() const;
    void SetIndex(int AValue);
    bool Active() const;

    // The control shown while the group is active; the pane takes it over
    // (it becomes the pane's child). nullptr shows an empty area.
    QWidget *Control() const { return FControl; }
    void SetControl(QWidget *AControl);

private:
    friend class TNavBar;
    TNavBarGroup(TNavBar *ANavBar, const QString &AName);
    ~TNavBarGroup() override;

    TNavBar *FNavBar;
    QString FCaption;
    int FLargeImageIndex = -1;
    int FSmallImageIndex = -1;
    qintptr FTag = 0;
    bool FVisible = true;
    QPointer<QWidget> FControl;
};
