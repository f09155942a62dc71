#pragma once

#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <string>

// Small key-value data that web pages keep, per signed-in account, in a JSON
// file of the application-data folder (written atomically). Keys, values and
// the whole store are capped; a call beyond a cap is refused with a warning.
class PageKeyValueStore
{
public:
    static constexpr int MaxKeyChars = 256;
    static constexpr int MaxValueBytes = 64 * 1024;
    static constexpr int MaxStoreBytes = 1024 * 1024;

    // The account whose data the next calls reach; empty for nobody (calls
    // are then refused).
    void setAccount(const QString &accountId);

    bool set(const std::string &key, const std::string &value);
    std::string get(const std::string &key);
    bool remove(const std::string &key);

protected:
    explicit PageKeyValueStore(const QString &kind);

private:
    QString filePath() const;
    bool load();
    bool save() const;

    QString m_kind;
    QString m_account;
    QString m_loadedAccount;
    QJsonObject m_values;
    QMutex m_mutex;
};
