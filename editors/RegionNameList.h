#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

// Names in the order they were added, each with an owned value; look-ups
// ignore letter case and the first of two equal names wins.
template <class T>
class TRegionNameList
{
public:
    // False (and AValue dropped) when the name is already listed.
    bool Add(const QString &AName, std::unique_ptr<T> AValue)
    {
        const QString key = AName.toCaseFolded();
        FNames.append(AName);
        if (FIndex.contains(key)) {
            FValues.push_back(nullptr);
            return false;
        }
        FIndex.insert(key, FValues.size());
        FValues.push_back(std::move(AValue));
        return true;
    }
    T *Find(const QString &AName) const
    {
        const auto it = FIndex.constFind(AName.toCaseFolded());
        return it == FIndex.constEnd() ? nullptr : FValues[*it].get();
    }
    // Every name added, duplicates included, in order.
    const QList<QString> &Names() const { return FNames; }
    int Count() const { return FNames.size(); }

private:
    QList<QString> FNames;
    std::vector<std::unique_ptr<T>> FValues;
    QHash<QString, qsizetype> FIndex;
};
