#pragma once

#include "datafile/options/OptionsKind.h"
#include "ui/forms/KwBaseFrame.h"

#include <functional>

class TOptionsBaseFrame;

// Brings a page of the options dialog to the front (a page that found a bad
// value calls it with itself before it shows its message).
using TShowOptionsFrameProc = std::function<void(TOptionsBaseFrame *AFrame)>;

// One page of the options dialog. The dialog makes every page at once, lets
// each load its values (Initialize), checks them page by page (CheckData) and
// on OK or Apply asks each to store its values and say which kinds of options
// changed (SaveData).
class TOptionsBaseFrame : public TkwBaseFrame
{
    Q_OBJECT

public:
    explicit TOptionsBaseFrame(QWidget *AOwner = nullptr);
    ~TOptionsBaseFrame() override;

    // The page's title in the dialog's page tree.
    virtual QString GetTitle() const = 0;
    // The image of its tree node.
    virtual int GetImageIndex() const;
    // Validates the page. A page that finds a bad value calls
    // AShowOptionsFrameProc with itself, shows its message, selects the
    // control and raises EAbort. The base accepts everything.
    virtual void CheckData(const TShowOptionsFrameProc &AShowOptionsFrameProc);
    // Loads the controls from the stored options.
    virtual void Initialize() = 0;
    // Stores the page's values; answers the kinds of options that changed.
    virtual TOptionsKinds SaveData() = 0;
};
