#include "BoardFontFamilies.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace VyoPainterBase {

BoardFontFamilies &BoardFontFamilies::instance()
{
    static BoardFontFamilies *families = new BoardFontFamilies;
    return *families;
}

QString BoardFontFamilies::fontFile(const QString &fontType, const QString &fontFilePath)
{
    QString region = QStringLiteral("CN");
    if (fontType == QLatin1String("ja"))
        region = QStringLiteral("JP");
    else if (fontType == QLatin1String("ko"))
        region = QStringLiteral("KR");
    else if (fontType == QLatin1String("zh-tw"))
        region = QStringLiteral("TW");
    return fontFilePath + QStringLiteral("/font/%1%2-%3.otf").arg(QStringLiteral("SourceHanSans"), region,
                                                                   QStringLiteral("Regular"));
}

QString BoardFontFamilies::load(const QString &fontType, const QString &fontFilePath)
{
    const QString cached = m_families.value(fontType);
    if (!cached.isEmpty())
        return cached;
    const QString file = fontFile(fontType, fontFilePath);
    if (!QFileInfo::exists(file))
        return QString();
    const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
    if (families.isEmpty())
        return QString();
    m_families.insert(fontType, families.first());
    return families.first();
}

} // namespace VyoPainterBase
