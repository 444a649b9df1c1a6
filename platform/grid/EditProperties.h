#pragma once

#include "platform/core/Variant.h"
#include "platform/grid/GridTypes.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include <memory>

// How a grid item, card row or vertical-grid row shows and edits its value.
// Without properties a value shows as its text. Kinds that show more (an
// image with a description, say) derive from this class.
class TcxEditProperties : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Alignment READ AlignmentOrd WRITE SetAlignmentOrd)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    TcxEditProperties() = default;
    ~TcxEditProperties() override;

    // A new object of the same class with the same settings.
    virtual std::unique_ptr<TcxEditProperties> Clone() const;
    // The text shown for a value; by default the value's own text.
    virtual QString DisplayText(const Variant &AValue) const;
    // The picture shown beside the text; none by default.
    virtual QIcon DisplayIcon(const Variant &AValue) const;

    TcxAlignmentHorz Alignment() const { return FAlignment; }
    void SetAlignment(TcxAlignmentHorz AValue) { FAlignment = AValue; }
    int AlignmentOrd() const { return static_cast<int>(FAlignment); }
    void SetAlignmentOrd(int AValue);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }

protected:
    // Copies the settings of this class into ATarget (derived classes add theirs).
    virtual void AssignTo(TcxEditProperties &ATarget) const;

private:
    TcxAlignmentHorz FAlignment = TcxAlignmentHorz::taLeftJustify;
    bool FReadOnly = false;
};
