#pragma once

#include "datafile/options/OptionsObserver.h"
#include "shell/infoview/InfoCommentFrame.h"

class TkwDBAttachmentsEdit;
class TkwDBMemo;

// The comment pane as a plain-text memo beside the record's attachment list
// (the sticky-note list). The memo shows the record-details font of the
// options and follows it whenever the font options change.
class TInfoMemoCommentFrame : public TInfoCommentFrame, private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TInfoMemoCommentFrame(QWidget *AOwner = nullptr);
    ~TInfoMemoCommentFrame() override;

    void SetDataSource(TDataSource *ADataSource) override;
    void SetDataField(const QString &AFieldName) override;
    void SetReadOnly(bool AReadOnly) override;

    // The name a list page gives to ask for this frame.
    static QString ClassName() { return QStringLiteral("TInfoMemoCommentFrame"); }
    static void RegisterClass();
    static void UnRegisterClass();

    TkwDBMemo *mmComment = nullptr;
    TkwDBAttachmentsEdit *aeAttachments = nullptr;

private:
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    void ApplyDetailsFont();
};
