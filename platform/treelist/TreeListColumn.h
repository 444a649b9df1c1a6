#pragma once

#include "platform/grid/GridTypes.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class TcxEditProperties;

class TcxTreeList;

// One column of a tree list. Its name (objectName) is the tree list's name
// followed by a key, usually the field name; the properties are published
// under the names stored layouts read and write. The tree list owns its
// columns and shows every change at once (or at the end of its update).
class TcxTreeListColumn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int SortOrder READ SortOrderOrd WRITE SetSortOrderOrd)
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    ~TcxTreeListColumn() override;

    TcxTreeList *TreeList() const { return FTreeList; }
    QString Name() const { return objectName(); }
    // Place among the tree list's columns as made (the model's column).
    int ItemIndex() const;

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &AValue);
    int Width() const { return FWidth; }
    // Never below 10 pixels.
    void SetWidth(int AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    // Display position among all columns, from 0.
    int Position() const;
    void SetPosition(int AValue);

    // A sorted column has a place in the tree list's sort (SortIndex, from 0);
    // setting an order to an unsorted column appends it to the sort.
    TcxDataSortOrder SortOrder() const { return FSortOrder; }
    void SetSortOrder(TcxDataSortOrder AValue);
    int SortIndex() const;
    int SortOrderOrd() const { return static_cast<int>(FSortOrder); }
    void SetSortOrderOrd(int AValue);

    // The field whose value the column shows (empty: none).
    const QString &FieldName() const { return FFieldName; }
    void SetFieldName(const QString &AValue);
    // No in-place editing in this column even when the tree list allows it.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }

    int Tag() const { return FTag; }
    void SetTag(int AValue) { FTag = AValue; }

    // How the value shows (owned): its text and picture, as in the grid's
    // columns; nullptr shows the value's text.
    TcxEditProperties *Properties() const { return FProperties.get(); }
    void SetProperties(std::unique_ptr<TcxEditProperties> AValue);

private:
    friend class TcxTreeList;
    // Columns are made by their tree list (CreateColumn).
    explicit TcxTreeListColumn(TcxTreeList *ATreeList);

    TcxTreeList *FTreeList;
    QString FCaption;
    int FWidth = 100;
    bool FVisible = true;
    TcxDataSortOrder FSortOrder = TcxDataSortOrder::soNone;
    QString FFieldName;
    bool FReadOnly = false;
    int FTag = 0;
    std::unique_ptr<TcxEditProperties> FProperties;
};
