#pragma once

class QObject;

// An object that holds a list of sub-objects which the XML serializer writes
// as marked child elements and creates again on reading. A settings class
// implements it beside QObject (class TFoo : public QObject, public
// ISerializableObjectList); the serializer finds it with dynamic_cast.
class ISerializableObjectList
{
public:
    static constexpr const char *IID = "{8931EFB8-1CBB-49FE-9AE3-42722FEAD2BD}";

    // A new default item, appended; the list owns it.
    virtual QObject *AddNewItem() = 0;
    virtual void Clear() = 0;
    virtual int GetCount() const = 0;
    virtual QObject *GetItem(int AIndex) const = 0;

protected:
    ISerializableObjectList() = default;
    ISerializableObjectList(const ISerializableObjectList &) = default;
    ISerializableObjectList &operator=(const ISerializableObjectList &) = default;
    virtual ~ISerializableObjectList() = default;
};
