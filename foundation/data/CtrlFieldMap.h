#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

// One entry of an editor's control-to-field map. An empty table name stands
// for the editor's default table.
class TCtrlFieldMapItem : public TObject
{
public:
    TCtrlFieldMapItem(QWidget *ACtrl, const QString &AFieldName, const QString &ATableName);

    // The control (not owned); nullptr once it is gone.
    QWidget *Ctrl() const { return FCtrl.data(); }
    const QString &FieldName() const { return FFieldName; }
    const QString &TableName() const { return FTableName; }

private:
    QPointer<QWidget> FCtrl;
    QString FFieldName;
    QString FTableName;
};

// Which control of an editor edits which field; owns its entries.
class TCtrlFieldMap : public TObject
{
public:
    // Turns a field name into the form names are compared in (the record
    // store's schema drops its column prefix); names are compared ignoring
    // letter case afterwards.
    using TFieldNameNormalizer = std::function<QString(const QString &)>;

    // ANormalizer empty: names are compared as they are.
    explicit TCtrlFieldMap(TFieldNameNormalizer ANormalizer = {});
    ~TCtrlFieldMap() override;
    TCtrlFieldMap(const TCtrlFieldMap &) = delete;
    TCtrlFieldMap &operator=(const TCtrlFieldMap &) = delete;

    void Add(QWidget *ACtrl, const QString &AFieldName, const QString &ATableName = QString());
    int Count() const { return int(FItems.size()); }
    const TCtrlFieldMapItem &Item(int AIndex) const;
    void Clear();

    // The control of the first entry for the field: any entry when
    // AMatchTableName is false; else one whose table name equals ATableName,
    // or whose table name is empty while ADefaultTableName equals it
    // (table names ignore letter case). nullptr when none.
    QWidget *FindCtrl(const QString &AFieldName, const QString &ATableName, bool AMatchTableName,
                      const QString &ADefaultTableName) const;

    // The two field names are the same after normalising.
    bool SameFieldName(const QString &AName1, const QString &AName2) const;
    QString NormalizeFieldName(const QString &AFieldName) const;

private:
    TFieldNameNormalizer FNormalizer;
    std::vector<std::unique_ptr<TCtrlFieldMapItem>> FItems;
};
