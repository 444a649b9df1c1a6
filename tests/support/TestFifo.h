#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO in a test's folder, for showing that file readers refuse what is not
// a regular file. Should the code under test wait in its open for the other
// end, a helper thread comes as that other end and leaves at once, so the
// test fails on its result instead of hanging.
class TTestFifo
{
public:
    explicit TTestFifo(const QString &AFileName)
        : FPath(QFile::encodeName(AFileName)),
          FMade(::mkfifo(FPath.constData(), 0600) == 0),
          FRescuer([this] {
              while (!FStop) {
                  // A reader that comes and goes frees a writer waiting in its
                  // open; a writer that does the same frees a waiting reader.
                  int fd = ::open(FPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0)
                      ::close(fd);
                  fd = ::open(FPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0)
                      ::close(fd);
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~TTestFifo()
    {
        FStop = true;
        FRescuer.join();
    }
    TTestFifo(const TTestFifo &) = delete;
    TTestFifo &operator=(const TTestFifo &) = delete;

    bool Made() const { return FMade; }

private:
    QByteArray FPath;
    bool FMade;
    std::atomic<bool> FStop{false};
    std::thread FRescuer;
};
