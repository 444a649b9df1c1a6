#pragma once

#include "editors/EditInfoBaseForm.h"

#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class TEditInfoAssociatedInfosFrame;
class TkwDBEdit;
class TkwDBPasswordEdit;
class TkwDBRichViewEdit;

// The common build of the thin editors of password-like records (passwords,
// registration codes, e-mail and FTP accounts, favourite addresses): a
// "General" page of labelled fields over the rich-text comment and the
// folders-and-contacts frame, an "All Fields" page and a "Comment" page
// whose editor shows the same comment. Subclasses add their fields in order
// with the Add... helpers and close the page with FinishGeneralPage.
class TEditOtherInfoBaseForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    ~TEditOtherInfoBaseForm() override;

    QList<TkwDBRichViewEdit *> GetRichViewEdits() const override;
    QWidget *GetAllFieldsPage() const override { return tsAllFields; }
    // Both also show the file's hide-password setting (ApplyHidePassword):
    // the setting may have changed while the editor waited in the pool.
    void ConfigActions() override;
    void RefreshAllFieldsFrame() override;

    // The pages changed: the comment dialogs close, the comment typed on one
    // page shows on the other, and the all-fields frame comes back to its page.
    void pcMainChange(int AIndex);

    // The open file's "hide password in editors" setting, shared by every
    // password-holding editor of the file (true when no file is open).
    static bool HidePasswordInEdit();
    static void SetHidePasswordInEdit(bool AValue);

    QTabWidget *pcMain = nullptr;
    QWidget *tsGeneral = nullptr;
    QWidget *tsAllFields = nullptr;
    QWidget *tsComment = nullptr;
    TkwDBRichViewEdit *edtComment1 = nullptr;
    TkwDBRichViewEdit *edtComment2 = nullptr;
    TEditInfoAssociatedInfosFrame *fraContactsCategories = nullptr;

protected:
    explicit TEditOtherInfoBaseForm(QWidget *AOwner);

    // A labelled one-line edit bound to AField, on the next row.
    TkwDBEdit *AddEdit(const QString &ACaption, const char *AName, const char *AField);
    // The same with a button in the edit that runs AOnClick.
    TkwDBEdit *AddButtonEdit(const QString &ACaption, const char *AName, const char *AField,
                             const std::function<void()> &AOnClick);
    // A port: at most nine digits.
    TkwDBEdit *AddPortEdit(const QString &ACaption, const char *AName, const char *AField);
    // A password field (with the generator as its drop-down) and its hide
    // box beside it; the box is not bound.
    TkwDBPasswordEdit *AddPasswordEdit(const QString &ACaption, const char *AName, const char *AField,
                                       const QString &AHideCaption, const char *AHideName, QCheckBox *&AHideBox);
    // A plain one-line edit with a hide box beside it.
    TkwDBEdit *AddHideableEdit(const QString &ACaption, const char *AName, const char *AField,
                               const QString &AHideCaption, const char *AHideName, QCheckBox *&AHideBox);
    // Hidden: the field echoes "*" for every character; shown: plain text.
    static void ConfigPasswordCtrl(TkwDBPasswordEdit *AEdit, bool AHide);
    static void ConfigPasswordCtrl(QLineEdit *AEdit, bool AHide);
    // A labelled control of the caller's on the next row.
    void AddRow(const QString &ACaption, QWidget *AControl);
    // A control across both columns on the next row.
    void AddWideRow(QWidget *AControl);
    // A group line with a caption.
    void AddGroupLine(const QString &ACaption, const char *AName);
    // The comment and the folders-and-contacts frame under the fields; the
    // comment takes the rest of the height.
    void FinishGeneralPage();

    // The hide boxes take the file's setting and the password fields follow
    // their boxes.
    virtual void ApplyHidePassword() {}

    // Opens a typed web address (an empty one does nothing; only web
    // addresses are opened).
    static void OpenWebAddress(const QString &AText);

    QGridLayout *GeneralGrid() const { return FGeneralGrid; }

private:
    // AControl on the next row with the hide box beside it.
    void AddRowWithHideBox(const QString &ACaption, QWidget *AControl, const QString &AHideCaption,
                           const char *AHideName, QCheckBox *&AHideBox);

    QGridLayout *FGeneralGrid = nullptr;
    int FRow = 0;
};
