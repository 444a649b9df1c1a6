#pragma once

#include <QtCore/QPointer>

#include <functional>
#include <memory>

class TcxGridTableView;
class TInfoObjectClass;
class TInfoViewEventHandler;

// The class of a grid event handler: how one is made over a table view.
using TInfoViewEventHandlerClass = std::function<std::unique_ptr<TInfoViewEventHandler>(TcxGridTableView *)>;

// The base of the objects that handle events of a grid view showing the
// records of one record type (the task and event lists register their own).
// Found by record class; none is registered for most record types.
class TInfoViewEventHandler
{
public:
    // The view is not owned.
    explicit TInfoViewEventHandler(TcxGridTableView *AGridView);
    virtual ~TInfoViewEventHandler();
    TInfoViewEventHandler(const TInfoViewEventHandler &) = delete;
    TInfoViewEventHandler &operator=(const TInfoViewEventHandler &) = delete;

    TcxGridTableView *GridView() const { return FGridView; }

    // A later registration for the same record class (by its name) replaces
    // the earlier one.
    static void RegisterInfoViewEventHandler(const TInfoViewEventHandlerClass &AInfoViewEventHandler,
                                             const TInfoObjectClass &AInfoClass);
    static void UnRegisterInfoViewEventHandler(const TInfoObjectClass &AInfoClass);
    // The registered class; empty when none is registered.
    static TInfoViewEventHandlerClass GetInfoViewEventHandler(const TInfoObjectClass &AInfoClass);
    template <class T>
    static TInfoViewEventHandlerClass ClassOf()
    {
        return [](TcxGridTableView *AGridView) -> std::unique_ptr<TInfoViewEventHandler> {
            return std::make_unique<T>(AGridView);
        };
    }

protected:
    QPointer<TcxGridTableView> FGridView;
};
