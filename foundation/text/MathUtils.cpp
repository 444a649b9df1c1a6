/*
 * Compares numbers of three floating-point widths within a tolerance, all through one template:
 * Equals applies it, and each ordering test pairs a strict < or > with Equals so that values
 * within tolerance count as equal, never as less or greater.
 */
#include "foundation/text/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {
template <typename T>
bool SameWithin(T A, T B, T AEpsilon, T AResolution)
{
    if (A == B)  // also equal infinities
        return true;
    if (AEpsilon == 0)
        AEpsilon = std::max(std::min(std::fabs(A), std::fabs(B)) * AResolution, AResolution);
    // A NaN is never equal to anything, and a negative Epsilon leaves only exact equality.
    return std::fabs(A - B) <= AEpsilon;
}
} // namespace

bool TMathUtils::Equals(float A, float B, float Epsilon)
{
    return SameWithin(A, B, Epsilon, SingleResolution);
}

bool TMathUtils::Equals(double A, double B, double Epsilon)
{
    return SameWithin(A, B, Epsilon, DoubleResolution);
}

bool TMathUtils::Equals(long double A, long double B, long double Epsilon)
{
    return SameWithin(A, B, Epsilon, ExtendedResolution);
}

bool TMathUtils::GreaterThan(float A, float B, float Epsilon)
{
    // Float 1.00005f against 1.0f with the default tolerance counts as equal, so this gives false
    // while GreaterThanOrEquals gives true.
    return A > B && !Equals(A, B, Epsilon);
}

bool TMathUtils::GreaterThan(double A, double B, double Epsilon)
{
    return A > B && !Equals(A, B, Epsilon);
}

bool TMathUtils::GreaterThan(long double A, long double B, long double Epsilon)
{
    return A > B && !Equals(A, B, Epsilon);
}

bool TMathUtils::GreaterThanOrEquals(float A, float B, float Epsilon)
{
    return A > B || Equals(A, B, Epsilon);
}

bool TMathUtils::GreaterThanOrEquals(double A, double B, double Epsilon)
{
    return A > B || Equals(A, B, Epsilon);
}

bool TMathUtils::GreaterThanOrEquals(long double A, long double B, long double Epsilon)
{
    return A > B || Equals(A, B, Epsilon);
}

bool TMathUtils::LessThan(float A, float B, float Epsilon)
{
    return A < B && !Equals(A, B, Epsilon);
}

bool TMathUtils::LessThan(double A, double B, double Epsilon)
{
    return A < B && !Equals(A, B, Epsilon);
}

bool TMathUtils::LessThan(long double A, long double B, long double Epsilon)
{
    return A < B && !Equals(A, B, Epsilon);
}

bool TMathUtils::LessThanOrEquals(float A, float B, float Epsilon)
{
    return A < B || Equals(A, B, Epsilon);
}

bool TMathUtils::LessThanOrEquals(double A, double B, double Epsilon)
{
    return A < B || Equals(A, B, Epsilon);
}

bool TMathUtils::LessThanOrEquals(long double A, long double B, long double Epsilon)
{
    return A < B || Equals(A, B, Epsilon);
}
