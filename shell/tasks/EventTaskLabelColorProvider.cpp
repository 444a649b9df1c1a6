/*
 * Caches the colours of one label table, event labels or task labels, in fifty slots indexed by
 * label ID. The constructor fills every slot with clNone, reads the table once and registers for
 * option changes; from then on OptionsModified rereads the table whenever its own label kind
 * changes. GetColor only reads the array. The destructor unregisters the callback.
 */
#include "shell/tasks/EventTaskLabelColorProvider.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcLabelColors, "qab.tasks.labelcolors")

TEventTaskLabelColorProvider::TEventTaskLabelColorProvider(const QString &ALabelTableName)
    : FLabelTableName(ALabelTableName)
{
    // The slots are cleared first, so an ID that no row names answers clNone.
    FLabelColors.fill(TColors::clNone);
    ReadColors();
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
        TOptionsModifiedEvent(this, &TEventTaskLabelColorProvider::OptionsModified));
}

TEventTaskLabelColorProvider::~TEventTaskLabelColorProvider()
{
    // Sole(false) may return null; in that case there is nothing to unregister from.
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(false))
        options->RemoveOnOptionsModifiedEvent(
            TOptionsModifiedEvent(this, &TEventTaskLabelColorProvider::OptionsModified));
}

std::unique_ptr<TEventTaskLabelColorProvider> TEventTaskLabelColorProvider::CreateEventLabelColorProvider()
{
    return std::make_unique<TEventTaskLabelColorProvider>(QStringLiteral("T_EventLabel"));
}

std::unique_ptr<TEventTaskLabelColorProvider> TEventTaskLabelColorProvider::CreateTaskLabelColorProvider()
{
    return std::make_unique<TEventTaskLabelColorProvider>(QStringLiteral("T_TaskLabel"));
}

TColor TEventTaskLabelColorProvider::GetColor(int ALabelID) const
{
    // IDs 1 to 50 map to slots 0 to 49; for example, ID 50 reads slot 49. Anything outside that
    // range gets clNone without touching the array.
    if (ALabelID < 1 || ALabelID > MaxLabelID)
        return TColors::clNone;
    return FLabelColors[static_cast<size_t>(ALabelID - 1)];
}

void TEventTaskLabelColorProvider::ReadColors()
{
    try {
        TkwConnectionBase *conn = GetCurrConnection();
        // The table name is one of the two label tables, never input.
        const IDataSetSourcePtr rows =
            conn->ExecuteQuery(QStringLiteral("SELECT C_ID, C_Color FROM ") + FLabelTableName, TkwDataSetType::dstReader);
        // A null result leaves every colour unchanged and logs nothing.
        if (!rows)
            return;
        TDataSet *dataSet = rows->DataSet();
        TField *idField = dataSet->FieldByName(QStringLiteral("C_ID"));
        TField *colorField = dataSet->FieldByName(QStringLiteral("C_Color"));
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
            // Rows with a null ID or colour are skipped, so those slots keep their earlier colour.
            if (idField->IsNull() || colorField->IsNull())
                continue;
            const int id = idField->AsInteger();
            if (id >= 1 && id <= MaxLabelID)
                FLabelColors[static_cast<size_t>(id - 1)] = static_cast<TColor>(colorField->AsInteger());
        }
    } catch (const Exception &error) {
        qCWarning(lcLabelColors) << FLabelTableName << "could not be read:" << error.Message();
    }
}

void TEventTaskLabelColorProvider::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    const TOptionsKind kind =
        FLabelTableName.compare(QStringLiteral("T_EventLabel"), Qt::CaseInsensitive) == 0 ? okEventLabel : okTaskLabel;
    if (AModifiedOptionsKinds.Contains(kind))
        ReadColors();
}
