/*
 * Implements TclassSqlLite's table operations on the global DataModule1. Each method creates an
 * OpenConnection guard, which opens the shared connection and closes it whether the method returns
 * or throws. The method then runs one statement and maps the outcome to 1 or -1. Readers collect
 * rows into locals and hand them to the caller only after the walk ends without a failed step.
 * readColumn empties ss first, so a failure leaves it empty; the other readers leave their outputs
 * untouched on failure.
 */
#include "data/tclasssqllite.h"

#include "data/sqlquery.h"
#include "data/tdatamodule1.h"

#include <stdexcept>

namespace {


// The connection is open for exactly one operation, and closed again on every
// way out of it.
class OpenConnection
{
public:
    OpenConnection()
        : m_module(DataModule1)
    {
        // If this throws, or openConnection throws, the destructor does not run; nothing has been
        // opened in that case.
        if (!m_module)
            throw std::runtime_error("DateBase error");
        m_module->openConnection();
    }
    ~OpenConnection() { m_module->closeConnection(); }
    OpenConnection(const OpenConnection &) = delete;
    OpenConnection &operator=(const OpenConnection &) = delete;
    TDataModule1 *operator->() const { return m_module; }

private:
    TDataModule1 *m_module;
};

// Fills voice from the current row by column name; a column missing from the result gives "".
// "voivetype" matches the column name used in the select lists below.
void readVoice(const SqlQuery &q, TvoiceFavorite &voice)
{
    voice.language = q.fieldByName(QStringLiteral("language"));
    voice.Voice_sex = q.fieldByName(QStringLiteral("sex"));
    voice.Voice_type = q.fieldByName(QStringLiteral("voivetype"));
    voice.Voice_name = q.fieldByName(QStringLiteral("voicename"));
    voice.speakingRate = q.fieldByName(QStringLiteral("speed"));
    voice.pitch = q.fieldByName(QStringLiteral("pitch"));
    voice.volumeGainDb = q.fieldByName(QStringLiteral("volume"));
    voice.Voice_Profiles = q.fieldByName(QStringLiteral("Profiles"));
    voice.customname = q.fieldByName(QStringLiteral("customname"));
    voice.Id = q.fieldByName(QStringLiteral("Id"));
    voice.orderid = q.fieldByName(QStringLiteral("orderid"));
}

// Runs a query and collects one column of every row.
int readColumn(const QString &sql, const QStringList *params, const QString &column, QStringList &ss)
{
    ss.clear();
    OpenConnection db;
    SqlQuery q;
    // A null params pointer picks the overload that binds nothing.
    const int rc = params ? db->getdatasfromSql(sql, *params, q) : db->getdatasfromSql(sql, q);
    if (rc < 0)
        return -1;
    QStringList values;
    // An opened query already stands on its first row, so the loop reads before calling next.
    for (; !q.eof(); q.next())
        values << q.fieldByName(column);
    // A failed step ends the loop just as the end of rows does; failed() tells the two apart, and
    // the partial values are dropped.
    if (q.failed())
        return -1;
    ss = values;
    return 1;
}

} // namespace

int TclassSqlLite::getfrivatevoicelist(QStringList &ss)
{
    return readColumn(QStringLiteral("select Id,customname from googleVoiceList order by orderid"), nullptr,
                      QStringLiteral("customname"), ss);
}

int TclassSqlLite::getfrivatevoiceone(const QString &customername, TvoiceFavorite &myvoice)
{
    OpenConnection db;
    SqlQuery q;
    if (db->getdatasfromSql(QStringLiteral("select Id,customname,language,sex,voivetype,voicename,speed,pitch,volume,"
                                           "Profiles,orderid from googleVoiceList where customname=:A1 order by orderid"),
                            QStringList{customername}, q)
        < 0)
        return -1;
    // Each matching row overwrites found, so when custom names repeat, the last row in orderid
    // order wins. With no rows, myvoice keeps its values.
    TvoiceFavorite found = myvoice;
    for (; !q.eof(); q.next())
        readVoice(q, found);
    if (q.failed())
        return -1;
    myvoice = found;
    return 1;
}

int TclassSqlLite::getlanguagelist(QStringList &ss)
{
    return readColumn(QStringLiteral("select Languagename from googleLanguageList "), nullptr,
                      QStringLiteral("Languagename"), ss);
}

int TclassSqlLite::getvoicenamelist(const QString &language, const QString &voice_type, const QString &voice_sex,
                                    QStringList &ss)
{
    // The values bind to :a1, :a2, :a3 in the order these names first appear in the statement.
    const QStringList params{language, voice_type, voice_sex};
    return readColumn(QStringLiteral("select voicename from googleSoundList where languagename=:a1 and "
                                     "voicetype=:a2 and sex=:a3 order by voicename "),
                      &params, QStringLiteral("voicename"), ss);
}

int TclassSqlLite::getvoiceFavoritelist(std::vector<std::unique_ptr<TvoiceFavorite>> &favoritelist)
{
    OpenConnection db;
    SqlQuery q;
    if (db->getdatasfromSql(QStringLiteral("select Id,customname,language,sex,voivetype,voicename,speed,pitch,volume,"
                                           "Profiles,orderid from googleVoiceList order by orderid"), QStringList{}, q) < 0)
        return -1;
    // Records are gathered here first, so favoritelist gains nothing when a step fails. Entries
    // already in it are kept, because new ones are only appended.
    std::vector<std::unique_ptr<TvoiceFavorite>> read;
    for (; !q.eof(); q.next()) {
        auto voice = std::make_unique<TvoiceFavorite>();
        readVoice(q, *voice);
        read.push_back(std::move(voice));
    }
    if (q.failed())
        return -1;
    for (auto &voice : read)
        favoritelist.push_back(std::move(voice));
    return 1;
}

int TclassSqlLite::deleteFavoritevoice(const QString &Id)
{
    OpenConnection db;
    return db->ExecuteSql(QStringLiteral("delete from  googleVoiceList where Id=:a"), QStringList{Id}) < 0 ? -1 : 1;
}

int TclassSqlLite::execute(const QString &SQL, const QStringList &parames)
{
    OpenConnection db;
    return db->ExecuteSql(SQL, parames) < 0 ? -1 : 1;
}

int TclassSqlLite::checkiflogin(QString &ifautologin, QString &emailaccount, QString &password)
{
    OpenConnection db;
    SqlQuery q;
    // Columns are read by name, so the order of columns in select * does not matter.
    if (db->getdatasfromSql(QStringLiteral("select * from userinfo "), q) < 0)
        return -1;
    // Only the first row counts; without one the answers are empty.
    ifautologin = q.fieldByName(QStringLiteral("ifautologin"));
    emailaccount = q.fieldByName(QStringLiteral("emailaccount"));
    password = q.fieldByName(QStringLiteral("password"));
    return 1;
}

int TclassSqlLite::updateuserinfor(const QString &ifautologin, const QString &emailaccount, const QString &password)
{
    OpenConnection db;
    // There is no WHERE, so every row of userinfo gets the values. The list order (email,
    // password, autologin) follows :a1 to :a3, not the order of the arguments.
    return db->ExecuteSql(QStringLiteral("update userinfo set emailaccount=:a1,password=:a2,ifautologin=:a3"),
                          QStringList{emailaccount, password, ifautologin})
                   < 0
               ? -1
               : 1;
}
