#pragma once

// The user's font size level for the user interface (stored as 0..4).
enum TFontSizeLevel : int { fslSmall, fslStandard, fslLarge, fslLarger, fslLargest };

// Where the level is kept: the options store registers itself at start-up.
class IFontOptions
{
public:
    virtual ~IFontOptions() = default;
    virtual TFontSizeLevel GetFontSizeLevel() = 0;
    virtual void SetFontSizeLevel(TFontSizeLevel AValue) = 0;
};

// Turns the font size level into point sizes, and keeps the level with the
// registered provider without knowing it. The level is read from the
// provider when it registers and cached; a change made through this class is
// handed on, a change made to the provider directly is seen after the next
// registration. Main thread.
class TkwFontOptions
{
public:
    TkwFontOptions() = delete;

    // Not owned; nullptr withdraws the provider.
    static void RegisterFontOptions(IFontOptions *AFontOptions);
    // The cached level; fslStandard without a provider.
    static TFontSizeLevel GetFontSizeLevel();
    // Hands a changed level to the provider and caches it; nothing without a
    // provider or when the level is the cached one.
    static void SetFontSizeLevel(TFontSizeLevel AValue);

    // The standard size made smaller by 2 points (fslSmall) or larger by 2, 4
    // or 6 points (fslLarge, fslLarger, fslLargest).
    static float GetFontSize(TFontSizeLevel ALevel, float AStandardSize);
    // For the current level.
    static float GetFontSize(float AStandardSize);
    // The point size of the application's default font (9 without a window
    // system).
    static float GetDefaultFontSize();
    // The default size for the current level.
    static float GetFontSize();
};
