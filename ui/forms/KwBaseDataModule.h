#pragma once

#include <QtCore/QObject>

// Base class of every data module (a holder of non-visual components: action
// lists, image lists, dialogs).
//
// Creation: always through CreateForm<T>(...) (ui/KwCreateForm.h), which runs
// AfterConstruction after the most-derived constructor: the data module is
// translated from the language-file section named after its Qt class (declare
// Q_OBJECT in every derived data module). It joins the screen's data modules
// (TkwScreen) when it is made, so that a language switch translates it again.
class TkwBaseDataModule : public QObject
{
    Q_OBJECT

public:
    explicit TkwBaseDataModule(QObject *AOwner = nullptr);
    ~TkwBaseDataModule() override;

    // Runs once after the most-derived constructor: translates the data module.
    virtual void AfterConstruction();
};
