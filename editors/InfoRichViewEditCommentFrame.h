#pragma once

#include "shell/infoview/InfoCommentFrame.h"

class TkwDBRichViewEdit;

// The comment pane as a rich-text editor filling the frame; the default of
// every record list. Its default font is the comment font of the options
// when the frame is made.
class TInfoRichViewEditCommentFrame : public TInfoCommentFrame
{
    Q_OBJECT

public:
    explicit TInfoRichViewEditCommentFrame(QWidget *AOwner = nullptr);
    ~TInfoRichViewEditCommentFrame() override;

    void SetDataSource(TDataSource *ADataSource) override;
    // Sets the blob field, then closes the editor's dialogs.
    void SetDataField(const QString &AFieldName) override;
    void SetReadOnly(bool AReadOnly) override;
    void CloseRichViewDialogs() override;

    // Registers the rich-text frames by name.
    static void RegisterClass();
    static void UnRegisterClass();

    TkwDBRichViewEdit *edtComment = nullptr;
};
