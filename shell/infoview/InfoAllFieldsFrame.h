#pragma once

#include "datafile/options/OptionsObserver.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "platform/dataset/DataSource.h"
#include "ui/dataedit/InfoDetailsFrame.h"
#include "ui/dataedit/InfoFieldRangeFrame.h"

#include <functional>

class QMenu;
class TcxCustomRow;
class TcxEditorRow;
class TcxVerticalGrid;
class TDomainClass;
class TField;
class TInfoAllFieldsFrame;
class TStringList;

// Makes the all-fields pane of a record class, owned by AOwner.
using TInfoAllFieldsFrameClass = std::function<TInfoAllFieldsFrame *(QWidget *AOwner)>;

// The details pane under a record list: a vertical grid with a row per field
// of the focused record, under category rows, showing all fields, only the
// filled ones or only the empty ones (ShowFieldRange 0, 1, 2). A category
// row shows exactly when a row under it shows. Each record type derives its
// pane with its rows (grdAllFields, bound to dsInfo) and registers it as the
// details frame of its record class. The width of the row headers is kept
// per record type in the data file. Create panes through CreateForm.
class TInfoAllFieldsFrame : public TInfoDetailsFrame,
                            public IAppLanguageChangedListener,
                            public IInfoFieldRangeFrame,
                            private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TInfoAllFieldsFrame(QWidget *AOwner = nullptr);
    // Stores the row headers' width for the record type.
    ~TInfoAllFieldsFrame() override;

    // Translates the pane, applies the stored row-header width (when not
    // below the grid's minimum), fills the priority row and takes the
    // record-details font.
    void AfterConstruction() override;

    // The record class the pane shows.
    virtual const TDomainClass &GetInfoClass() const = 0;

    // The data set holding the record's row; none for nullptr.
    void SetInfoObject(TInfoObject *AInfoObject) override;
    // Read-only switches in-place editing off.
    void SetReadOnly(bool AReadOnly) override;
    void AppLanguageChanged() override;

    // Whether a row shows under the current range (AField may be nullptr:
    // the record has no such field).
    virtual bool IsFieldVisible(const TcxEditorRow *ARow, const TField *AField) const;
    // Shows and hides the rows for the current range and record; nothing
    // without a record.
    void RefreshFieldsVisibleProp();

    int ShowFieldRange() const { return FShowFieldRange; }
    void SetShowFieldRange(int AValue) override;
    QList<TInfoFieldRangeType> GetShowInfoFieldRangeTypes() const override;
    // "All Fields", "Filled Fields", "Empty Fields" with the objects 0, 1, 2.
    static void GetShowInfoFieldRangeTypes(TStringList &ARangeTypes);

    QMenu *AllFieldsPopupMenu() const;
    void SetAllFieldsPopupMenu(QMenu *AValue);

    // Registers an all-fields pane as the details frame of the record class
    // (replacing an earlier details frame of that class).
    static void RegisterInfoAllFieldsFrame(const TDomainClass &AInfoClass, const TInfoAllFieldsFrameClass &AFrameClass);
    // The registered details frame of the record class when it is an
    // all-fields pane (registered through RegisterInfoAllFieldsFrame);
    // empty otherwise.
    static TInfoAllFieldsFrameClass GetInfoAllFieldsFrameClass(const TDomainClass &AInfoClass);

    TcxVerticalGrid *grdAllFields = nullptr;
    TDataSource dsInfo;

private:
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    void ApplyDetailsFont();

    int FShowFieldRange = 0;
    const TDomainClass *FInfoClass = nullptr;
};
