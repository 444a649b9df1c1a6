/*
 * Builds the memo comment frame: a borderless horizontal layout in which the memo takes all spare
 * width and the attachment list sits beside it, both fed by one data source. The frame observes
 * option changes from construction to destruction and reapplies the details font whenever the
 * fonts change.
 */
#include "editors/InfoMemoCommentFrame.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/KwDBMemo.h"
#include "foundation/options/Options.h"
#include "platform/graphics/Font.h"
#include "ui/attachments/KwDBAttachmentsEdit.h"

#include <QtWidgets/QHBoxLayout>

TInfoMemoCommentFrame::TInfoMemoCommentFrame(QWidget *AOwner) : TInfoCommentFrame(AOwner)
{
    setObjectName(ClassName());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mmComment = new TkwDBMemo(this);
    mmComment->setObjectName(QStringLiteral("mmComment"));
    mmComment->SetDataField(QStringLiteral("C_Comment"));
    aeAttachments = new TkwDBAttachmentsEdit(this);
    aeAttachments->setObjectName(QStringLiteral("aeAttachments"));
    layout->addWidget(mmComment, 1);
    layout->addWidget(aeAttachments);
    // Registered here and detached in the destructor, only if a manager still exists then.
    TOptionsNotificationMgr::Sole()->AttachObserver(this);
    ApplyDetailsFont();
}

TInfoMemoCommentFrame::~TInfoMemoCommentFrame()
{
    if (TOptionsNotificationMgr *mgr = TOptionsNotificationMgr::Sole(false))
        mgr->DetachObserver(this);
}

void TInfoMemoCommentFrame::SetDataSource(TDataSource *ADataSource)
{
    mmComment->SetDataSource(ADataSource);
    aeAttachments->SetDataSource(ADataSource);
}

void TInfoMemoCommentFrame::SetDataField(const QString &AFieldName)
{
    // Only the memo changes field; the attachment list keeps its own.
    mmComment->SetDataField(AFieldName);
}

void TInfoMemoCommentFrame::SetReadOnly(bool AReadOnly)
{
    TInfoCommentFrame::SetReadOnly(AReadOnly);
    mmComment->SetReadOnlyWanted(AReadOnly);
}

void TInfoMemoCommentFrame::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    if (AModifiedOptionsKinds.Contains(okFont))
        ApplyDetailsFont();
}

void TInfoMemoCommentFrame::ApplyDetailsFont()
{
    // Without an options object the memo keeps its current font.
    if (TOptions *options = TOptions::Sole(false)) {
        TFont font;
        options->GetRecordDetailsFont(font);
        mmComment->setFont(font.ToQFont());
    }
}

void TInfoMemoCommentFrame::RegisterClass()
{
    RegisterInfoCommentFrameClass(ClassName(), [](QWidget *AOwner) -> TInfoCommentFrame * {
        return new TInfoMemoCommentFrame(AOwner);
    });
}

void TInfoMemoCommentFrame::UnRegisterClass()
{
    // Registering an empty frame class under the name withdraws it.
    RegisterInfoCommentFrameClass(ClassName(), TInfoCommentFrameClass());
}
