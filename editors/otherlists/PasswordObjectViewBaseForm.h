#pragma once

#include "datafile/options/OptionsKind.h"
#include "shell/infoview/InfoViewBaseForm.h"

#include <QtCore/QStringList>

// The base of the record lists of the types that hold passwords: it keeps a
// copy of the open file's "hide passwords in lists" setting, shows the
// password columns the page names as one "*" per character while it is set,
// and repaints the list at once when the setting changes (okHidePassword).
class TPasswordObjectViewBaseForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TPasswordObjectViewBaseForm(QWidget *AOwner = nullptr);
    ~TPasswordObjectViewBaseForm() override;
    void AfterConstruction() override;

    bool HidePassword() const { return FHidePassword; }

    // The display handler of the password columns.
    void grdListMainViewC_PasswordGetDisplayText(TcxCustomGridTableItem *AItem, int ARecordIndex, QString &AText);

protected:
    // Makes a column of the table view a password column: masked, and not
    // edited in place while masked (the editor would show the secret).
    void MaskPasswordColumn(const QString &AKey);

private:
    void PasswordOptionsModified(TOptionsKinds AModifiedOptionsKinds);
    void ApplyHidePasswordToColumns();

    QStringList FPasswordColumns;

    bool FHidePassword = true;
};
