#pragma once

#include "datafile/options/OptionsKind.h"
#include "shell/infoview/InfoAllFieldsFrame.h"

#include <QtCore/QStringList>

// The base of the all-fields panes of the record types that hold
// passwords: it keeps a copy of the open file's "hide passwords in lists"
// setting, masks the password rows the subclass names (one "*" per
// character, not editable in place) while it is set, and shows them again
// at once when the setting changes (okHidePassword).
class TPasswordObjectAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TPasswordObjectAllFieldsFrame(QWidget *AOwner = nullptr);
    ~TPasswordObjectAllFieldsFrame() override;
    void AfterConstruction() override;

    bool HidePassword() const { return FHidePassword; }
    // The open file's setting; hidden without an open file.
    static bool HidePasswordInView();

protected:
    // The rows holding a secret.
    virtual QStringList PasswordFields() const = 0;

private:
    void PasswordOptionsModified(TOptionsKinds AModifiedOptionsKinds);
    void ApplyHidePassword();

    bool FHidePassword = true;
};
