/*
 * Keeps one unowned settings pointer in a file-level variable; Get returns nullptr until Register
 * is called, and again after Register(nullptr).
 */
#include "datafile/options/UserFileSettings.h"

namespace {
IUserFileSettings *g_settings = nullptr;
} // namespace

IUserFileSettings *TUserFileSettings::Get()
{
    return g_settings;
}

void TUserFileSettings::Register(IUserFileSettings *ASettings)
{
    g_settings = ASettings;
}
