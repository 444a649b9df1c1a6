#pragma once

#include "datafile/services/WorkPageKind.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>

class IWorkPageNavigator;
class QWidget;
class TWorkPageBaseForm;
class TWorkPageClass;

// The work pages of the main window's page area. A page is made in the page
// area (its owner and parent), filling it, and kept under the key of what
// the active navigator shows: the record list of a record type under the
// type's ID as decimal text, the Today page under "Today", the calendar
// under "Calendar"; search and recycle-bin pages, and pages of a navigator
// that stands on no record type, have no key and are made anew every time.
// The factory frees every page it keeps when it is freed.
class TWorkPageFactory
{
public:
    using TActiveNavigatorFunc = std::function<std::shared_ptr<IWorkPageNavigator>()>;
    // Sets up a page just made (the main window gives it its menus and
    // listeners).
    using TPageCreatedProc = std::function<void(TWorkPageBaseForm *APage, const TWorkPageClass &APageClass)>;

    TWorkPageFactory(QWidget *AClient, TActiveNavigatorFunc AActiveNavigator, TPageCreatedProc APageCreated);
    ~TWorkPageFactory();
    TWorkPageFactory(const TWorkPageFactory &) = delete;
    TWorkPageFactory &operator=(const TWorkPageFactory &) = delete;

    // The key of a page of that kind and record type; empty for none.
    static QString WorkPageKey(TWorkPageKind AWorkPageKind, int AInfoTypeID);

    // The kept page under the active navigator's key, else a new page of
    // the class (kept when it has a key).
    TWorkPageBaseForm *GetWorkPage(const TWorkPageClass &APageClass);
    // Lets go of a page the caller no longer shows: a page the factory does
    // not keep is freed; a kept page is hidden and stays, except in network
    // mode with a file open, where it is dropped and freed so that a shared
    // file shows fresh pages. APage becomes nullptr.
    void ReleaseWorkPage(QPointer<TWorkPageBaseForm> &APage);
    bool IsCached(const TWorkPageBaseForm *APage) const;
    TWorkPageBaseForm *CachedPage(const QString &AKey) const;
    int CachedPageCount() const { return static_cast<int>(FPages.size()); }
    QList<TWorkPageBaseForm *> CachedPages() const;
    // The kept Today and calendar pages, nullptr when none.
    TWorkPageBaseForm *TodayPage() const;
    TWorkPageBaseForm *CalendarPage() const;

private:
    QString ActiveNavigatorKey() const;

    QPointer<QWidget> FClient;
    TActiveNavigatorFunc FActiveNavigator;
    TPageCreatedProc FPageCreated;
    QHash<QString, QPointer<TWorkPageBaseForm>> FPages;
};
