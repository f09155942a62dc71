#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

// Reads the web service's answers about a cloud-disk file: the converted
// form the studio shows, its address on the content host and the file kind
// number of a source. Addresses keep the configured content host: they are
// built from its base and a plain path only, and an answer whose path would
// leave that host gives no address.
class CloudFileInfoParser
{
public:
    struct Pick
    {
        int type = 0;
        QString fileName;
        QString description;
        QString suffix;
        QString uniqueUrl;
    };

    explicit CloudFileInfoParser(const QUrl &contentBase);

    void setOnlyImage(bool onlyImage) { m_bOnlyImage = onlyImage; }
    bool onlyImage() const { return m_bOnlyImage; }

    // A file-information answer; true when usable.
    bool parseCloudFileInfo(const QString &json, Pick *pick) const;
    // The address of a download-address answer's "data"."filePath" path;
    // empty when the path is refused.
    QUrl contentAddress(const QString &path) const;

private:
    bool parseFileInfoByType(const QString &path, const QString &fileText, Pick *pick, QString *mediaPath) const;
    bool parseFormInfo(const char *kind, const QString &path, const QJsonObject &file, bool fixedEpub,
                       QString *sourceType, QString *uniqueUrl) const;
    bool parsePptInfo(const QString &path, const QJsonObject &file, QString *sourceType, QString *uniqueUrl) const;
    bool parseImageInfo(const QString &path, const QJsonObject &file, QString *sourceType, QString *uniqueUrl) const;
    static bool parseMediaInfo(const char *kind, const char *form, const QJsonObject &file, QString *mediaPath,
                               QString *sourceType);
    // base + "/" + folder + the form's own path, or empty when refused.
    QString addressOf(const QString &path, const QString &formPath) const;

    QUrl m_contentBase;
    bool m_bOnlyImage = false;
};
