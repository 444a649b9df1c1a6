#pragma once

#include "foundation/data/DataLinkControl.h"
#include "platform/dataset/DataSetObserver.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QFont;
class TDataSource;
class TDBRichViewEditDx;
class TkwDBRichViewEditFrame;

// The rich-text editor that record editors, comment panes and details panes
// place: a panel that makes its editing form (TkwDBRichViewEditFrame) on
// first need. Settings made before the form exists are kept and applied when
// it is made; later ones take effect at once. A data source that goes first
// is let go (the form's controls let it go themselves).
class TkwDBRichViewEdit : public QWidget,
                          public IkwDataLinkControl,
                          private IkwEditDataLink,
                          private IDataSetObserver
{
    Q_OBJECT

public:
    explicit TkwDBRichViewEdit(QWidget *AParent = nullptr);
    ~TkwDBRichViewEdit() override;

    QString DataField() const { return FDataField; }
    void SetDataField(const QString &AName);
    TDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource *ASource);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue);
    bool AllowEditAttachment() const { return FAllowEditAttachment; }
    void SetAllowEditAttachment(bool AValue);
    QString AttachmentsDataField() const { return FAttachmentsDataField; }
    void SetAttachmentsDataField(const QString &AName);
    bool AdvancedEdit() const { return FAdvancedEdit; }
    void SetAdvancedEdit(bool AValue);
    bool ToolbarVisible() const { return FToolbarVisible; }
    void SetToolbarVisible(bool AValue);
    bool LazyLoad() const { return FLazyLoad; }
    void SetLazyLoad(bool AValue) { FLazyLoad = AValue; }

    void SetDefaultFont(const QString &AName, int ACharset, const QColor &AColor, int ASize);
    void SetDefaultFont(const QFont &AFont, const QColor &AColor = QColor());
    // Sets a pending flag only; the defaults reach empty documents anyway.
    void SetDefaultParaAttributes() { FNeedSetDefaultParaAttributes = true; }

    // The control, making the form first when needed.
    TDBRichViewEditDx *GetRichView();
    // The form; nullptr before it is made.
    TkwDBRichViewEditFrame *Frame() const { return FRichViewEditFrame; }

    void PageSetup();
    void Print();
    void PrintPreview();
    void SpellCheck();
    void CloseFindDialog();
    void CloseSpellCheckDialog();
    void CloseDialogs();

    IkwEditDataLink *GetDataLink() override;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;

private:
    bool Editing() const override;
    void UpdateRecord() override;
    bool TextChanged() const override;
    void DataSourceDestroyed(TDataSource *ASource) override;
    void CreateFrame();

    QString FDataField;
    TDataSource *FDataSource = nullptr;
    bool FReadOnly = false;
    bool FAllowEditAttachment = true;
    QString FAttachmentsDataField;
    bool FAdvancedEdit = false;
    bool FToolbarVisible = true;
    bool FLazyLoad = true;
    QString FDefFontName;
    int FDefFontCharset = 0;
    int FDefFontSize = 0;
    QColor FDefFontColor;
    bool FNeedSetDefaultParaAttributes = false;
    TkwDBRichViewEditFrame *FRichViewEditFrame = nullptr;
};
