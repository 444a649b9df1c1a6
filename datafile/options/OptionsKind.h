/*
 * Names the kinds of settings whose change is announced, and packs any set of them into one 32-bit
 * word, with bit n for the kind of value n; the twelve kinds use bits 0 to 11.
 */
#pragma once

#include <QtCore/QtGlobal>

#include <initializer_list>

// The groups of settings whose change the program announces.
enum TOptionsKind : int {
    okGeneral,
    okContact,
    okCalendar,
    okToday,
    okEventLabel,
    okTaskLabel,
    okStickyNote,
    okFont,
    okCalendarViewKind,
    okHidePassword,
    okInfoViewMode,
    okTasksInCalendarView
};

// A set of TOptionsKind, one bit per kind.
class TOptionsKinds
{
public:
    constexpr TOptionsKinds() = default;
    constexpr TOptionsKinds(std::initializer_list<TOptionsKind> AKinds)
    {
        for (TOptionsKind kind : AKinds)
            FBits |= Bit(kind);
    }

    constexpr bool Contains(TOptionsKind AKind) const { return (FBits & Bit(AKind)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr void Include(TOptionsKind AKind) { FBits |= Bit(AKind); }
    constexpr void Exclude(TOptionsKind AKind) { FBits &= ~Bit(AKind); }
    constexpr bool operator==(const TOptionsKinds &AOther) const = default;

private:
    // okFont is 7, so its bit is 1 << 7 = 128; {okGeneral, okFont} holds 1 | 128 = 129.
    static constexpr quint32 Bit(TOptionsKind AKind) { return quint32(1) << AKind; }

    quint32 FBits = 0;
};
