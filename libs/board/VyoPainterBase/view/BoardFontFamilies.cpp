/*
 * Resolves a language code to a font family name that Qt can draw with. load builds the path of
 * the language's file, and folderFamily registers that file or answers from m_files, which keeps
 * each registration under its path with the file's time and size. When the folder yields nothing,
 * load asks the font database for the packaged family. letGo drops a registration together with
 * its entry, so a replaced file does not leave its old font behind.
 */
#include "BoardFontFamilies.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace VyoPainterBase {

namespace {

struct Region
{
    const char *fontType;
    const char *fileRegion;
    // Not always equal to fileRegion: "zh-tw" gives TW in the file name but TC in the family name.
    const char *packagedRegion;
};

// Source Han Sans is the Noto Sans CJK design under another name.
constexpr Region kRegions[] = {{"ja", "JP", "JP"}, {"ko", "KR", "KR"}, {"zh-tw", "TW", "TC"}};
constexpr Region kDefaultRegion = {"", "CN", "SC"};

const Region &regionOf(const QString &fontType)
{
    for (const Region &region : kRegions) {
        if (fontType == QLatin1String(region.fontType))
            return region;
    }
    return kDefaultRegion;
}

} // namespace

BoardFontFamilies::~BoardFontFamilies()
{
    for (const Registered &registered : qAsConst(m_files))
        QFontDatabase::removeApplicationFont(registered.id);
}

BoardFontFamilies &BoardFontFamilies::instance()
{
    // Never deleted, so the destructor does not run for this instance at exit, when Qt's font
    // database may already be gone.
    static BoardFontFamilies *families = new BoardFontFamilies;
    return *families;
}

QString BoardFontFamilies::fontFile(const QString &fontType, const QString &fontFilePath)
{
    return fontFilePath + QStringLiteral("/font/%1%2-%3.otf").arg(QStringLiteral("SourceHanSans"),
                                                                   QLatin1String(regionOf(fontType).fileRegion),
                                                                   QStringLiteral("Regular"));
}

QString BoardFontFamilies::packagedFamily(const QString &fontType)
{
    return QStringLiteral("Noto Sans CJK %1").arg(QLatin1String(regionOf(fontType).packagedRegion));
}

QString BoardFontFamilies::load(const QString &fontType, const QString &fontFilePath)
{
    const QString family = fontFilePath.isEmpty() ? QString() : folderFamily(fontFile(fontType, fontFilePath));
    if (!family.isEmpty())
        return family;
    const QString packaged = packagedFamily(fontType);
    return QFontDatabase().hasFamily(packaged) ? packaged : QString();
}

QString BoardFontFamilies::folderFamily(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile()) {
        letGo(file);
        return QString();
    }
    const auto known = m_files.constFind(file);
    if (known != m_files.constEnd() && known->modified == info.lastModified() && known->size == info.size())
        return known->family;
    // Reached for a new path or a changed file. The old id has to be released before insert
    // overwrites the entry, or nothing could unregister it later.
    letGo(file);
    Registered registered;
    registered.id = QFontDatabase::addApplicationFont(file);
    const QStringList families = QFontDatabase::applicationFontFamilies(registered.id);
    // A file Qt cannot load gets id -1 and an empty list. Nothing is stored then, so the next call
    // tries the file again.
    if (families.isEmpty()) {
        QFontDatabase::removeApplicationFont(registered.id);
        return QString();
    }
    registered.family = families.first();
    registered.modified = info.lastModified();
    registered.size = info.size();
    m_files.insert(file, registered);
    return registered.family;
}

void BoardFontFamilies::letGo(const QString &file)
{
    const auto known = m_files.find(file);
    if (known == m_files.end())
        return;
    QFontDatabase::removeApplicationFont(known->id);
    m_files.erase(known);
}

} // namespace VyoPainterBase
