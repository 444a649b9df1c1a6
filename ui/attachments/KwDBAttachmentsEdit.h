#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "foundation/attachments/ViewStyle.h"

#include <QtWidgets/QListWidget>

#include <memory>

class QAction;
class QMenu;
class TAttachmentImageList;
class TDataSource;
class TFieldDataLink;
class TkwAttachmentListEx;

// The attachments of the current record as a list: one item per file with
// the picture of its file type (a link arrow on file links), and the commands
// to add attachments and file links, open, save as, delete and reorder them.
// It reads the record's attachment text from its field on every change of
// the data and writes every change back as the working text, so that the
// attachments are stored when the record is saved. Temporary copies of opened
// attachments live until the control is freed.
class TkwDBAttachmentsEdit : public QListWidget, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    explicit TkwDBAttachmentsEdit(QWidget *AParent = nullptr);
    ~TkwDBAttachmentsEdit() override;

    static QString DefaultDataField() { return QStringLiteral("C_Attachments"); }

    // Empty: the default attachment field.
    QString DataField() const;
    void SetDataField(const QString &AName);
    TDataSource *DataSource() const;
    // The caller clears the source before the source goes away.
    void SetDataSource(TDataSource *ASource);
    // Shown only while there are attachments (on by default).
    bool AutoHide() const { return FAutoHide; }
    void SetAutoHide(bool AValue);
    // Blocks adding, deleting and moving.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }
    TViewStyle ViewStyle() const { return FViewStyle; }
    // Shows the items in that style; nothing is stored.
    void SetViewStyle(TViewStyle AValue);

    // The list last read from the field.
    const TkwAttachmentListEx &AttachmentList() const { return *FAttachmentList; }
    // The indexes of the selected items, ascending.
    QList<int> SelectedIndexes() const;
    void SelectIndex(int AIndex);

    bool CanAdd() const;
    bool CanDelete() const;
    bool CanMoveUp() const;
    bool CanMoveDown() const;
    bool CanOpen() const;
    bool CanSaveAs() const;

    // Asks for files (the file dialog) and adds them as attachments / links.
    void Add();
    void AddLink();
    // Adds one given file without dialog, wait or size prompt; a name the
    // attachment text cannot carry is refused with a message.
    void Add(const QString &AFile);
    void AddLink(const QString &AFile);
    void Delete();
    void MoveUp();
    void MoveDown();
    // Opens every selected item from the first selected one on.
    void Open();
    void SaveAs();
    // "Large Icon" and "Small Icon": the style is kept for the open data file.
    void ChooseViewStyle(TViewStyle AValue);

    QMenu *PopupMenu() const { return FPopupMenu; }
    QAction *itmAdd = nullptr;
    QAction *itmAddLink = nullptr;
    QAction *itmOpen = nullptr;
    QAction *itmSaveAs = nullptr;
    QAction *itmDelete = nullptr;
    QAction *itmLargeIcon = nullptr;
    QAction *itmSmallIcon = nullptr;

    TAttachmentImageList *LargeImageList() const { return FLargeImageList; }
    TAttachmentImageList *SmallImageList() const { return FSmallImageList; }

    void AppLanguageChanged() override;

protected:
    void contextMenuEvent(QContextMenuEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    void LoadItems();
    void WriteToField(const QString &AText);
    // Runs AChange on a copy of the list and writes its working text when
    // AChange answers an index other than -1; selects that index.
    template <class F>
    void ChangeCopy(F AChange);
    void UpdateItemIcons();
    void UpdateActions();
    void ReadTexts();
    void ApplyVisibility();
    bool DataCanBeModified() const;

    std::unique_ptr<TFieldDataLink> FDataLink;
    TAttachmentImageList *FLargeImageList = nullptr;
    TAttachmentImageList *FSmallImageList = nullptr;
    std::unique_ptr<TkwAttachmentListEx> FAttachmentList;
    QMenu *FPopupMenu = nullptr;
    bool FAutoHide = true;
    bool FReadOnly = false;
    bool FWriting = false;
    // The field's text the items were last made from.
    bool FItemsLoaded = false;
    QString FLoadedText;
    TViewStyle FViewStyle = vsIcon;
};
