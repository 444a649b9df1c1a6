// Built into the program itself (not into the library the tests link): this
// definition of exit() stands before the C library's for every caller in the
// process. Qt calls exit() from inside the message loop when the connection
// to the display breaks; on the main thread the program's own end then runs
// first (unsaved editors, the window's settings, the open file's close with
// its encryption at rest and automatic backup), while every object is still
// alive, and then the C library's exit() does the rest.
#include "shell/app/AbnormalExitGuard.h"

#include <cstdlib>

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" void exit(int AStatus) noexcept
{
    if (::getpid() == static_cast<pid_t>(::syscall(SYS_gettid)))
        TAbnormalExitGuard::Run();
    using TExit = void (*)(int);
    static const auto libraryExit = reinterpret_cast<TExit>(::dlsym(RTLD_NEXT, "exit"));
    if (libraryExit)
        libraryExit(AStatus);
    ::_exit(AStatus);
}
