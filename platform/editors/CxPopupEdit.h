#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QFrame;
class QLineEdit;
class QToolButton;

// The popup editor of the editor pack: a text field with a drop-down button
// that shows a control of the caller's (not owned) below the field. The
// text is never typed: the control sets it.
class TcxPopupEdit : public QWidget
{
    Q_OBJECT

public:
    explicit TcxPopupEdit(QWidget *AParent = nullptr);
    ~TcxPopupEdit() override;

    QString Text() const;
    void SetText(const QString &AText);

    // The control dropped down; nullptr: no drop-down.
    QWidget *PopupControl() const { return FPopupControl; }
    void SetPopupControl(QWidget *AControl);
    bool DroppedDown() const;
    // InitPopup is emitted first; nothing without a popup control.
    void DropDown();
    void CloseUp();

    QLineEdit *Editor() const { return FEdit; }
    QToolButton *Button() const { return FButton; }

Q_SIGNALS:
    // The drop-down is about to show: fill the control.
    void InitPopup();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QLineEdit *FEdit;
    QToolButton *FButton;
    QFrame *FPopupWindow;
    QPointer<QWidget> FPopupControl;
};
