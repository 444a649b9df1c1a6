#pragma once

#include "datafile/options/OptionsKind.h"
#include "platform/graphics/Color.h"

#include <QtCore/QString>

#include <array>
#include <memory>

// The colours of the event or task labels by label ID (1 to 50), read from
// the label table when made and again whenever the labels of its kind
// change, so that painting a cell never asks the database.
class TEventTaskLabelColorProvider
{
public:
    static constexpr int MaxLabelID = 50;

    // Over "T_EventLabel" or "T_TaskLabel"; listens to the label changes of
    // that table while it lives.
    explicit TEventTaskLabelColorProvider(const QString &ALabelTableName);
    ~TEventTaskLabelColorProvider();
    TEventTaskLabelColorProvider(const TEventTaskLabelColorProvider &) = delete;
    TEventTaskLabelColorProvider &operator=(const TEventTaskLabelColorProvider &) = delete;

    static std::unique_ptr<TEventTaskLabelColorProvider> CreateEventLabelColorProvider();
    static std::unique_ptr<TEventTaskLabelColorProvider> CreateTaskLabelColorProvider();

    const QString &LabelTableName() const { return FLabelTableName; }
    // The stored colour of a label ID from 1 to 50; clNone for any other ID
    // and for an ID no row has given a colour yet.
    TColor GetColor(int ALabelID) const;
    // Reads the colours again: a row whose ID lies between 1 and 50 stores
    // its colour; other rows are ignored; IDs without a row keep theirs. A
    // file that cannot be read leaves every colour as it was.
    void ReadColors();

private:
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds);

    QString FLabelTableName;
    std::array<TColor, MaxLabelID> FLabelColors;
};
