#pragma once

#include "records/names/SurnameManager.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

// Makes the surname manager the options name by GUID.
class TSurnameManagerFactory
{
public:
    TSurnameManagerFactory() = delete;

    // A new manager whose GUID equals AGUID; nullptr when no manager has it.
    static std::unique_ptr<TSurnameManager> CreateSurnameManager(const QUuid &AGUID);
    // nullptr for an empty text or a text that is no GUID; otherwise as above.
    static std::unique_ptr<TSurnameManager> CreateSurnameManager(const QString &AGUIDString);
};
