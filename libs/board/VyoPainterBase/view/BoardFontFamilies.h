#pragma once

#include <QMap>
#include <QString>

namespace VyoPainterBase {

// The board text's font family per language, registered with Qt from the
// board's font folder on first use. The process keeps one (instance); the
// first family found for a language stays, whatever folder a later board
// names. A missing file is tried again on the next call. GUI thread only.
class BoardFontFamilies
{
public:
    BoardFontFamilies() = default;
    BoardFontFamilies(const BoardFontFamilies &) = delete;
    BoardFontFamilies &operator=(const BoardFontFamilies &) = delete;

    static BoardFontFamilies &instance();

    // The family, or "" when the language's file is missing or holds none.
    QString load(const QString &fontType, const QString &fontFilePath);
    // fontFilePath + "/font/SourceHanSans<region>-Regular.otf"; "ja", "ko",
    // "zh-tw" (exact case) pick JP, KR, TW, anything else CN.
    static QString fontFile(const QString &fontType, const QString &fontFilePath);

private:
    QMap<QString, QString> m_families;
};

} // namespace VyoPainterBase
