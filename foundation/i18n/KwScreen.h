#pragma once

#include <QtCore/QList>

class QObject;
class QWidget;

// The program's open forms and data modules, in the order they were made, as
// the translation engine walks them in a language switch. The base form,
// main form and data module of the window layer add themselves when they are
// made; a destroyed one drops out by itself.
class TkwScreen
{
public:
    TkwScreen() = delete;

    static void AddForm(QWidget *AForm);
    static void AddDataModule(QObject *ADataModule);

    // The live forms and data modules, oldest first.
    static QList<QWidget *> Forms();
    static QList<QObject *> DataModules();
    // Whether AObject is one of the live forms.
    static bool IsForm(const QObject *AObject);
};
