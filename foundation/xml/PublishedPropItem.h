#pragma once

#include "foundation/xml/TypeKind.h"
#include "platform/core/Delegate.h"
#include "platform/core/Exception.h"
#include "platform/core/TObject.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

// Errors of run-time property access: "Property <name> does not exist",
// "Invalid property type: <type>", "Property is read-only", "Invalid property value".
QAB_DECLARE_EXCEPTION(EPropertyError, Exception)

// One published property (a Q_PROPERTY declared below QObject) of one object,
// read and written through typed views. A view that does not suit the
// property's kind raises EPropertyError; so does writing a property without a
// WRITE accessor. Integer views raise EConvertError for a value the property's
// type cannot hold.
class TPublishedPropItem : public TObject
{
public:
    // The property of that name, looked up without regard to letter case;
    // EPropertyError when the object has none.
    TPublishedPropItem(QObject *AObject, const QString &APropName);
    TPublishedPropItem(QObject *AObject, const QMetaProperty &APropInfo);
    ~TPublishedPropItem() override;

    std::unique_ptr<TPublishedPropItem> Clone() const;

    QObject *Object() const { return FObject; }
    const QMetaProperty &PropInfo() const { return FPropInfo; }
    QString Name() const;
    TTypeKind TypeKind() const { return FTypeKind; }
    // False for a property declared STORED false: the serializer passes it by.
    bool IsStored() const;

    // integer, char, enumeration, set, wide char (Booleans 0 or 1, chars their code)
    qint32 AsInteger() const;
    void SetAsInteger(qint32 AValue);
    // int64 and the kinds of AsInteger, at full width
    qint64 AsInt64() const;
    void SetAsInt64(qint64 AValue);
    // float (TDateTime included)
    double AsFloat() const;
    void SetAsFloat(double AValue);
    // the string kinds
    QString AsStr() const;
    void SetAsStr(const QString &AValue);
    // class
    QObject *AsObject() const;
    void SetAsObject(QObject *AValue);
    // method
    TMethod AsMethod() const;
    void SetAsMethod(const TMethod &AValue);
    // the kinds of AsInteger, and class (the object's address)
    qint64 AsOrd() const;
    void SetAsOrd(qint64 AValue);
    // Any kind: Booleans as bool, other enumerations and sets as int, integers
    // in their own C++ type, int64 as qlonglong (qulonglong for unsigned),
    // floats as double, chars and strings as QString, objects as QObject *,
    // variants as they are; the null variant for the other kinds.
    // Setting converts the variant to the property's type; EConvertError when
    // it cannot be converted.
    QVariant AsVariant() const;
    void SetAsVariant(const QVariant &AValue);

    // The held object when it is an AMinClass or derives from it; nullptr otherwise.
    QObject *GetAsObject(const QMetaObject &AMinClass) const;
    template <typename T>
    T *GetAsObject() const
    {
        return qobject_cast<T *>(AsObject());
    }

    // The published property of that name (any letter case), or an invalid one.
    static QMetaProperty FindPropInfo(const QObject *AObject, const QString &APropName);

private:
    void CheckKind(TTypeKinds AKinds) const;
    QVariant Read() const;
    void Write(const QVariant &AValue);
    qint64 ReadOrdinal() const;
    void WriteOrdinal(qint64 AValue);

    QObject *FObject;
    QMetaProperty FPropInfo;
    TTypeKind FTypeKind;
};
