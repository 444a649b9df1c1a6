#pragma once

#include <QtWidgets/QDialog>
#include <QtWidgets/QMainWindow>

// Windows named as the program's main window and event editor, which the
// window-bounds code recognises by their class names, and as the base that
// the main window shares with the record editors.
class TkwBaseMainForm : public QMainWindow
{
    Q_OBJECT
};

class TMainForm : public TkwBaseMainForm
{
    Q_OBJECT
};

class TEditEventForm : public QDialog
{
    Q_OBJECT
};
