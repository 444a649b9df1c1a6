/*
 * Implements a data-aware rich text control that creates its editing frame lazily. The frame is
 * built on first show or on the first GetRichView call. Until then, each setter only records its
 * value in a field, and CreateFrame replays all fields into the new frame. The control registers
 * as an observer of its data source and clears the pointer when told the source is destroyed.
 * Editing, UpdateRecord and TextChanged expose the record state to edit data links.
 */
#include "ui/richedit/KwDBRichViewEdit.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/KwCreateForm.h"
#include "ui/richedit/KwDBRichViewEditFrame.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

TkwDBRichViewEdit::TkwDBRichViewEdit(QWidget *AParent)
    : QWidget(AParent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TkwDBRichViewEdit::~TkwDBRichViewEdit()
{
    CloseDialogs();
    if (FDataSource)
        FDataSource->RemoveObserver(this);
}

void TkwDBRichViewEdit::CreateFrame()
{
    // Guard for repeated calls from showEvent and GetRichView.
    if (FRichViewEditFrame)
        return;
    FRichViewEditFrame = CreateForm<TkwDBRichViewEditFrame>(this);
    layout()->addWidget(FRichViewEditFrame);
    // Updates stay off while the recorded settings are replayed, so the frame is painted once with
    // its final state.
    FRichViewEditFrame->setUpdatesEnabled(false);
    FRichViewEditFrame->show();
    // An empty font name means no default font was given, so the frame keeps its own.
    if (!FDefFontName.isEmpty())
        FRichViewEditFrame->SetDefaultFont(FDefFontName, FDefFontCharset, FDefFontColor, FDefFontSize);
    FNeedSetDefaultParaAttributes = false;
    FRichViewEditFrame->SetDataField(FDataField);
    FRichViewEditFrame->SetAttachmentsDataField(FAttachmentsDataField);
    FRichViewEditFrame->SetAllowEditAttachment(FAllowEditAttachment, FDataSource);
    FRichViewEditFrame->SetDataSource(FDataSource, FAllowEditAttachment);
    FRichViewEditFrame->SetReadOnly(FReadOnly);
    // The toolbar shows only if it is both requested and the control is editable.
    FRichViewEditFrame->SetToolbarVisibleAndAdvancedEdit(FToolbarVisible && !FReadOnly, FAdvancedEdit);
    FRichViewEditFrame->setUpdatesEnabled(true);
    // Focus given to this wrapper goes to the inner editor from now on.
    setFocusProxy(FRichViewEditFrame->rveMain);
    if (hasFocus())
        FRichViewEditFrame->rveMain->setFocus();
}

void TkwDBRichViewEdit::SetDataField(const QString &AName)
{
    FDataField = AName;
    if (FRichViewEditFrame)
        FRichViewEditFrame->SetDataField(AName);
}

void TkwDBRichViewEdit::SetDataSource(TDataSource *ASource)
{
    // Observer registration changes only when the source differs, so setting the same source twice
    // does not register twice.
    if (FDataSource != ASource) {
        if (FDataSource)
            FDataSource->RemoveObserver(this);
        if (ASource)
            ASource->AddObserver(this);
    }
    FDataSource = ASource;
    if (FRichViewEditFrame)
        FRichViewEditFrame->SetDataSource(ASource, FAllowEditAttachment);
}

void TkwDBRichViewEdit::SetReadOnly(bool AValue)
{
    FReadOnly = AValue;
    if (!FRichViewEditFrame)
        return;
    FRichViewEditFrame->SetReadOnly(AValue);
    FRichViewEditFrame->SetToolbarVisibleAndAdvancedEdit(FToolbarVisible && !AValue, FAdvancedEdit);
}

void TkwDBRichViewEdit::SetAllowEditAttachment(bool AValue)
{
    FAllowEditAttachment = AValue;
    if (FRichViewEditFrame)
        FRichViewEditFrame->SetAllowEditAttachment(AValue, FDataSource);
}

void TkwDBRichViewEdit::SetAttachmentsDataField(const QString &AName)
{
    FAttachmentsDataField = AName;
    if (FRichViewEditFrame)
        FRichViewEditFrame->SetAttachmentsDataField(AName);
}

void TkwDBRichViewEdit::SetAdvancedEdit(bool AValue)
{
    FAdvancedEdit = AValue;
    // Keeps the toolbar's current visibility and changes only the advanced-edit flag.
    if (FRichViewEditFrame)
        FRichViewEditFrame->SetToolbarVisibleAndAdvancedEdit(!FRichViewEditFrame->tbMain->isHidden(), AValue);
}

void TkwDBRichViewEdit::SetToolbarVisible(bool AValue)
{
    FToolbarVisible = AValue;
    if (FRichViewEditFrame)
        FRichViewEditFrame->SetToolbarVisibleAndAdvancedEdit(AValue && !FReadOnly, FAdvancedEdit);
}

void TkwDBRichViewEdit::SetDefaultFont(const QString &AName, int ACharset, const QColor &AColor, int ASize)
{
    FDefFontName = AName;
    FDefFontCharset = ACharset;
    FDefFontColor = AColor;
    FDefFontSize = ASize;
    if (FRichViewEditFrame && !AName.isEmpty())
        FRichViewEditFrame->SetDefaultFont(AName, ACharset, AColor, ASize);
}

void TkwDBRichViewEdit::SetDefaultFont(const QFont &AFont, const QColor &AColor)
{
    // The charset is passed as 0. QFont::pointSize is -1 for a font sized in pixels.
    SetDefaultFont(AFont.family(), 0, AColor, AFont.pointSize());
}

TDBRichViewEditDx *TkwDBRichViewEdit::GetRichView()
{
    // Builds the frame on demand, so the returned editor is never missing.
    CreateFrame();
    return FRichViewEditFrame->rveMain;
}

void TkwDBRichViewEdit::PageSetup()
{
    if (FRichViewEditFrame)
        FRichViewEditFrame->PageSetup();
}

void TkwDBRichViewEdit::Print()
{
    if (FRichViewEditFrame)
        FRichViewEditFrame->Print();
}

void TkwDBRichViewEdit::PrintPreview()
{
    if (FRichViewEditFrame)
        FRichViewEditFrame->PrintPreview();
}

void TkwDBRichViewEdit::SpellCheck()
{
    // Called only for its side effect of creating the frame before the check starts.
    GetRichView();
    FRichViewEditFrame->SpellCheck();
}

void TkwDBRichViewEdit::CloseFindDialog()
{
    if (FRichViewEditFrame)
        FRichViewEditFrame->CloseFindDialog();
}

void TkwDBRichViewEdit::CloseSpellCheckDialog()
{
    if (FRichViewEditFrame)
        FRichViewEditFrame->CloseSpellCheckDialog();
}

void TkwDBRichViewEdit::CloseDialogs()
{
    CloseFindDialog();
    CloseSpellCheckDialog();
}

IkwEditDataLink *TkwDBRichViewEdit::GetDataLink()
{
    // The control acts as its own data link, but only while bound to a data source.
    return FDataSource ? this : nullptr;
}

bool TkwDBRichViewEdit::Editing() const
{
    TDataSet *dataSet = FDataSource ? FDataSource->DataSet() : nullptr;
    // True only while the data set is in edit or insert state. A missing source or data set gives
    // false.
    return dataSet && (dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert);
}

void TkwDBRichViewEdit::UpdateRecord()
{
    if (FRichViewEditFrame)
        FRichViewEditFrame->rveMain->UpdateRecord();
}

bool TkwDBRichViewEdit::TextChanged() const
{
    return FRichViewEditFrame && FRichViewEditFrame->rveMain->Changed();
}

void TkwDBRichViewEdit::DataSourceDestroyed(TDataSource *ASource)
{
    // Forgets the source only if it is the one in use, so a later RemoveObserver is not called on
    // a destroyed object.
    if (ASource == FDataSource)
        FDataSource = nullptr;
}

void TkwDBRichViewEdit::showEvent(QShowEvent *AEvent)
{
    CreateFrame();
    QWidget::showEvent(AEvent);
}

void TkwDBRichViewEdit::focusInEvent(QFocusEvent *AEvent)
{
    QWidget::focusInEvent(AEvent);
    // Passes focus to the inner editor unless it already has it.
    if (FRichViewEditFrame && !FRichViewEditFrame->rveMain->hasFocus())
        FRichViewEditFrame->rveMain->setFocus();
}
