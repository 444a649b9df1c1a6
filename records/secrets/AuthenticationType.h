#pragma once

// How an e-mail account logs in to its outgoing server (the stored ordinal).
enum class TAuthenticationType : int { atNone = 0, atLogin = 1 };

// True for the stored values of TAuthenticationType (0 and 1).
constexpr bool IsValidAuthenticationType(unsigned char AValue)
{
    return AValue <= static_cast<unsigned char>(TAuthenticationType::atLogin);
}
