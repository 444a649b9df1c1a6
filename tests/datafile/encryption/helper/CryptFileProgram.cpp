// A second program for the tests of interrupted encryption:
// "qab_crypt_file <file> <password>" encrypts the data file at rest and
// decrypts it again, over and over (with and without its content), after
// writing "ready" on its standard output, until it is killed.
#include "datafile/encryption/VxDBFileEncryptionFacade.h"

#include <QtCore/QString>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <file> <password>\n", argv[0]);
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString password = QString::fromLocal8Bit(argv[2]);
    std::printf("ready\n");
    std::fflush(stdout);
    try {
        for (bool content = false;; content = !content) {
            TVxDBFileEncryptionFacade::Decrypt(file, password);
            TVxDBFileEncryptionFacade::Encrypt(file, password, content);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
