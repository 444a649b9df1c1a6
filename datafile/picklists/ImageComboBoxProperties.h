#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

// One entry of an image combo box: the text it shows, the value it stands
// for and the index of its image in the program's shared image list (-1 for
// none).
struct TImageComboBoxItem
{
    QString Description;
    Variant Value;
    int ImageIndex = -1;
};

// The item list of an image combo box and how many rows its drop-down shows.
// The window that shows the box keeps one and repaints its list when told
// (OnChanged); between BeginUpdate and the matching EndUpdate the list is
// locked for updating and tells nobody until the last EndUpdate.
class TImageComboBoxProperties
{
public:
    const QList<TImageComboBoxItem> &Items() const { return FItems; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError "List index out of bounds (%d)" outside 0..Count-1.
    const TImageComboBoxItem &Item(int AIndex) const;
    // The index of the first item of that value, -1 when none.
    int IndexOfValue(const Variant &AValue) const;

    void Clear();
    void Add(const QString &ADescription, const Variant &AValue, int AImageIndex = -1);

    // Rows the drop-down shows before it scrolls; 8 unless set, at least 1.
    int DropDownRows() const { return FDropDownRows; }
    void SetDropDownRows(int AValue);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

    // Told after every change made outside an update lock, and once at the
    // end of the lock when anything changed within it.
    std::function<void()> OnChanged;

    // Holds the lock for one scope.
    class TUpdateLock
    {
    public:
        explicit TUpdateLock(TImageComboBoxProperties &AProperties) : FProperties(AProperties)
        {
            FProperties.BeginUpdate();
        }
        ~TUpdateLock() { FProperties.EndUpdate(); }
        TUpdateLock(const TUpdateLock &) = delete;
        TUpdateLock &operator=(const TUpdateLock &) = delete;

    private:
        TImageComboBoxProperties &FProperties;
    };

private:
    void Changed();

    QList<TImageComboBoxItem> FItems;
    int FDropDownRows = 8;
    int FUpdateCount = 0;
    bool FChangedWhileUpdating = false;
};
