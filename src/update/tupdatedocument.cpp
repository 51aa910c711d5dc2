#include "update/tupdatedocument.h"

#include "app/unitcommon.h"
#include "data/referencelists.h"
#include "data/tdatamodule1.h"
#include "service/tmyhttpclass.h"

#include <QList>

#include <exception>
#include <QStringList>

namespace {

// One list refresh as a single transaction on an open connection. Unless
// commit() succeeded, leaving the scope rolls everything back, so a refresh
// that stops half-way (a failing statement, an exception) keeps the old rows
// and the old version together. The connection is closed either way.
class RefreshTransaction
{
public:
    RefreshTransaction()
    {
        DataModule1->openConnection();
        m_begun = DataModule1->ExecuteSql(QStringLiteral("BEGIN")) > 0;
    }
    ~RefreshTransaction()
    {
        if (m_begun && !m_committed)
            DataModule1->ExecuteSql(QStringLiteral("ROLLBACK"));
        DataModule1->closeConnection();
    }
    RefreshTransaction(const RefreshTransaction &) = delete;
    RefreshTransaction &operator=(const RefreshTransaction &) = delete;

    bool begun() const { return m_begun; }
    bool commit()
    {
        m_committed = DataModule1->ExecuteSql(QStringLiteral("COMMIT")) > 0;
        return m_committed;
    }

private:
    bool m_begun = false;
    bool m_committed = false;
};

QString fetch(const QString &fileName)
{
    return TmyHttpclass().http(Unitcommon::documenturl + fileName);
}

} // namespace

TUpdateDocument::TUpdateDocument()
    : myversion(std::make_unique<Tmyversion>())
{
}

TUpdateDocument::~TUpdateDocument() = default;

void TUpdateDocument::setversionvalue(const QString &key, const QString &value)
{
    if (key == QLatin1String("[appversion]"))
        myversion->appversion = value;
    else if (key == QLatin1String("[databaseversion]"))
        myversion->databaseversion = value;
    else if (key == QLatin1String("[googleLanguageListversion]"))
        myversion->googleLanguageListversion = value;
    else if (key == QLatin1String("[googleSoundListversion]"))
        myversion->googleSoundListversion = value;
    else if (key == QLatin1String("[https]"))
        myversion->https = value;
}

bool TUpdateDocument::getversionfromweb()
{
    const QString text = fetch(QStringLiteral("versionss"));
    if (text.isEmpty())
        return false;
    if (referencelists::splitDocumentLines(text).size() < 4)
        return false;
    const QMap<QString, QString> values = referencelists::parseVersionDocument(text);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        setversionvalue(it.key(), it.value());
    return true;
}

bool TUpdateDocument::getdocutmentfromwebgoogleLanguageList(const QString &ver)
{
    const QString text = fetch(QStringLiteral("googleLanguageListEnglish.txt"));
    if (text.isEmpty())
        return false;
    QList<QStringList> rows;
    for (const auto &language : referencelists::parseLanguageList(text))
        rows.append({language.languagename, language.languagecode});
    // A reply without a single language (an error page, say) is no list:
    // taking it would leave every language pick list empty.
    if (rows.isEmpty())
        return false;

    RefreshTransaction transaction;
    if (!transaction.begun())
        return false;
    if (DataModule1->ExecuteSql(QStringLiteral("delete from googleLanguageList")) < 0)
        return false;
    // Keys of the new rows count from 1 again.
    DataModule1->ExecuteSql(QStringLiteral("UPDATE sqlite_sequence SET seq = 0 WHERE name = \"googleLanguageList\""));
    if (DataModule1->ExecuteSql(QStringLiteral("insert into googleLanguageList (Languagename,languagecode) "
                                               "values (:a1,:a2)"),
                                rows) < 0)
        return false;
    if (DataModule1->ExecuteSql(QStringLiteral("update appversion set googleLanguageListversion=:a1"),
                                QStringList{ver}) < 0)
        return false;
    return transaction.commit();
}

bool TUpdateDocument::getdocutmentfromwebgoogleSoundList(const QString &ver)
{
    const QString text = fetch(QStringLiteral("googleSoundList.txt"));
    if (text.isEmpty())
        return false;
    QList<QStringList> rows;
    for (const auto &voice : referencelists::parseVoiceList(text))
        rows.append({voice.languagecode, voice.voicename, voice.sex, voice.voicetype});
    if (rows.isEmpty())
        return false;

    {
        RefreshTransaction transaction;
        if (!transaction.begun())
            return false;
        if (DataModule1->ExecuteSql(QStringLiteral("delete from  googleSoundList")) < 0)
            return false;
        DataModule1->ExecuteSql(QStringLiteral("UPDATE sqlite_sequence SET seq = 0 WHERE name = \"googleSoundList\""));
        if (DataModule1->ExecuteSql(QStringLiteral("insert into googleSoundList (languagecode,voicename,sex,voicetype) "
                                                   "values (:a1,:a2,:a3,:a4)"),
                                    rows) < 0)
            return false;
        // Without their language names the voices cannot be offered; the old
        // list stays and its version with it, so the next Update tries again.
        if (DataModule1->ExecuteSql(QStringLiteral(
                "UPDATE googleSoundList SET languagename = (select languagename from googleLanguageList where "
                "googleLanguageList.languagecode=googleSoundList.languagecode limit 1) "
                "where exists(select* from googleLanguageList where googleLanguageList.languagecode= "
                "googleSoundList.languagecode)")) < 0)
            return false;
        if (DataModule1->ExecuteSql(QStringLiteral("update appversion set googleSoundListversion=:a1"),
                                    QStringList{ver}) < 0)
            return false;
        if (!transaction.commit())
            return false;
    }

    // VACUUM cannot run inside a transaction; the list is in place whatever
    // it answers.
    try {
        DataModule1->openConnection();
        DataModule1->ExecuteSql(QStringLiteral("vacuum"));
    } catch (const std::exception &) {
    }
    DataModule1->closeConnection();
    return true;
}

int TUpdateDocument::sweep()
{
    return DataModule1->sweep();
}
