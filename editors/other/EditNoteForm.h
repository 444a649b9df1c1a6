#pragma once

#include "editors/EditInfoBaseForm.h"

class QLabel;
class TEditInfoAssociatedInfosFrame;
class TkwDBEdit;
class TkwDBRichViewEdit;

// The editor of a note ("Note"): a title over the rich-text content and the
// folders-and-contacts frame, on one panel. New notes take the default note
// font; the content can be spell checked.
class TEditNoteForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditNoteForm(QWidget *AOwner);
    ~TEditNoteForm() override;

    static const TInfoObjectClass &InfoClass();
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    static void Register();
    static void UnRegister();

    // The content when the note has a title, else the title.
    QWidget *GetFirstFocusControl() const override;
    void CloseRichViewDialogs() override;
    void ApplyDefaultCommentFont() override;
    void ApplyDefaultParaAttributes() override;
    void ApplyUserRights() override;

    void actToolsSpellCheckExecute();

    QLabel *lblTitle = nullptr;
    TkwDBEdit *edtTitle = nullptr;
    TkwDBRichViewEdit *edtContent = nullptr;
    TEditInfoAssociatedInfosFrame *fraContactsCategories = nullptr;

private:
    bool CanEditNote() const;
};
