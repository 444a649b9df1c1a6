#pragma once

// Comparisons of floating-point numbers with a tolerance. A and B count as
// equal when they differ by at most Epsilon; an Epsilon of 0 means the default
// relative tolerance max(min(|A|, |B|) * R, R), with R = 1E-4 for float,
// 1E-12 for double and 1E-16 for long double.
class TMathUtils
{
public:
    TMathUtils() = delete;

    static constexpr float SingleResolution = 1E-4f;
    static constexpr double DoubleResolution = 1E-12;
    static constexpr long double ExtendedResolution = 1E-16L;

    static bool Equals(float A, float B, float Epsilon = 0);
    static bool Equals(double A, double B, double Epsilon = 0);
    static bool Equals(long double A, long double B, long double Epsilon = 0);

    // A > B and not equal.
    static bool GreaterThan(float A, float B, float Epsilon = 0);
    static bool GreaterThan(double A, double B, double Epsilon = 0);
    static bool GreaterThan(long double A, long double B, long double Epsilon = 0);

    // A > B or equal.
    static bool GreaterThanOrEquals(float A, float B, float Epsilon = 0);
    static bool GreaterThanOrEquals(double A, double B, double Epsilon = 0);
    static bool GreaterThanOrEquals(long double A, long double B, long double Epsilon = 0);

    // A < B and not equal.
    static bool LessThan(float A, float B, float Epsilon = 0);
    static bool LessThan(double A, double B, double Epsilon = 0);
    static bool LessThan(long double A, long double B, long double Epsilon = 0);

    // A < B or equal.
    static bool LessThanOrEquals(float A, float B, float Epsilon = 0);
    static bool LessThanOrEquals(double A, double B, double Epsilon = 0);
    static bool LessThanOrEquals(long double A, long double B, long double Epsilon = 0);
};
