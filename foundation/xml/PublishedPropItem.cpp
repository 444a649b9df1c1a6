/*
 * Wraps one Qt meta-property of a QObject as a typed accessor for the object serializer. Each item
 * classifies its property once into a type kind (FTypeKind); the typed getters and setters first
 * check that kind with CheckKind, then read or write through Read and Write on the QMetaProperty.
 * Integers, characters, booleans, enumerations and sets go through ReadOrdinal and WriteOrdinal,
 * which widen to qint64, check the target range and rebuild a variant of the property's own type.
 * SetAsVariant accepts loosely typed input such as text or booleans and converts it per kind
 * before calling those setters. Wrong kinds or properties raise EPropertyError, values that do not
 * fit raise EConvertError.
 */
#include "foundation/xml/PublishedPropItem.h"

#include "foundation/text/StrUtils.h"
#include "platform/core/StoredFloat.h"

#include <QtCore/QMetaEnum>

#include <cstring>
#include <limits>

namespace {

// Range of the values a property of that metatype can hold; for enumerations
// and sets both the signed and the unsigned reading of their storage.
bool OrdinalRange(const QMetaProperty &AProp, qint64 &AMin, qint64 &AMax)
{
    switch (AProp.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // Bool takes the whole qint64 range because WriteOrdinal turns any non-zero value into
        // true.
        AMin = std::numeric_limits<qint64>::min();
        AMax = std::numeric_limits<qint64>::max();
        return true;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // The unsigned 64-bit types are capped at the qint64 maximum, the largest value the qint64
        // argument can carry.
        AMin = 0;
        AMax = std::numeric_limits<qint64>::max();
        return true;
    case QMetaType::Int:
        AMin = std::numeric_limits<qint32>::min();
        AMax = std::numeric_limits<qint32>::max();
        return true;
    case QMetaType::UInt:
        AMin = 0;
        AMax = std::numeric_limits<quint32>::max();
        return true;
    case QMetaType::Short:
        AMin = std::numeric_limits<qint16>::min();
        AMax = std::numeric_limits<qint16>::max();
        return true;
    case QMetaType::UShort:
    case QMetaType::QChar:
        AMin = 0;
        AMax = std::numeric_limits<quint16>::max();
        return true;
    case QMetaType::SChar:
        AMin = std::numeric_limits<qint8>::min();
        AMax = std::numeric_limits<qint8>::max();
        return true;
    case QMetaType::UChar:
    case QMetaType::Char:
        AMin = 0;
        AMax = std::numeric_limits<quint8>::max();
        return true;
    default:
        break;
    }
    if (AProp.isEnumType()) {
        const qsizetype size = AProp.metaType().sizeOf();
        if (size <= 0 || size > 8)
            return false;
        if (size == 8) {
            AMin = std::numeric_limits<qint64>::min();
            AMax = std::numeric_limits<qint64>::max();
        } else {
            // Example: a 4-byte enumeration gets -2147483648 to 4294967295, so a negative value
            // and the same bit pattern read as unsigned both pass; a 2-byte one gets -32768 to
            // 65535.
            AMin = -(qint64(1) << (size * 8 - 1));
            AMax = (qint64(1) << (size * 8)) - 1;
        }
        return true;
    }
    return false;
}

// The raw storage of an enumeration or set value of the property's size.
QVariant EnumVariant(const QMetaType &AType, qint64 AValue)
{
    const qsizetype size = AType.sizeOf();
    alignas(8) unsigned char raw[8] = {};
    switch (size) {
    // Each size truncates AValue to its width, so a negative value and its unsigned reading store
    // the same bytes: 65535 and -1 both become the 2-byte pattern of qint16(-1). Sizes other than
    // 1, 2 and 4 copy all 8 bytes.
    case 1: { const qint8 v = qint8(AValue); std::memcpy(raw, &v, 1); break; }
    case 2: { const qint16 v = qint16(AValue); std::memcpy(raw, &v, 2); break; }
    case 4: { const qint32 v = qint32(AValue); std::memcpy(raw, &v, 4); break; }
    default: std::memcpy(raw, &AValue, 8); break;
    }
    return QVariant(AType, raw);
}

bool ParseBooleanText(const QString &AText, bool &AValue)
{
    // Text is trimmed and compared without regard to case, so " TRUE " parses; other text must be
    // a whole integer, where any non-zero value such as "2" means true, and "yes" fails.
    const QString text = AText.trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        AValue = true;
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        AValue = false;
        return true;
    }
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (ok)
        AValue = number != 0;
    return ok;
}

bool IsTextVariant(const QVariant &AValue)
{
    const int id = AValue.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

} // namespace

TPublishedPropItem::TPublishedPropItem(QObject *AObject, const QString &APropName)
    : FObject(AObject), FPropInfo(FindPropInfo(AObject, APropName)), FTypeKind(tkUnknown)
{
    // The kind is computed only after the lookup succeeds; with a null object FindPropInfo returns
    // an invalid property, so that also raises here.
    if (!FPropInfo.isValid())
        throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(APropName));
    FTypeKind = PropertyTypeKind(FPropInfo);
}

TPublishedPropItem::TPublishedPropItem(QObject *AObject, const QMetaProperty &APropInfo)
    : FObject(AObject), FPropInfo(APropInfo), FTypeKind(PropertyTypeKind(APropInfo))
{
    // Here the kind is computed from the given property before the check, and a null object raises
    // as well.
    if (!AObject || !FPropInfo.isValid())
        throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(QString::fromLatin1(APropInfo.name())));
}

TPublishedPropItem::~TPublishedPropItem() = default;

QMetaProperty TPublishedPropItem::FindPropInfo(const QObject *AObject, const QString &APropName)
{
    if (!AObject)
        return {};
    const QMetaObject *meta = AObject->metaObject();
    // Starting at QObject's own property count skips inherited QObject properties such as
    // objectName; the first name matching regardless of case wins, searching base-class properties
    // before derived ones.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty prop = meta->property(i);
        if (QString::fromLatin1(prop.name()).compare(APropName, Qt::CaseInsensitive) == 0)
            return prop;
    }
    return {};
}

std::unique_ptr<TPublishedPropItem> TPublishedPropItem::Clone() const
{
    return std::make_unique<TPublishedPropItem>(FObject, FPropInfo);
}

QString TPublishedPropItem::Name() const
{
    return QString::fromLatin1(FPropInfo.name());
}

bool TPublishedPropItem::IsStored() const
{
    return FPropInfo.isStored();
}

void TPublishedPropItem::CheckKind(TTypeKinds AKinds) const
{
    if (!AKinds.Contains(FTypeKind))
        throw EPropertyError(QStringLiteral("Invalid property type: %1").arg(QString::fromLatin1(FPropInfo.typeName())));
}

QVariant TPublishedPropItem::Read() const
{
    return FPropInfo.read(FObject);
}

void TPublishedPropItem::Write(const QVariant &AValue)
{
    // A read-only property and a value that QMetaProperty::write rejects each raise
    // EPropertyError, with different messages.
    if (!FPropInfo.isWritable())
        throw EPropertyError(QStringLiteral("Property is read-only"));
    if (!FPropInfo.write(FObject, AValue))
        throw EPropertyError(QStringLiteral("Invalid property value"));
}

qint64 TPublishedPropItem::ReadOrdinal() const
{
    const QVariant value = Read();
    // These types are converted by hand: a QChar gives its UTF-16 code, a char is read as unsigned
    // so char -1 gives 255, and the unsigned 64-bit types keep their bit pattern in the qint64
    // result.
    switch (FPropInfo.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QChar:
        return value.value<QChar>().unicode();
    case QMetaType::Char:
        return static_cast<unsigned char>(value.value<char>());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return static_cast<qint64>(value.toULongLong());
    default:
        break;
    }
    // Every other type must convert to a 64-bit integer through QVariant, or the read raises
    // EPropertyError.
    bool ok = false;
    const qint64 result = value.toLongLong(&ok);
    if (!ok)
        throw EPropertyError(QStringLiteral("Invalid property type: %1").arg(QString::fromLatin1(FPropInfo.typeName())));
    return result;
}

void TPublishedPropItem::WriteOrdinal(qint64 AValue)
{
    qint64 lowest = 0;
    qint64 highest = 0;
    // Types without a known range, such as strings or floats, raise the invalid-type error before
    // the value is checked.
    if (!OrdinalRange(FPropInfo, lowest, highest))
        throw EPropertyError(QStringLiteral("Invalid property type: %1").arg(QString::fromLatin1(FPropInfo.typeName())));
    // Example: 40000 for a short property lies above 32767 and raises EConvertError naming the
    // property.
    if (AValue < lowest || AValue > highest)
        throw EConvertError(QStringLiteral("%1 is out of the range of property %2").arg(AValue).arg(Name()));
    const QMetaType type = FPropInfo.metaType();
    switch (type.id()) {
    case QMetaType::Bool:
        Write(QVariant(AValue != 0));
        return;
    case QMetaType::QChar:
        Write(QVariant::fromValue(QChar(char16_t(AValue))));
        return;
    case QMetaType::Char:
        Write(QVariant::fromValue(static_cast<char>(static_cast<unsigned char>(AValue))));
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        Write(QVariant::fromValue(static_cast<qulonglong>(AValue)));
        return;
    default:
        break;
    }
    // Enumerations and sets are written as a variant of their own metatype built by EnumVariant;
    // every other ordinal is handed over as qlonglong for QMetaProperty::write to convert.
    if (FPropInfo.isEnumType())
        Write(EnumVariant(type, AValue));
    else
        Write(QVariant::fromValue(static_cast<qlonglong>(AValue)));
}

qint32 TPublishedPropItem::AsInteger() const
{
    CheckKind(tkOrdinals);
    // The 64-bit value is cut to its low 32 bits.
    return static_cast<qint32>(ReadOrdinal());
}

void TPublishedPropItem::SetAsInteger(qint32 AValue)
{
    // Example for the branch below: -1 for a UInt property becomes 4294967295, inside the UInt
    // range, while -1 itself would fail the range check.
    CheckKind(tkOrdinals);
    // A 32-bit pattern fits an unsigned 32-bit property as its unsigned value.
    if (FPropInfo.metaType().id() == QMetaType::UInt || FPropInfo.isFlagType())
        WriteOrdinal(static_cast<quint32>(AValue));
    else
        WriteOrdinal(AValue);
}

qint64 TPublishedPropItem::AsInt64() const
{
    CheckKind(tkOrdinals | TTypeKinds{tkInt64});
    return ReadOrdinal();
}

void TPublishedPropItem::SetAsInt64(qint64 AValue)
{
    CheckKind(tkOrdinals | TTypeKinds{tkInt64});
    // Unsigned 64-bit properties bypass WriteOrdinal's range check and take AValue's bit pattern,
    // so -1 is written as the largest unsigned value.
    if (FPropInfo.metaType().id() == QMetaType::ULong || FPropInfo.metaType().id() == QMetaType::ULongLong)
        Write(QVariant::fromValue(static_cast<qulonglong>(AValue)));
    else
        WriteOrdinal(AValue);
}

double TPublishedPropItem::AsFloat() const
{
    CheckKind({tkFloat});
    return Read().toDouble();
}

void TPublishedPropItem::SetAsFloat(double AValue)
{
    CheckKind({tkFloat});
    // A float property gets the value narrowed to float; other float properties take the double as
    // it is.
    if (FPropInfo.metaType().id() == QMetaType::Float)
        Write(QVariant::fromValue(static_cast<float>(AValue)));
    else
        Write(QVariant(AValue));
}

QString TPublishedPropItem::AsStr() const
{
    CheckKind(tkStrings);
    return Read().toString();
}

void TPublishedPropItem::SetAsStr(const QString &AValue)
{
    CheckKind(tkStrings);
    Write(QVariant(AValue));
}

QObject *TPublishedPropItem::AsObject() const
{
    CheckKind({tkClass});
    return Read().value<QObject *>();
}

void TPublishedPropItem::SetAsObject(QObject *AValue)
{
    CheckKind({tkClass});
    const QMetaObject *propertyClass = FPropInfo.metaType().metaObject();
    // The value must inherit the property's class when that class is known; nullptr always passes
    // this check.
    if (AValue && propertyClass && !AValue->metaObject()->inherits(propertyClass))
        throw EPropertyError(QStringLiteral("Invalid property value"));
    Write(QVariant::fromValue(AValue));
}

TMethod TPublishedPropItem::AsMethod() const
{
    CheckKind({tkMethod});
    return Read().value<TMethod>();
}

void TPublishedPropItem::SetAsMethod(const TMethod &AValue)
{
    CheckKind({tkMethod});
    Write(QVariant::fromValue(AValue));
}

qint64 TPublishedPropItem::AsOrd() const
{
    CheckKind(tkOrdinals | TTypeKinds{tkClass});
    // For an object property the pointer itself is returned as an integer, and SetAsOrd turns such
    // an integer back into a pointer.
    if (FTypeKind == tkClass)
        return static_cast<qint64>(reinterpret_cast<quintptr>(AsObject()));
    return ReadOrdinal();
}

void TPublishedPropItem::SetAsOrd(qint64 AValue)
{
    CheckKind(tkOrdinals | TTypeKinds{tkClass});
    if (FTypeKind == tkClass)
        SetAsObject(reinterpret_cast<QObject *>(static_cast<quintptr>(AValue)));
    else
        WriteOrdinal(AValue);
}

QVariant TPublishedPropItem::AsVariant() const
{
    switch (FTypeKind) {
    case tkEnumeration:
        // Bool counts as an enumeration here and comes back as a bool variant; other enumerations
        // and sets come back as int, cutting wider values to 32 bits.
        if (FPropInfo.metaType().id() == QMetaType::Bool)
            return QVariant(ReadOrdinal() != 0);
        return QVariant(static_cast<int>(ReadOrdinal()));
    case tkSet:
        return QVariant(static_cast<int>(ReadOrdinal()));
    case tkInteger:
        return Read();
    case tkChar:
    case tkWChar:
        // A character comes back as a one-character string holding its code.
        return QVariant(QString(QChar(char16_t(ReadOrdinal()))));
    case tkInt64:
        if (FPropInfo.metaType().id() == QMetaType::ULong || FPropInfo.metaType().id() == QMetaType::ULongLong)
            return QVariant(Read().toULongLong());
        return QVariant(Read().toLongLong());
    case tkFloat:
        return QVariant(Read().toDouble());
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return QVariant(Read().toString());
    case tkClass:
        return QVariant::fromValue(AsObject());
    case tkVariant:
        return Read();
    default:
        return {};
    }
}

void TPublishedPropItem::SetAsVariant(const QVariant &AValue)
{
    const auto fail = [this]() {
        return EConvertError(QStringLiteral("Invalid value for property %1").arg(Name()));
    };
    switch (FTypeKind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
    case tkInt64: {
        qint64 number = 0;
        bool ok = false;
        // Each branch sets ok only when it understood the value; if none does, the value is
        // rejected with EConvertError.
        if (AValue.metaType().id() == QMetaType::Bool) {
            number = AValue.toBool() ? 1 : 0;
            ok = true;
        } else if (IsTextVariant(AValue)) {
            const QString text = AValue.toString();
            bool flag = false;
            // A one-character text for a character property is taken as that character, so "3"
            // gives code 51, not 3; longer text falls through to the number parse below.
            if ((FTypeKind == tkChar || FTypeKind == tkWChar) && text.size() == 1) {
                number = text.at(0).unicode();
                ok = true;
            } else if (FPropInfo.isEnumType()) {
                const QMetaEnum enumerator = FPropInfo.enumerator();
                const QByteArray key = text.toUtf8();
                // A set (flag enumeration) accepts key combinations such as "A|B" through
                // keysToValue; a plain enumeration accepts a single key name.
                const int value = enumerator.isFlag() ? enumerator.keysToValue(key.constData(), &ok)
                                                      : enumerator.keyToValue(key.constData(), &ok);
                number = value;
            } else if (FPropInfo.metaType().id() == QMetaType::Bool && ParseBooleanText(text, flag)) {
                number = flag ? 1 : 0;
                ok = true;
            }
            // Text that is no character, key or boolean word is still tried as a whole number, so
            // an enumeration also accepts its numeric value written out.
            if (!ok)
                number = text.trimmed().toLongLong(&ok);
        } else if (AValue.isValid()) {
            // An invalid variant leaves ok false and so is rejected.
            number = AValue.toLongLong(&ok);
        }
        if (!ok)
            throw fail();
        // tkInt64 goes through SetAsInt64 so that unsigned 64-bit properties keep the bit pattern;
        // the other kinds are range-checked by WriteOrdinal.
        if (FTypeKind == tkInt64)
            SetAsInt64(number);
        else
            WriteOrdinal(number);
        return;
    }
    case tkFloat: {
        double number = 0;
        bool ok = false;
        if (IsTextVariant(AValue)) {
            const QString text = AValue.toString();
            // The stored text format is tried first, and the general float parser only when that
            // fails.
            ok = StoredTextToFloat(text, number) || TStrUtils::TryStrToFloat(text, number);
        } else if (AValue.isValid()) {
            number = AValue.toDouble(&ok);
        }
        if (!ok)
            throw fail();
        SetAsFloat(number);
        return;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        // A null or invalid variant clears the string property to an empty string.
        if (AValue.isNull() || !AValue.isValid()) {
            SetAsStr(QString());
            return;
        }
        if (!AValue.canConvert<QString>())
            throw fail();
        SetAsStr(AValue.toString());
        return;
    case tkClass:
        if (!AValue.isValid() || AValue.isNull()) {
            SetAsObject(nullptr);
            return;
        }
        // Only variants holding a QObject-derived pointer are accepted; SetAsObject then checks
        // the pointer's class.
        if (!AValue.metaType().flags().testFlag(QMetaType::PointerToQObject))
            throw fail();
        SetAsObject(AValue.value<QObject *>());
        return;
    case tkMethod:
        // A method property takes only a variant holding exactly a TMethod.
        if (AValue.metaType() != QMetaType::fromType<TMethod>())
            throw fail();
        SetAsMethod(AValue.value<TMethod>());
        return;
    case tkVariant:
        Write(AValue);
        return;
    default:
        // Any other kind raises through CheckKind with no allowed kind.
        CheckKind({});
    }
}

QObject *TPublishedPropItem::GetAsObject(const QMetaObject &AMinClass) const
{
    // AsObject raises for a property that holds no object; an object not derived from AMinClass
    // yields nullptr rather than an error.
    QObject *object = AsObject();
    if (object && object->metaObject()->inherits(&AMinClass))
        return object;
    return nullptr;
}
