#pragma once

#include <QtCore/QtGlobal>

#include <initializer_list>

// A set of weekday numbers 1 (Monday) to 7 (Sunday), kept as one byte in
// which bit n stands for weekday n; bit 0 is always clear. The byte is the
// form stored in records and options (Monday to Friday = 62).
class TDaysOfWeek
{
public:
    constexpr TDaysOfWeek() = default;
    constexpr TDaysOfWeek(std::initializer_list<int> AWeekdays)
    {
        for (const int day : AWeekdays)
            Include(day);
    }

    // Bits other than 1 to 7 are dropped.
    static constexpr TDaysOfWeek FromByte(int AByte)
    {
        TDaysOfWeek result;
        result.FBits = static_cast<quint8>(AByte & 0xFE);
        return result;
    }
    constexpr quint8 ToByte() const { return FBits; }

    static constexpr TDaysOfWeek All() { return FromByte(0xFE); }
    static constexpr TDaysOfWeek MondayToFriday() { return {1, 2, 3, 4, 5}; }

    // False for a number outside 1 to 7.
    constexpr bool Contains(int AWeekday) const
    {
        return AWeekday >= 1 && AWeekday <= 7 && (FBits & (1u << AWeekday)) != 0;
    }
    // Numbers outside 1 to 7 are ignored.
    constexpr void Include(int AWeekday)
    {
        if (AWeekday >= 1 && AWeekday <= 7)
            FBits = static_cast<quint8>(FBits | (1u << AWeekday));
    }
    constexpr void Exclude(int AWeekday)
    {
        if (AWeekday >= 1 && AWeekday <= 7)
            FBits = static_cast<quint8>(FBits & ~(1u << AWeekday));
    }
    constexpr bool IsEmpty() const { return FBits == 0; }

    friend constexpr bool operator==(TDaysOfWeek A, TDaysOfWeek B) { return A.FBits == B.FBits; }

private:
    quint8 FBits = 0;
};
