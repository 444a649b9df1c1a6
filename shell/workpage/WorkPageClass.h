#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;
class TInfoObjectClass;
class TWorkPageBaseForm;

// The class of a work page, as navigators name the page they want shown:
// its name, how a page of it is made, and, for the record-list page of a
// record type, that record class. One descriptor per page class, made once
// and kept for the program's life.
class TWorkPageClass
{
public:
    // Makes a page of the class with AOwner as its owner and parent.
    using TCreator = std::function<TWorkPageBaseForm *(QWidget *AOwner)>;

    TWorkPageClass(const QString &AClassName, TCreator ACreator, const TInfoObjectClass *AInfoClass = nullptr);
    TWorkPageClass(const TWorkPageClass &) = delete;
    TWorkPageClass &operator=(const TWorkPageClass &) = delete;

    const QString &ClassName() const { return FClassName; }
    // The record class of a record-list page class; nullptr for other pages.
    const TInfoObjectClass *InfoClass() const { return FInfoClass; }
    // A new page (through CreateForm, so it is translated).
    TWorkPageBaseForm *Create(QWidget *AOwner) const;

private:
    QString FClassName;
    TCreator FCreator;
    const TInfoObjectClass *FInfoClass;
};

// The blank page (TWorkPageBaseForm itself): what the main window shows
// before any page and what the null navigator shows.
const TWorkPageClass &WorkPageBaseFormClass();
