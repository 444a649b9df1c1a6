#pragma once

#include <QtCore/QString>

// A reseller's contact block: "Agent.ini" beside the program, section
// [General]. Each value is empty when the file does not exist.
class TAgentInfo
{
public:
    TAgentInfo() = delete;

    static QString AgentFile();
    static QString CompanyName();
    static QString Website();
    static QString Email();
    static QString PhoneTitle();
    static QString Phone();
    // All five values are set.
    static bool Complete();

private:
    static QString Value(const char *AKey);
};
