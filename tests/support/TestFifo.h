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
// test fails on its result instead of hanging. ReadersSeen tells whether
// anything opened the FIFO for reading at all.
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
                  // A writer's open without waiting succeeds only while a
                  // reader has the FIFO open.
                  fd = ::open(FPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      ++FReadersSeen;
                      ::close(fd);
                  }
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
    // How many times the helper found the FIFO open for reading.
    int ReadersSeen() const { return FReadersSeen; }

private:
    QByteArray FPath;
    bool FMade;
    std::atomic<bool> FStop{false};
    std::atomic<int> FReadersSeen{0};
    std::thread FRescuer;
};
