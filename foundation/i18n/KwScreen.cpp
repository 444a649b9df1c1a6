/*
 * Keeps the open forms and data modules in two function-local static lists of guarded pointers, so
 * a destroyed object leaves a null entry rather than a dangling one. Live prunes those null
 * entries and returns the rest as raw pointers in insertion order. The add functions use it to
 * skip duplicates before appending.
 */
#include "foundation/i18n/KwScreen.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace {
QList<QPointer<QWidget>> &FormList()
{
    static QList<QPointer<QWidget>> forms;
    return forms;
}

QList<QPointer<QObject>> &DataModuleList()
{
    static QList<QPointer<QObject>> dataModules;
    return dataModules;
}

template <typename T>
QList<T *> Live(QList<QPointer<T>> &AList)
{
    // A default QPointer is null, so this drops every entry whose object was destroyed.
    AList.removeAll(QPointer<T>());
    QList<T *> result;
    result.reserve(AList.size());
    for (const QPointer<T> &item : AList)
        result.append(item.data());
    return result;
}
} // namespace

void TkwScreen::AddForm(QWidget *AForm)
{
    if (AForm && !Live(FormList()).contains(AForm))
        FormList().append(AForm);
}

void TkwScreen::AddDataModule(QObject *ADataModule)
{
    if (ADataModule && !Live(DataModuleList()).contains(ADataModule))
        DataModuleList().append(ADataModule);
}

QList<QWidget *> TkwScreen::Forms()
{
    return Live(FormList());
}

QList<QObject *> TkwScreen::DataModules()
{
    return Live(DataModuleList());
}

bool TkwScreen::IsForm(const QObject *AObject)
{
    if (!AObject)
        return false;
    for (const QPointer<QWidget> &form : FormList()) {
        // IsForm does not prune, so this skips entries of destroyed forms.
        if (form && form.data() == AObject)
            return true;
    }
    return false;
}
