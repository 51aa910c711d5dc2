/*
 * Copies the three version fields of the first appversion row into this record, opening and
 * closing the connection around the query. It returns -1 when the query fails and 1 otherwise,
 * even when there are no rows.
 */
#include "update/tmyversion.h"

#include "data/sqlquery.h"
#include "data/tdatamodule1.h"

int Tmyversion::getversionfromdatebase()
{
    DataModule1->openConnection();
    SqlQuery query;
    if (DataModule1->getdatasfromSql(QStringLiteral("select * from appversion"), query) < 0) {
        DataModule1->closeConnection();
        return -1;
    }
    if (!query.eof()) {
        databaseversion = query.fieldByName(QStringLiteral("databaseversion"));
        googleLanguageListversion = query.fieldByName(QStringLiteral("googleLanguageListversion"));
        googleSoundListversion = query.fieldByName(QStringLiteral("googleSoundListversion"));
    }
    query.close();
    DataModule1->closeConnection();
    return 1;
}
