#pragma once

// What the data-file layer reads of the logged-in user's settings of the
// open data file, which the records layer keeps (TFileOptions) and registers
// while the program starts. Without a registration both settings are off,
// as in a new file.
class IUserFileSettings
{
public:
    virtual ~IUserFileSettings() = default;
    // Super users do not see other users' private records either.
    virtual bool HideOtherUsersPrivateData() = 0;
    // The task lists show only the user's own tasks.
    virtual bool HideOtherUsersTasks() = 0;
};

class TUserFileSettings
{
public:
    TUserFileSettings() = delete;
    // The registered settings, or nullptr.
    static IUserFileSettings *Get();
    // Not owned; nullptr withdraws them.
    static void Register(IUserFileSettings *ASettings);
};
