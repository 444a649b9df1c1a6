#pragma once

#include "platform/dataset/DataSetObserver.h"
#include "platform/richedit/RichViewEdit.h"

class TDataSource;

// The rich-text control bound to a blob field of a data set. It loads the
// field whenever the data set moves, opens or the field changes; typing puts
// the data set into edit mode; the document is written into the field when
// the data set posts (or through UpdateRecord). A document changed and not
// written yet stays through a change of the row's values (a save of the row
// made elsewhere taken in); a cancelled edit or another row loads the field.
//
// A field that holds bytes another program wrote (no stored form of ours,
// and no plain text either) is never rewritten from what it seemed to say:
// the control then shows the record's plain-text field read-only until
// ReplaceForeignContent is called.
class TDBRichViewEdit : public TRichViewEdit, private IDataSetObserver
{
    Q_OBJECT

public:
    explicit TDBRichViewEdit(QWidget *AParent = nullptr);
    ~TDBRichViewEdit() override;

    TDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource *ASource);
    QString DataField() const { return FDataField; }
    void SetDataField(const QString &AName);
    // The plain-text field shown for foreign content; empty: DataField +
    // "PlainText" (C_Comment -> C_CommentPlainText).
    QString PlainTextDataField() const;
    void SetPlainTextDataField(const QString &AName) { FPlainTextDataField = AName; }

    // Read-only as asked by the owner; foreign content is read-only anyway.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue);

    // True while the field holds content that does not decode.
    bool HasForeignContent() const { return FForeign; }
    // The user chose to replace foreign content: the plain text shown becomes
    // an editable document and the record is changed.
    void ReplaceForeignContent();

    // Writes a pending change into the field (the data set must be editing).
    void UpdateRecord();
    // The document was changed since it was loaded or written.
    bool Changed() const { return FChanged; }

    // Loads the field again.
    void LoadField();

Q_SIGNALS:
    // The field was loaded; AEmpty when it was NULL or empty (the owner then
    // applies the defaults of new documents).
    void FieldLoaded(bool AEmpty);
    void ForeignContentChanged(bool AForeign);

private:
    void DataSetChanged(TDataSet *ADataSet) override;
    void DataSetScrolled(TDataSet *ADataSet) override;
    void RecordChanged(TDataSet *ADataSet, TField *AField) override;
    void ActiveChanged(TDataSet *ADataSet) override;
    void UpdateRecord(TDataSet *ADataSet) override;
    void StateChanged(TDataSet *ADataSet) override;
    // A source that goes first leaves the control empty.
    void DataSourceDestroyed(TDataSource *ASource) override;

    TField *Field() const;
    // The field holds the very bytes the unchanged document was loaded from
    // or written as.
    bool ShowsField() const;
    void DocumentChanged();
    void UpdateReadOnly();

    TDataSource *FDataSource = nullptr;
    QString FDataField;
    QString FPlainTextDataField;
    bool FReadOnly = false;
    bool FForeign = false;
    bool FLoading = false;
    bool FWriting = false;
    bool FChanged = false;
    // The field's bytes as last loaded or written (valid while FShownKnown).
    QByteArray FShownBytes;
    bool FShownKnown = false;
};
