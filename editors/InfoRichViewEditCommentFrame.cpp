/*
 * Builds the rich-text comment frame: one borderless vertical layout holding a database rich-text
 * editor, bound to C_Comment until SetDataField names another field. RegisterClass publishes two
 * factories: this frame under RichViewEditCommentFrameName() and the advanced subclass under its
 * own ClassName. UnRegisterClass withdraws both by registering empty classes.
 */
#include "editors/InfoRichViewEditCommentFrame.h"

#include "editors/InfoAdvancedRichViewEditCommentFrame.h"
#include "foundation/options/Options.h"
#include "platform/graphics/Font.h"
#include "ui/richedit/KwDBRichViewEdit.h"

#include <QtWidgets/QVBoxLayout>

TInfoRichViewEditCommentFrame::TInfoRichViewEditCommentFrame(QWidget *AOwner) : TInfoCommentFrame(AOwner)
{
    // The advanced subclass's constructor renames the object afterwards.
    setObjectName(QStringLiteral("TInfoRichViewEditCommentFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edtComment = new TkwDBRichViewEdit(this);
    edtComment->setObjectName(QStringLiteral("edtComment"));
    // The comment column of every record class, until a list names another.
    edtComment->SetDataField(QStringLiteral("C_Comment"));
    layout->addWidget(edtComment);
    // Read once here: a later change of the comment font options does not reach an existing frame.
    // Without an options object the editor keeps its own default font.
    if (TOptions *options = TOptions::Sole(false)) {
        TFont font;
        options->GetDefaultCommentFont(font);
        edtComment->SetDefaultFont(font.ToQFont(), font.ToQColor());
    }
}

TInfoRichViewEditCommentFrame::~TInfoRichViewEditCommentFrame() = default;

void TInfoRichViewEditCommentFrame::SetDataSource(TDataSource *ADataSource)
{
    edtComment->SetDataSource(ADataSource);
}

void TInfoRichViewEditCommentFrame::SetDataField(const QString &AFieldName)
{
    edtComment->SetDataField(AFieldName);
    // Dialogs still open for the previous field are closed after the switch.
    CloseRichViewDialogs();
}

void TInfoRichViewEditCommentFrame::SetReadOnly(bool AReadOnly)
{
    // Base state first, then the editor itself.
    TInfoCommentFrame::SetReadOnly(AReadOnly);
    edtComment->SetReadOnly(AReadOnly);
}

void TInfoRichViewEditCommentFrame::CloseRichViewDialogs()
{
    edtComment->CloseDialogs();
}

void TInfoRichViewEditCommentFrame::RegisterClass()
{
    RegisterInfoCommentFrameClass(RichViewEditCommentFrameName(),
                                  [](QWidget *AOwner) -> TInfoCommentFrame * {
                                      return new TInfoRichViewEditCommentFrame(AOwner);
                                  });
    RegisterInfoCommentFrameClass(TInfoAdvancedRichViewEditCommentFrame::ClassName(),
                                  [](QWidget *AOwner) -> TInfoCommentFrame * {
                                      return new TInfoAdvancedRichViewEditCommentFrame(AOwner);
                                  });
}

void TInfoRichViewEditCommentFrame::UnRegisterClass()
{
    RegisterInfoCommentFrameClass(RichViewEditCommentFrameName(), TInfoCommentFrameClass());
    RegisterInfoCommentFrameClass(TInfoAdvancedRichViewEditCommentFrame::ClassName(), TInfoCommentFrameClass());
}
