#pragma once

#include "calendar/CalendarLayer.h"
#include "calendar/CalendarMgr.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/core/InfoObject.h"
#include "tests/records/RecordTypesTestFile.h"
#include "tools/import/ImportInfoHelper.h"
#include "tools/import/ImportInfoHelpers.h"

#include <QtCore/QVariant>

#include <memory>
#include <utility>

// A target name of the column mapping with the value the importer hands the
// helper for it.
using TImportTestValues = QList<std::pair<QString, Variant>>;

// A data file of the current format with the calendar layer (the file's
// Gregorian and lunar calendars) and the import helpers registered, open as
// the sole file while a suite runs. ImportRow imports one row the way the
// importer does.
class ImportHelpersFileTest : public RecordTypesFileTest
{
protected:
    static void SetUpTestSuite() { SetUpHelpersFile(QStringLiteral("imphelpers"), QString()); }

    static void SetUpHelpersFile(const QString &ABaseName, const QString &APassword)
    {
        RegisterCalendarLayer();
        SetUpFile(ABaseName, APassword);
        RegisterImportInfoHelpers();
    }

    static void TearDownTestSuite()
    {
        UnregisterImportInfoHelpers();
        RecordTypesFileTest::TearDownTestSuite();
        UnregisterCalendarLayer();
    }

    static TkwConnectionBase *Conn() { return GetCurrConnection(); }

    template <class T>
    static const TInfoObjectClass &ClassOf()
    {
        return static_cast<const TInfoObjectClass &>(T::ClassType());
    }

    // One row imported as the importer imports it: a new row of the view the
    // type writes through with the record made on it, the helper's steps around the
    // values, the post, all in one transaction. The new record's key.
    static int ImportRow(const TInfoObjectClass &AClass, const TImportTestValues &AValues)
    {
        const std::unique_ptr<TImportInfoHelper> helper = TImportInfoHelper::CreateImportInfoHelper(AClass);
        TkwConnectionBase *conn = Conn();
        const IDataSetSourcePtr holder = conn->CreateDataHolder(AClass.GetActualTableName(), true);
        conn->BeginTrans();
        try {
            holder->DataSet()->Append();
            std::unique_ptr<TDomainObject> object = AClass.Create(holder, false, true, false, false);
            auto *record = static_cast<TInfoObject *>(object.get());
            helper->DoInitNewRecord(record);
            for (const auto &[target, value] : AValues)
                helper->SetFieldValue(holder->DataSet()->FieldByName(helper->GetActualFieldName(target)), target,
                                      value);
            helper->DoPrepareSaveRecord(record);
            holder->Post();
            helper->DoAfterSaveRecord(record);
            const int key = record->GetKey();
            object.reset();
            conn->CommitTrans();
            return key;
        } catch (...) {
            conn->RollbackTrans();
            throw;
        }
    }

    // A column of the stored row, read straight from its table.
    static QVariant Stored(const TInfoObjectClass &AClass, int AKey, const QString &AColumn)
    {
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
            QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3").arg(AColumn, AClass.GetPhysicalTableName()).arg(AKey),
            dstReader);
        return rows->Eof() ? QVariant() : rows->Fields().Field(0)->Value();
    }

    static int LunarCalendarID() { return TCalendarMgr::Sole()->ItemByCalendarGUID(CTestLunarGUID)->GetKey(); }
    static int GregorianCalendarID() { return TCalendarMgr::Sole()->GetGregorianCalendarID(); }
};
