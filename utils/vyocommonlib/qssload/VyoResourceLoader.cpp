#include "qssload/VyoResourceLoader.h"

#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace {

// A reference is @name or @{name}; the whole match is what gets replaced.
std::shared_ptr<const QRegularExpression> compileReferencePattern()
{
    return std::make_shared<const QRegularExpression>(QStringLiteral("(@(\\w+)|@{(\\w+)})"));
}

QStringList referencesIn(const QRegularExpression &pattern, const QString &text)
{
    QStringList references;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext())
        references.append(it.next().captured(0));
    return references;
}

// The INI reader splits unquoted values at commas; a theme value such as
// rgba(0, 0, 0, 0.5) is still one text.
QString settingText(const QVariant &value)
{
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

} // namespace

VyoResourceLoader::VyoResourceLoader()
    : m_referencePattern(compileReferencePattern())
{
}

QString VyoResourceLoader::loadQssFile(QString path)
{
    m_qss.clear();
    return appendQssFile(path);
}

QString VyoResourceLoader::appendQssFile(QString path)
{
    QString sheet = load(path);
    applyThemeValue(sheet);
    m_qss.append(sheet);
    return m_qss;
}

bool VyoResourceLoader::loadThemeFile(const QString &path)
{
    return initConfigFile(path);
}

QString VyoResourceLoader::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "load [" << path << "] failed:" << file.errorString();
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

bool VyoResourceLoader::initConfigFile(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    qInfo() << "theme name:" << settings.value(QStringLiteral("ThemeName")).toString();

    for (const QString &key : settings.childKeys())
        m_themeValues.insert(key, settingText(settings.value(key)));
    for (const QString &group : settings.childGroups()) {
        settings.beginGroup(group);
        for (const QString &key : settings.childKeys())
            m_themeValues.insert(key, settingText(settings.value(key)));
        settings.endGroup();
    }

    // One pass in name order: a value sees earlier entries resolved and later
    // ones as read.
    for (auto it = m_themeValues.begin(); it != m_themeValues.end(); ++it) {
        const QStringList references = referencesIn(*m_referencePattern, it.value());
        if (references.isEmpty())
            continue;
        QString value = it.value();
        for (const QString &reference : references)
            value.replace(reference, getMatchedValue(reference));
        it.value() = value;
    }
    return true;
}

QString VyoResourceLoader::getMatchedValue(const QString &reference) const
{
    QString name = reference;
    name.remove(QLatin1Char('@')).remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    const QString value = m_themeValues.value(name);
    if (value.isEmpty())
        qInfo() << name << "not exist";
    return value;
}

void VyoResourceLoader::applyThemeValue(QString &text) const
{
    QStringList references = referencesIn(*m_referencePattern, text);
    references.removeDuplicates();
    for (const QString &reference : qAsConst(references))
        text.replace(reference, getMatchedValue(reference));
}
