#pragma once

#include <QtCore/QString>

// The key text of data files encrypted at rest with the built-in key: the
// same for every user and computer (an encrypted file moves between them), so
// it is a setting of the program, fixed when the program is built (the CMake
// cache entry QAB_DATA_FILE_KEY_TEXT). Files encrypted under another key text
// cannot be read.
QString VxDBFileKeyText();
