#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QMap>
#include <QRegularExpression>
#include <QString>

#include <memory>

// Reads Qt style sheets from files or resources, substitutes theme variables
// written as @name or @{name}, and joins the results into one sheet for the
// application. Copies share the compiled reference pattern.
class VYOCOMMONLIB_EXPORT VyoResourceLoader
{
public:
    VyoResourceLoader();
    VyoResourceLoader(const VyoResourceLoader &other) = default;
    VyoResourceLoader &operator=(const VyoResourceLoader &other) = default;
    ~VyoResourceLoader() = default;

    // Starts a new sheet with the file at path; returns the sheet so far.
    QString loadQssFile(QString path);
    // Adds the file at path to the sheet; returns the whole sheet so far.
    QString appendQssFile(QString path);

    // Fills the variable table from a theme file in Qt's INI format.
    bool loadThemeFile(const QString &path);

private:
    static QString load(const QString &path);
    bool initConfigFile(const QString &path);
    QString getMatchedValue(const QString &reference) const;
    void applyThemeValue(QString &text) const;

    QMap<QString, QString> m_themeValues;
    std::shared_ptr<const QRegularExpression> m_referencePattern;
    QString m_qss;
};
