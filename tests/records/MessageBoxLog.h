#pragma once

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

// Collects the texts of the message boxes that a test program without
// windows writes to the log instead of showing them, while it lives.
class TMessageBoxLog
{
public:
    TMessageBoxLog() : FPrevious(qInstallMessageHandler(&TMessageBoxLog::Handle)) { Texts().clear(); }
    ~TMessageBoxLog() { qInstallMessageHandler(FPrevious); }
    TMessageBoxLog(const TMessageBoxLog &) = delete;
    TMessageBoxLog &operator=(const TMessageBoxLog &) = delete;

    static QStringList &Texts()
    {
        static QStringList texts;
        return texts;
    }
    // How many boxes showed a text containing APart.
    static int Count(const QString &APart)
    {
        int count = 0;
        for (const QString &text : Texts())
            count += text.contains(APart) ? 1 : 0;
        return count;
    }

private:
    static void Handle(QtMsgType, const QMessageLogContext &AContext, const QString &AMessage)
    {
        if (AContext.category && QLatin1String(AContext.category) == QLatin1String("qab.foundation.msgbox"))
            Texts().append(AMessage);
    }

    QtMessageHandler FPrevious;
};
