#pragma once

#include <QtWidgets/QLineEdit>

// A one-line box that shows a value the user sets another way (a path
// chosen through "..."): read-only, and looking so, with the window's colour
// behind the text in place of the colour of a box that takes typing, and the
// arrow pointer. The text can still be selected and copied.
class TkwReadOnlyEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TkwReadOnlyEdit(QWidget *AParent = nullptr);
    ~TkwReadOnlyEdit() override;

protected:
    void changeEvent(QEvent *AEvent) override;

private:
    // The background follows the window colour of the palette in use.
    void ApplyReadOnlyLook();

    bool FApplyingLook = false;
};
