/*
 * Creates a missing file exclusively with mode 0600 in one step; when that open fails, as for an
 * existing file, it sets owner read-write permissions instead.
 */
#include "foundation/crypto/PrivateFile.h"

#include <QtCore/QFile>

#include <fcntl.h>
#include <unistd.h>

bool TPrivateFile::MakePrivate(const QString &AFileName)
{
    const QByteArray name = QFile::encodeName(AFileName);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return QFile::setPermissions(AFileName, QFile::ReadOwner | QFile::WriteOwner);
}
