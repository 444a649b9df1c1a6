#pragma once

// The record editors on a data file shared from the private test server,
// with the data-file and record layers started for a suite, and another
// program's connection straight to the server that looks at what is
// stored. The program may reach the server through a relay that can cut
// the link (the server then speaks without wire encryption, so that the
// relay can read the requests).
#include "datafile/connection/KwFIBConnection.h"
#include "foundation/options/QMOptions.h"
#include "tests/editors/EditorsTestSupport.h"
#include "tests/support/firebird/FirebirdTestProxy.h"
#include "tests/support/firebird/FirebirdTestServer.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QString>

#include <memory>

class EditorsServerFileTest : public ::testing::Test
{
protected:
    // Starts the server (and the relay) and opens a new data file named
    // after AName on it; Ready() tells whether all came up.
    static void StartSuite(const QString &AName, bool AThroughRelay)
    {
        Server() = std::make_unique<TFirebirdTestServer>();
        Server()->SetWireCrypt(!AThroughRelay);
        if (!Server()->Start())
            return;
        int port = Server()->Port();
        if (AThroughRelay) {
            Proxy() = std::make_unique<TFirebirdTestProxy>(Server()->Port());
            if (!Proxy()->Start())
                return;
            port = Proxy()->Port();
        }
        LayersStarted() = true;
        TkwUiLayer::Start();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        File() = NewCurrentFormatFile(AName, QString());
        SharedPort() = TQMOptions::Sole()->DBPort();
        // This computer's server is reached on DBPort's port: the server's
        // own, or the relay's.
        TQMOptions::Sole()->SetDBPort(port);
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), File(), QStringLiteral("SYSDBA"),
                                               Server()->Password(), QString());
        TEditInfoBaseForm::RegisterEditInfoForm<TTestNoteEditForm>();
        Other() = std::make_unique<TkwFIBConnection>(true);
        Other()->Open(Server()->DataSource(File()), QStringLiteral("SYSDBA"), Server()->Password(), false);
    }

    static void StopSuite()
    {
        if (Other())
            Other()->Close();
        Other().reset();
        if (LayersStarted()) {
            TEditInfoBaseForm::UnRegisterEditInfoForm(TTestNoteEditForm::InfoClass());
            TEditInfoFormRegistry::FreeSole();
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            TCalendarServices::Register({});
            SetCurrConnectionProvider({});
            TQMOptions::Sole()->SetDBPort(SharedPort());
            TkwUiLayer::Stop();
            LayersStarted() = false;
        }
        Proxy().reset();
        Server().reset();
        QFile::remove(File());
    }

    // The server, the relay and the other program's connection are there.
    static bool Ready() { return Server() && Server()->Running() && Other(); }

    static std::unique_ptr<TFirebirdTestServer> &Server()
    {
        static std::unique_ptr<TFirebirdTestServer> server;
        return server;
    }
    static std::unique_ptr<TFirebirdTestProxy> &Proxy()
    {
        static std::unique_ptr<TFirebirdTestProxy> proxy;
        return proxy;
    }
    static std::unique_ptr<TkwFIBConnection> &Other()
    {
        static std::unique_ptr<TkwFIBConnection> other;
        return other;
    }
    static QString &File()
    {
        static QString file;
        return file;
    }

private:
    static int &SharedPort()
    {
        static int port = 3050;
        return port;
    }
    static bool &LayersStarted()
    {
        static bool started = false;
        return started;
    }
};
