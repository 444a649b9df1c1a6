#include "foundation/system/SoundPlayer.h"

#include "platform/core/Sole.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QSoundEffect>

namespace {
TSoundPlayer *g_current = nullptr;

// How long a synchronous sound may take to load and start.
constexpr int MaxSyncStartMSec = 5000;

// A file exists and a device can play it.
bool CanPlayFile(const QString &AFile)
{
    return QCoreApplication::instance() != nullptr && QFileInfo(AFile).isFile() &&
           !QMediaDevices::audioOutputs().isEmpty();
}
} // namespace

struct TSoundPlayer::TPrivate
{
    // The asynchronous sound effects still playing; each frees itself when done.
    QList<QPointer<QSoundEffect>> Effects;
    // The shared media player and its output, children of the application
    // object so that they never outlive it.
    QPointer<QMediaPlayer> Media;
};

TSoundPlayer::TSoundPlayer() : d(std::make_unique<TPrivate>())
{
}

TSoundPlayer::~TSoundPlayer()
{
    for (const QPointer<QSoundEffect> &effect : std::as_const(d->Effects))
        delete effect.data();
    delete d->Media.data();
}

TSoundPlayer &TSoundPlayer::Current()
{
    return g_current ? *g_current : *TSole<TSoundPlayer>::Get();
}

TSoundPlayer *TSoundPlayer::SetCurrent(TSoundPlayer *APlayer)
{
    TSoundPlayer *previous = g_current;
    g_current = APlayer;
    return previous;
}

TSoundPlayer::TRoute TSoundPlayer::RouteFor(const QString &AFile, bool AAsync)
{
    if (AFile.isEmpty())
        return TRoute::None;
    if (AFile.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
        return TRoute::SoundEffect;
    return AAsync ? TRoute::MediaPlayer : TRoute::None;
}

void TSoundPlayer::Play(const QString &AFile, bool AAsync)
{
    try {
        switch (RouteFor(AFile, AAsync)) {
        case TRoute::SoundEffect:
            PlayEffect(AFile, !AAsync);
            break;
        case TRoute::MediaPlayer:
            PlayMedia(AFile);
            break;
        case TRoute::None:
            break;
        }
    } catch (...) {
    }
}

void TSoundPlayer::Stop()
{
    try {
        StopAll();
    } catch (...) {
    }
}

void TSoundPlayer::PlayEffect(const QString &AFile, bool AWait)
{
    if (!CanPlayFile(AFile))
        return;
    d->Effects.removeAll(QPointer<QSoundEffect>());

    if (!AWait) {
        auto *effect = new QSoundEffect(QCoreApplication::instance());
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
            if (!effect->isPlaying())
                effect->deleteLater();
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() == QSoundEffect::Error)
                effect->deleteLater();
        });
        d->Effects.append(effect);
        effect->setSource(QUrl::fromLocalFile(AFile));
        effect->play();
        return;
    }

    // Wait in a local event loop, bounded: a sound that does not load or start
    // in time, or plays longer than the limit, is given up.
    QSoundEffect effect;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    bool started = false;
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error)
            loop.quit();
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (effect.isPlaying()) {
            started = true;
            limit.start(MaxSyncPlayMSec);
        } else if (started) {
            loop.quit();
        }
    });
    QPointer<QSoundEffect> tracked(&effect);
    d->Effects.append(tracked);
    effect.setSource(QUrl::fromLocalFile(AFile));
    effect.play();
    if (effect.status() != QSoundEffect::Error && (effect.isPlaying() || !started)) {
        limit.start(effect.isPlaying() ? MaxSyncPlayMSec : MaxSyncStartMSec);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    effect.stop();
    d->Effects.removeAll(tracked);
}

void TSoundPlayer::PlayMedia(const QString &AFile)
{
    // Without an output device there is nothing to hear; the media back end is
    // then not even started (some back ends fail hard without one).
    if (!CanPlayFile(AFile))
        return;
    if (!d->Media) {
        // The GStreamer back end crashes when its base plugins are missing;
        // the FFmpeg one comes with Qt Multimedia itself. A user's own choice
        // in the environment stays.
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        d->Media = new QMediaPlayer(QCoreApplication::instance());
        d->Media->setAudioOutput(new QAudioOutput(d->Media));
    }
    d->Media->stop();
    d->Media->setSource(QUrl::fromLocalFile(AFile));
    d->Media->play();
}

void TSoundPlayer::StopAll()
{
    for (const QPointer<QSoundEffect> &effect : std::as_const(d->Effects)) {
        if (effect)
            effect->stop();
    }
    if (d->Media)
        d->Media->stop();
}
