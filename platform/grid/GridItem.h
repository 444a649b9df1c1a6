#pragma once

#include "platform/core/Variant.h"
#include "platform/grid/GridTypes.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include <functional>
#include <memory>

class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxEditProperties;
class TcxGridItemOptions;

// Asked for the text of a cell: AText holds the text the item would show and
// may be replaced. ARecordIndex is the row among the view's records.
using TcxGetDisplayTextEvent =
    std::function<void(TcxCustomGridTableItem *AItem, int ARecordIndex, QString &AText)>;

// One item of a grid view: a column of a table view or a row of a card view.
// Its name (objectName) is the view's name followed by a key, usually the
// field name; its properties are published under the names that stored
// layouts and the customiser read and write by name. The view owns its items
// and shows every change at once (or at the end of its update bracket).
class TcxCustomGridTableItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool VisibleForCustomization READ VisibleForCustomization WRITE SetVisibleForCustomization)
    Q_PROPERTY(int Index READ Index WRITE SetIndex)
    Q_PROPERTY(int SortOrder READ SortOrderOrd WRITE SetSortOrderOrd)
    Q_PROPERTY(QObject *Options READ OptionsObject CONSTANT)
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(bool Hidden READ Hidden WRITE SetHidden)
    Q_PROPERTY(int HeaderAlignmentHorz READ HeaderAlignmentHorzOrd WRITE SetHeaderAlignmentHorzOrd)
    Q_PROPERTY(int HeaderAlignmentVert READ HeaderAlignmentVertOrd WRITE SetHeaderAlignmentVertOrd)
    Q_PROPERTY(int HeaderGlyphAlignmentHorz READ HeaderGlyphAlignmentHorzOrd WRITE SetHeaderGlyphAlignmentHorzOrd)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    ~TcxCustomGridTableItem() override;

    TcxCustomGridTableView *GridView() const { return FGridView; }
    QString Name() const { return objectName(); }

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &AValue);
    int Width() const { return FWidth; }
    // Never below MinWidth.
    void SetWidth(int AValue);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    // Offered in the lists where the user shows, hides and orders columns;
    // an item that is not stays as the program built it.
    bool VisibleForCustomization() const { return FVisibleForCustomization; }
    void SetVisibleForCustomization(bool AValue) { FVisibleForCustomization = AValue; }
    // Position among the view's items.
    int Index() const;
    void SetIndex(int AValue);

    // Sorting: a sorted item has a place in the view's sort (SortIndex, from
    // 0); setting an order to an unsorted item appends it to the sort.
    TcxDataSortOrder SortOrder() const { return FSortOrder; }
    void SetSortOrder(TcxDataSortOrder AValue);
    int SortIndex() const;
    int SortOrderOrd() const { return static_cast<int>(FSortOrder); }
    void SetSortOrderOrd(int AValue);

    TcxGridItemOptions *Options() const { return FOptions; }
    QObject *OptionsObject() const;

    // The data binding: the field whose value the item shows (empty: none).
    const QString &FieldName() const { return FFieldName; }
    void SetFieldName(const QString &AValue);
    // A data-aware item hidden from every list of columns the user sees.
    bool Hidden() const { return FHidden; }
    void SetHidden(bool AValue) { FHidden = AValue; }

    TcxAlignmentHorz HeaderAlignmentHorz() const { return FHeaderAlignmentHorz; }
    void SetHeaderAlignmentHorz(TcxAlignmentHorz AValue);
    TcxAlignmentVert HeaderAlignmentVert() const { return FHeaderAlignmentVert; }
    void SetHeaderAlignmentVert(TcxAlignmentVert AValue);
    const QIcon &HeaderGlyph() const { return FHeaderGlyph; }
    void SetHeaderGlyph(const QIcon &AValue);
    TcxAlignmentHorz HeaderGlyphAlignmentHorz() const { return FHeaderGlyphAlignmentHorz; }
    void SetHeaderGlyphAlignmentHorz(TcxAlignmentHorz AValue);
    int HeaderAlignmentHorzOrd() const { return static_cast<int>(FHeaderAlignmentHorz); }
    void SetHeaderAlignmentHorzOrd(int AValue);
    int HeaderAlignmentVertOrd() const { return static_cast<int>(FHeaderAlignmentVert); }
    void SetHeaderAlignmentVertOrd(int AValue);
    int HeaderGlyphAlignmentHorzOrd() const { return static_cast<int>(FHeaderGlyphAlignmentHorz); }
    void SetHeaderGlyphAlignmentHorzOrd(int AValue);

    // How the value shows (owned); nullptr: as its text.
    TcxEditProperties *Properties() const { return FProperties.get(); }
    void SetProperties(std::unique_ptr<TcxEditProperties> AValue);

    int Tag() const { return FTag; }
    void SetTag(int AValue) { FTag = AValue; }

    // The item groups its view's records when 0 or above (-1: it does not).
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int AValue);

    // The text of the value before OnGetDisplayText (data text) and the text
    // shown (display text).
    TcxGetDisplayTextEvent OnGetDataText;
    TcxGetDisplayTextEvent OnGetDisplayText;

    // The text the item shows for a value of the record.
    QString DisplayTextOf(int ARecordIndex, const Variant &AValue, const QString &AValueText);

    // Copies every setting but the name, the index and the sort (options,
    // properties, handlers, texts, widths, visibility, binding).
    virtual void Assign(const TcxCustomGridTableItem &ASource);

protected:
    // Items are made by their view (CreateItem).
    explicit TcxCustomGridTableItem(TcxCustomGridTableView *AGridView);
    // Tells the view that something it shows changed.
    void Changed();

private:
    friend class TcxCustomGridTableView;

    TcxCustomGridTableView *FGridView;
    QString FCaption;
    int FWidth = 64;
    int FMinWidth = 10;
    bool FVisible = true;
    bool FVisibleForCustomization = true;
    TcxDataSortOrder FSortOrder = TcxDataSortOrder::soNone;
    TcxGridItemOptions *FOptions;
    QString FFieldName;
    bool FHidden = false;
    TcxAlignmentHorz FHeaderAlignmentHorz = TcxAlignmentHorz::taLeftJustify;
    TcxAlignmentVert FHeaderAlignmentVert = TcxAlignmentVert::vaCenter;
    QIcon FHeaderGlyph;
    TcxAlignmentHorz FHeaderGlyphAlignmentHorz = TcxAlignmentHorz::taLeftJustify;
    std::unique_ptr<TcxEditProperties> FProperties;
    int FTag = 0;
    int FGroupIndex = -1;
};
