#pragma once

#include "platform/ado/JetHeader.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

class TAdoWorkingCopy;

// Writes small Access databases of the Jet 3 or Jet 4 generation for the
// tests, laid out as the format documentation of mdbtools describes them:
// the definition page (page 0) with its masked header, the database
// password and the creation date; a page of table usage maps (page 1); the
// catalogue table MSysObjects (its definition on page 2); then each table's
// definition and data pages. Long values that do not fit a row go to a long
// value page of their own. There are no indexes; nothing but the tables'
// columns and rows is written.
//
// The program never writes Access files; these are the hand-made files its
// readers are tested on.
class TJetFileWriter
{
public:
    struct TColumn
    {
        QString Name;
        // An Access type as TAdoWorkingCopy declares them: "INT", "SMALLINT",
        // "TINYINT", "FLOAT", "DATETIME", "YESNO", "VARCHAR(n)", "MEMO",
        // "IMAGE".
        QString AccessType;
    };
    struct TTable
    {
        QString Name;
        QList<TColumn> Columns;
        // One value a column; a null QVariant is NULL.
        QList<QVariantList> Rows;
    };

    // 17 November 2006, 6 a.m.
    static constexpr double CDefaultCreationDate = 39038.25;

    TJetFileWriter() = delete;

    // The bytes of such a file. A Jet 3 row must stay within 256 bytes (no
    // jump table is written); a long value must fit one page. Exception
    // otherwise.
    static QByteArray Build(TJetHeader::TGeneration AGeneration, const QList<TTable> &ATables,
                            const QString &ADatabasePassword, double ACreationDate = CDefaultCreationDate);
    // Build, saved as AFileName.
    static void Write(const QString &AFileName, TJetHeader::TGeneration AGeneration, const QList<TTable> &ATables,
                      const QString &ADatabasePassword, double ACreationDate = CDefaultCreationDate);
    // The tables of a working copy (every table with its rows).
    static QList<TTable> TablesOf(TAdoWorkingCopy &ACopy);
    // The working copy's tables written as an Access file.
    static void WriteWorkingCopy(const QString &AFileName, TAdoWorkingCopy &ACopy, TJetHeader::TGeneration AGeneration,
                                 const QString &ADatabasePassword, double ACreationDate = CDefaultCreationDate);
};
