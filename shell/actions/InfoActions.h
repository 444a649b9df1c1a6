#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class QObject;
class TBarAction;
class TDomainClass;
class TInfoObject;

// The quick actions a record offers on its own data (send an e-mail, visit a
// web page, copy a value), grouped in categories. One object is made per
// build for one record and freed afterwards; the actions it makes live on
// with their owners. A category with an empty name has its actions stand
// directly in the menu.
class TInfoActions
{
public:
    using TFactory = std::function<std::unique_ptr<TInfoActions>(TInfoObject *AInfoObject)>;

    // Keeps the record (not owned).
    explicit TInfoActions(TInfoObject *AInfoObject);
    virtual ~TInfoActions();
    TInfoActions(const TInfoActions &) = delete;
    TInfoActions &operator=(const TInfoActions &) = delete;

    TInfoObject *InfoObject() const { return FInfoObject; }

    // The record class the actions are for (nullptr: none).
    virtual const TDomainClass *GetInfoClass() const = 0;
    virtual int GetActionCategoryCount() const = 0;
    virtual QString GetActionCategoryName(int ACategoryIndex) const;
    // From the record's current values; runs before CreateAction.
    virtual int GetActionCount(int ACategoryIndex) = 0;
    // A new action owned by AOwner, or nullptr.
    virtual TBarAction *CreateAction(int ACategoryIndex, int AActionIndex, QObject *AOwner) = 0;

    // The actions object registered for the record's own class; a
    // TNullInfoActions for a class without one (and for no record).
    static std::unique_ptr<TInfoActions> CreateInfoActions(TInfoObject *AInfoObject);

    // The registry, by record class name (case-sensitive); it starts with
    // the actions of the record types that offer quick actions.
    static void RegisterInfoActions(const QString &AInfoClassName, TFactory AFactory);
    static void UnRegisterInfoActions(const QString &AInfoClassName);
    // T offers a static InfoClass() and a constructor taking the record.
    template <class T>
    static void RegisterInfoActions()
    {
        RegisterInfoActions(T::InfoClass()->ClassName(),
                            [](TInfoObject *AInfoObject) { return std::make_unique<T>(AInfoObject); });
    }

private:
    TInfoObject *FInfoObject;
};

// The actions of a record class without quick actions: none.
class TNullInfoActions : public TInfoActions
{
public:
    using TInfoActions::TInfoActions;

    const TDomainClass *GetInfoClass() const override { return nullptr; }
    int GetActionCategoryCount() const override { return 0; }
    int GetActionCount(int /*ACategoryIndex*/) override { return 0; }
    TBarAction *CreateAction(int /*ACategoryIndex*/, int /*AActionIndex*/, QObject * /*AOwner*/) override
    {
        return nullptr;
    }
};
