#pragma once

#include <QTabWidget>

#include <functional>

// A page control whose page change can be refused. OnPageChanging is asked
// before the current page changes, by a click on a tab, the keyboard
// (Ctrl+Tab, Ctrl+PgDn, arrows on the tab bar) or SetActivePage; while it is
// asked the old page is still current. Leaving AllowChange false keeps the old
// page. OnChange follows an accepted change.
class TkwPageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit TkwPageControl(QWidget *AParent = nullptr);

    // AFrom and ATo are page indexes; AAllowChange starts true.
    std::function<void(int AFrom, int ATo, bool &AAllowChange)> OnPageChanging;
    std::function<void(int ANewPage)> OnChange;

    // Makes APage current, asking OnPageChanging first. Answers whether the
    // page is current afterwards.
    bool SetActivePage(int APage);
    bool SetActivePage(QWidget *APage);

    int ActivePageIndex() const { return currentIndex(); }
    QWidget *ActivePage() const { return currentWidget(); }

    // Shows or hides a page's tab; a hidden current page hands over to the
    // first visible page (asking OnPageChanging like any change).
    void SetPageVisible(QWidget *APage, bool AVisible);
    bool IsPageVisible(QWidget *APage) const;

private:
    void CurrentIndexChanged(int AIndex);

    int FLastIndex = -1;
    bool FReverting = false;
};
