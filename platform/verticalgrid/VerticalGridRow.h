#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class QTreeWidgetItem;
class TcxCategoryRow;
class TcxEditProperties;
class TcxVerticalGrid;

// A row of a vertical grid: a category row (a caption over the rows under
// it) or an editor row (a caption and the value of a field of the current
// record). Rows stand in the grid's order; an editor row may sit under a
// category row. The grid owns its rows.
class TcxCustomRow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    ~TcxCustomRow() override;

    TcxVerticalGrid *VerticalGrid() const { return FGrid; }
    QString Name() const { return objectName(); }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    // Position among the grid's rows. Setting it moves the row there (kept
    // within the grid), the rows in between shifting by one.
    int Index() const;
    void SetIndex(int AValue);
    // A number for the owner's use.
    int Tag() const { return FTag; }
    void SetTag(int AValue) { FTag = AValue; }
    TcxCategoryRow *Parent() const { return FParent; }
    virtual bool IsCategory() const = 0;

    // The row's line in the grid's tree (the grid's business).
    QTreeWidgetItem *TreeItem() const { return FTreeItem; }

protected:
    explicit TcxCustomRow(TcxVerticalGrid *AGrid);

private:
    friend class TcxVerticalGrid;
    TcxVerticalGrid *FGrid;
    QString FCaption;
    bool FVisible = true;
    int FTag = 0;
    QPointer<TcxCategoryRow> FParent;
    QTreeWidgetItem *FTreeItem = nullptr;
};

// A caption over the editor rows that follow it.
class TcxCategoryRow : public TcxCustomRow
{
    Q_OBJECT

public:
    explicit TcxCategoryRow(TcxVerticalGrid *AGrid) : TcxCustomRow(AGrid) {}
    bool IsCategory() const override { return true; }
};

// The caption and value of one field of the grid's current record.
class TcxEditorRow : public TcxCustomRow
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(bool Editing READ Editing WRITE SetEditing)

public:
    explicit TcxEditorRow(TcxVerticalGrid *AGrid);
    ~TcxEditorRow() override;
    bool IsCategory() const override { return false; }

    const QString &FieldName() const { return FFieldName; }
    void SetFieldName(const QString &AValue);
    // How the value shows and is edited (owned); nullptr: as its text.
    TcxEditProperties *Properties() const { return FProperties.get(); }
    void SetProperties(std::unique_ptr<TcxEditProperties> AValue);
    // The row's value may be edited in place (when the grid allows it).
    bool Editing() const { return FEditing; }
    void SetEditing(bool AValue) { FEditing = AValue; }

private:
    friend class TcxVerticalGrid;
    QString FFieldName;
    std::unique_ptr<TcxEditProperties> FProperties;
    bool FEditing = true;
};
