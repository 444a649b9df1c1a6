#pragma once

#include <csignal>
#include <sys/resource.h>

// Limits the size of the files this process writes while it lives: a write
// at or beyond the limit fails with EFBIG ("File too large"), as on a full
// disk, whoever runs the test (the superuser too). SIGXFSZ is ignored
// meanwhile, so the write fails instead of ending the process.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t ALimit)
    {
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = ALimit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit FOld {};
    void (*FOldHandler)(int) = nullptr;
};
