#pragma once

#include "shell/actions/InfoActions.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QKeySequence>

#include <utility>

// The quick actions of the record types that offer them. Only values that
// are not empty give actions; the others keep their order. A secret (a
// password, a registration code) is copied as it is, but its caption names
// the field and never shows the value.

// What one value of a record offers.
struct TInfoActionValue
{
    enum TKind { ivkSendEmail, ivkVisitWebpage, ivkCopy };

    int Category = 0;
    TKind Kind = ivkCopy;
    QString Value;
    // What the caption shows in place of the value (a secret's field name);
    // empty: the value.
    QString CaptionValue;
    QKeySequence ShortCut;
};

// The base of the record types' actions: the record's values, in order, and
// per category the numbers of those that are present, counted by
// GetActionCount.
class TValueInfoActions : public TInfoActions
{
public:
    using TInfoActions::TInfoActions;

    int GetActionCount(int ACategoryIndex) override;
    TBarAction *CreateAction(int ACategoryIndex, int AActionIndex, QObject *AOwner) override;

protected:
    virtual QList<TInfoActionValue> GetValues() const = 0;

private:
    // Per category, the present values in their order.
    QList<QList<TInfoActionValue>> FPresent;
};

// Send e-mail to Email .. Email4; visit the personal and business pages.
class TContactActions : public TValueInfoActions
{
public:
    using TValueInfoActions::TValueInfoActions;
    static const TDomainClass *InfoClass();
    const TDomainClass *GetInfoClass() const override { return InfoClass(); }
    int GetActionCategoryCount() const override { return 2; }

protected:
    QList<TInfoActionValue> GetValues() const override;
};

// Copy user name (Ctrl+U), account ID (Ctrl+I) and password (Ctrl+W); visit
// the location (Ctrl+B).
class TPasswordActions : public TValueInfoActions
{
public:
    using TValueInfoActions::TValueInfoActions;
    static const TDomainClass *InfoClass();
    const TDomainClass *GetInfoClass() const override { return InfoClass(); }
    int GetActionCategoryCount() const override { return 1; }

protected:
    QList<TInfoActionValue> GetValues() const override;
};

// Copy the registered user name (Ctrl+U) and the code (Ctrl+R); visit the
// software's page (Ctrl+B).
class TSoftRegCodeActions : public TValueInfoActions
{
public:
    using TValueInfoActions::TValueInfoActions;
    static const TDomainClass *InfoClass();
    const TDomainClass *GetInfoClass() const override { return InfoClass(); }
    int GetActionCategoryCount() const override { return 1; }

protected:
    QList<TInfoActionValue> GetValues() const override;
};

// Send e-mail to the account's address; visit its webmail page.
class TEmailAccountActions : public TValueInfoActions
{
public:
    using TValueInfoActions::TValueInfoActions;
    static const TDomainClass *InfoClass();
    const TDomainClass *GetInfoClass() const override { return InfoClass(); }
    int GetActionCategoryCount() const override { return 2; }

protected:
    QList<TInfoActionValue> GetValues() const override;
};

// Copy user name (Ctrl+U) and password (Ctrl+W); visit the address (Ctrl+B).
class TFavoriteURLActions : public TValueInfoActions
{
public:
    using TValueInfoActions::TValueInfoActions;
    static const TDomainClass *InfoClass();
    const TDomainClass *GetInfoClass() const override { return InfoClass(); }
    int GetActionCategoryCount() const override { return 1; }

protected:
    QList<TInfoActionValue> GetValues() const override;
};

namespace TInfoActionsOfTypes {
// The five actions classes by the name of their record class, as the
// registry starts with them.
QList<std::pair<QString, TInfoActions::TFactory>> Factories();
} // namespace TInfoActionsOfTypes
