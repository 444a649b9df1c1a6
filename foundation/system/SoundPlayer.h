#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QString>

#include <memory>

// Plays the program's sound files: wave files through a sound effect (one
// for each sound, freed when it has played), every other kind through one
// media player shared by the whole process, created on first use. Main
// thread only.
//
// Play and Stop pick the way and swallow every error; the ways themselves are
// virtual so that a test can put a recording player in place (SetCurrent).
class TSoundPlayer : public TObject
{
public:
    enum class TRoute { None, SoundEffect, MediaPlayer };

    // The longest a synchronous wave sound is waited for.
    static constexpr int MaxSyncPlayMSec = 60000;

    TSoundPlayer();
    ~TSoundPlayer() override;
    TSoundPlayer(const TSoundPlayer &) = delete;
    TSoundPlayer &operator=(const TSoundPlayer &) = delete;

    // The player in use: the one set by SetCurrent, else the process-wide one
    // (created on first use, freed at program end).
    static TSoundPlayer &Current();
    // Puts APlayer (not owned) in place of the process-wide one; nullptr
    // restores it. Answers the one that was set before.
    static TSoundPlayer *SetCurrent(TSoundPlayer *APlayer);

    // ".wav" in any case goes to the sound effect; another file to the media
    // player when AAsync, else nowhere; an empty name nowhere.
    static TRoute RouteFor(const QString &AFile, bool AAsync);

    void Play(const QString &AFile, bool AAsync);
    void Stop();

protected:
    // Plays a wave file; with AWait, returns when it has played (or could not
    // play, or after MaxSyncPlayMSec).
    virtual void PlayEffect(const QString &AFile, bool AWait);
    // Gives the file to the shared media player and starts it.
    virtual void PlayMedia(const QString &AFile);
    // Stops the sound effects and, when it exists, the media player.
    virtual void StopAll();

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> d;
};
