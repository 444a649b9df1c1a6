#pragma once

#include "foundation/xml/ISerializableObjectList.h"
#include "platform/core/Exception.h"

#include <QtCore/QObject>

#include <memory>
#include <type_traits>
#include <vector>

// The owned items of a serialisable list, ready to mix into a settings class:
//   class TColumnList : public QObject, public TSerializableObjectItems<TColumnSetting> { Q_OBJECT ... };
// New items come from CreateItem (TItem's default constructor unless overridden).
// Index errors raise EArgumentOutOfRangeException.
template <typename TItem>
class TSerializableObjectItems : public ISerializableObjectList
{
    static_assert(std::is_base_of_v<QObject, TItem>);

public:
    TSerializableObjectItems() = default;
    TSerializableObjectItems(const TSerializableObjectItems &) = delete;
    TSerializableObjectItems &operator=(const TSerializableObjectItems &) = delete;
    ~TSerializableObjectItems() override = default;

    QObject *AddNewItem() override { return Add(CreateItem()); }
    void Clear() override { FItems.clear(); }
    int GetCount() const override { return Count(); }
    QObject *GetItem(int AIndex) const override { return Items(AIndex); }

    int Count() const { return static_cast<int>(FItems.size()); }
    TItem *Items(int AIndex) const
    {
        CheckIndex(AIndex, Count());
        return FItems[static_cast<size_t>(AIndex)].get();
    }
    // Appends the item and returns it; the list owns it from now on.
    TItem *Add(std::unique_ptr<TItem> AItem)
    {
        FItems.push_back(std::move(AItem));
        return FItems.back().get();
    }
    void Delete(int AIndex)
    {
        CheckIndex(AIndex, Count());
        FItems.erase(FItems.begin() + AIndex);
    }
    int IndexOf(const TItem *AItem) const
    {
        for (int i = 0; i < Count(); ++i)
            if (FItems[static_cast<size_t>(i)].get() == AItem)
                return i;
        return -1;
    }

protected:
    virtual std::unique_ptr<TItem> CreateItem() const { return std::make_unique<TItem>(); }

private:
    std::vector<std::unique_ptr<TItem>> FItems;
};
