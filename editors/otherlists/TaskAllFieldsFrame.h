#pragma once

#include "shell/infoview/InfoAllFieldsFrame.h"

// The all-fields pane of a task: subject, start and due dates, priority,
// state by its name, completion, categories and the two times. The task's
// contacts show elsewhere: their row never shows. Registered as the task's
// details frame; create it through CreateForm.
class TTaskAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TTaskAllFieldsFrame(QWidget *AOwner = nullptr);

    static void Register();

    const TDomainClass &GetInfoClass() const override;
    // False for the contacts row, else the base's answer.
    bool IsFieldVisible(const TcxEditorRow *ARow, const TField *AField) const override;
    // The base's, then the names of the states again.
    void AppLanguageChanged() override;

private:
    void FillTaskStateList();
};
