#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

namespace VyoPainterBase {

// The board text's font family per language. The board's font folder may
// hold the language's Source Han Sans cut: while its file is there it is
// registered with Qt (once per version of the file; a file removed or
// replaced meanwhile is let go), else Debian's packaged face of the same
// design (Noto Sans CJK, fonts-noto-cjk) serves, else none. The file is
// looked at on every call, so fonts put into or taken out of the folder are
// seen. The process keeps one (instance). GUI thread only.
class BoardFontFamilies
{
public:
    BoardFontFamilies() = default;
    ~BoardFontFamilies();
    BoardFontFamilies(const BoardFontFamilies &) = delete;
    BoardFontFamilies &operator=(const BoardFontFamilies &) = delete;

    static BoardFontFamilies &instance();

    // The family, or "" when neither the folder's file nor the packaged
    // face is there.
    QString load(const QString &fontType, const QString &fontFilePath);
    // fontFilePath + "/font/SourceHanSans<region>-Regular.otf"; "ja", "ko",
    // "zh-tw" (exact case) pick JP, KR, TW, anything else CN.
    static QString fontFile(const QString &fontType, const QString &fontFilePath);
    // "Noto Sans CJK JP", "KR", "TC" or "SC" by the same rule.
    static QString packagedFamily(const QString &fontType);

private:
    struct Registered
    {
        int id = -1;
        QString family;
        QDateTime modified;
        qint64 size = 0;
    };
    // The folder's file as it stands; "" when it is not there or holds no
    // family.
    QString folderFamily(const QString &file);
    void letGo(const QString &file);

    // By file path.
    QHash<QString, Registered> m_files;
};

} // namespace VyoPainterBase
