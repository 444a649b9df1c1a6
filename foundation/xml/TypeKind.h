#pragma once

#include <QtCore/QtGlobal>

#include <initializer_list>

class QMetaProperty;

// The kinds of published properties, numbered from tkUnknown = 0 up; a set of
// kinds keeps bit N for the kind numbered N. Booleans are enumerations.
enum TTypeKind : quint8 {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant,
    tkArray,
    tkRecord,
    tkInterface,
    tkInt64,
    tkDynArray,
    tkUString,
    tkClassRef,
    tkPointer,
    tkProcedure,
};

// A set of property kinds.
class TTypeKinds
{
public:
    constexpr TTypeKinds() = default;
    constexpr TTypeKinds(std::initializer_list<TTypeKind> AKinds)
    {
        for (TTypeKind kind : AKinds)
            FBits |= Bit(kind);
    }

    constexpr bool Contains(TTypeKind AKind) const { return (FBits & Bit(AKind)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr TTypeKinds operator|(TTypeKinds AOther) const { return FromBits(FBits | AOther.FBits); }
    constexpr TTypeKinds operator&(TTypeKinds AOther) const { return FromBits(FBits & AOther.FBits); }
    constexpr bool operator==(const TTypeKinds &) const = default;

    static constexpr TTypeKinds All() { return FromBits(Bit(tkProcedure) * 2 - 1); }

private:
    static constexpr quint32 Bit(TTypeKind AKind) { return quint32(1) << AKind; }
    static constexpr TTypeKinds FromBits(quint32 ABits)
    {
        TTypeKinds kinds;
        kinds.FBits = ABits;
        return kinds;
    }

    quint32 FBits = 0;
};

inline constexpr TTypeKinds tkAny = TTypeKinds::All();
inline constexpr TTypeKinds tkStrings{tkString, tkLString, tkWString, tkUString};
inline constexpr TTypeKinds tkOrdinals{tkInteger, tkChar, tkEnumeration, tkSet, tkWChar};

// The kind of a Qt property:
//   Q_FLAG sets -> set; Q_ENUM types and bool -> enumeration;
//   int, uint, short, ushort, signed/unsigned char -> integer; char -> char; QChar -> wide char;
//   long, long long and their unsigned forms -> int64; double, float (and TDateTime) -> float;
//   QString -> unicode string; pointers to QObject classes -> class; TMethod -> method;
//   QVariant -> variant; Q_GADGET values -> record; QByteArray and other lists -> dynamic array;
//   other pointers -> pointer; anything else -> unknown.
TTypeKind PropertyTypeKind(const QMetaProperty &AProperty);
