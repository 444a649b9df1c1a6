#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QFrame;
class QLineEdit;
class QToolButton;

// The popup editor of the editor pack: a text field with a drop-down button
// that shows a control of the caller's (not owned) below the field. By
// default the text is never typed: the control sets it. In the typed-text
// mode the user types the text as in a line edit (key presses never open
// the drop-down; F4 and Alt+Down do) and the control may set it too.
class TcxPopupEdit : public QWidget
{
    Q_OBJECT

public:
    explicit TcxPopupEdit(QWidget *AParent = nullptr);
    ~TcxPopupEdit() override;

    QString Text() const;
    void SetText(const QString &AText);

    // The typed-text mode (off by default).
    bool TextEditable() const { return FTextEditable; }
    void SetTextEditable(bool AEditable);
    // A read-only editor takes no typing and does not drop down.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AReadOnly);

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
    void UpdateEditState();

    QLineEdit *FEdit;
    QToolButton *FButton;
    QFrame *FPopupWindow;
    QPointer<QWidget> FPopupControl;
    bool FTextEditable = false;
    bool FReadOnly = false;
};
