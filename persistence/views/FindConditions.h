#pragma once

#include "persistence/connection/ConnectionTypes.h"
#include "persistence/views/FindTypes.h"

#include <memory>
#include <vector>

class TkwConnectionBase;

// A search condition rendered as the text of an SQL WHERE clause (empty
// text: no condition). The connection that renders a condition supplies the
// literal quoting, the LIKE wildcards and escape character and the date
// literal of its engine, so what the user typed never changes the statement.
class TFindConditionBase
{
public:
    virtual ~TFindConditionBase() = default;
    QString AsSQL() const { return GetAsSQL(); }

protected:
    virtual QString GetAsSQL() const = 0;
};

// A WHERE text given ready-made.
class TSimpleFindCondition : public TFindConditionBase
{
public:
    explicit TSimpleFindCondition(const QString &AConditionAsSQL)
        : FConditionAsSQL(AConditionAsSQL)
    {
    }

protected:
    QString GetAsSQL() const override { return FConditionAsSQL; }

private:
    QString FConditionAsSQL;
};

// A text matched in any of several columns, compared upper-cased: contains,
// starts with or equals. Wildcards the user typed match literally.
class TFindTextCondition : public TFindConditionBase
{
public:
    // AConn is not owned and renders the condition.
    TFindTextCondition(TkwConnectionBase *AConn, const QString &AText, TTextConditionKind AConditionKind,
                       const QStringList &AFieldNames);

    // The same condition as a data-set filter expression (no ESCAPE clause:
    // the connection protects wildcards by its filter rule).
    QString AsFilter() const { return Render(cpFilterOfDataSet); }

protected:
    QString GetAsSQL() const override { return Render(cpSQLOfDB); }

private:
    QString Render(TConditionPosition APosition) const;

    TkwConnectionBase *FConn;
    QStringList FFieldNames;
    TTextConditionKind FConditionKind;
    QString FText;
};

// A date compared by whole days in any of several columns.
class TFindDateCondition : public TFindConditionBase
{
public:
    TFindDateCondition(TkwConnectionBase *AConn, TDateTime ADate, TDateConditionKind AConditionKind,
                       const QStringList &AFieldNames);

protected:
    QString GetAsSQL() const override;

private:
    TkwConnectionBase *FConn;
    QStringList FFieldNames;
    TDateConditionKind FConditionKind;
    TDateTime FDate;
};

// Conditions joined with AND or OR; owns its children, which may be
// composites themselves. One child renders bare; several are each put in
// parentheses.
class TFindConditionComposite : public TFindConditionBase
{
public:
    TFindConditionComposite(TkwConnectionBase *AConn, TConditionCombinationKind ACombinationKind);
    ~TFindConditionComposite() override;

    // Each appends one child at the end.
    void AddCondition(std::unique_ptr<TFindConditionBase> ACondition);
    void AddSimpleCondition(const QString &AConditionAsSQL);
    void AddTextCondition(const QStringList &AFieldNames, TTextConditionKind AConditionKind, const QString &AText);
    void AddDateCondition(const QStringList &AFieldNames, TDateConditionKind AConditionKind, TDateTime ADate);
    void Clear();
    int Count() const { return static_cast<int>(FConditions.size()); }

protected:
    QString GetAsSQL() const override;

private:
    TkwConnectionBase *FConn;
    TConditionCombinationKind FCombinationKind;
    std::vector<std::unique_ptr<TFindConditionBase>> FConditions;
};
