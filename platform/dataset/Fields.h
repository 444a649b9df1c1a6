#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <memory>
#include <vector>

class TField;

// The fields of a data set in field order, owned; look-up by name ignores case
// and needs no allocation.
class TFields
{
public:
    TFields();
    ~TFields();
    TFields(const TFields &) = delete;
    TFields &operator=(const TFields &) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // EArgumentOutOfRangeException outside 0..Count-1.
    TField *Field(int AIndex) const;
    TField *operator[](int AIndex) const { return Field(AIndex); }
    // nullptr when absent.
    TField *FindField(QStringView AName) const;
    // EDatabaseError "Field '%s' not found" when absent.
    TField *FieldByName(QStringView AName) const;
    // -1 when absent.
    int IndexOf(QStringView AName) const;

    auto begin() const { return FRaw.begin(); }
    auto end() const { return FRaw.end(); }

    // Owner's use.
    void Add(std::unique_ptr<TField> AField);
    // Room in the look-up for ACount fields, so that adding them does not rebuild it.
    void Reserve(int ACount);
    void Clear();
    std::unique_ptr<TField> Take(int AIndex);
    // Every field, in field order; the list is empty afterwards.
    std::vector<std::unique_ptr<TField>> TakeAll();

private:
    void Rehash(size_t ACount);

    std::vector<std::unique_ptr<TField>> FItems;
    std::vector<TField *> FRaw;
    std::vector<int> FBuckets;   // open addressing: field index, -1 free
};
