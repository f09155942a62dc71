// Arbitrary bytes as the teleprompter's index, as another program or a cut
// write leaves it: the store loads it, the editor's checks and reader judge
// every script file it names (which a seed points at a FIFO, a link and a
// file outside the folder), and the list is written back whole.
#include "studiodesk/teleprompter/PrompterManager.h"

#include "FuzzTarget.h"
#include "TempHome.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

#include <sys/stat.h>

namespace {

QString folder()
{
    return UserFolders::dataDir() + QStringLiteral("/teleprompter/0");
}

QByteArray indexOf(const QStringList &files)
{
    QJsonArray entries;
    for (const QString &file : files)
        entries.append(QJsonObject{{QStringLiteral("prompterID"), QStringLiteral("{%1}").arg(entries.size())},
                                   {QStringLiteral("prompterTitle"), QStringLiteral("T")},
                                   {QStringLiteral("contextbref"), QStringLiteral("brief")},
                                   {QStringLiteral("saveFile"), file}});
    return QJsonDocument(QJsonObject{{QStringLiteral("prompterlist"), entries}}).toJson();
}

// A folder of scripts with the hostile neighbours every input may name.
void prepareFolder(const QString &outside)
{
    QDir().mkpath(folder());
    QFile own(folder() + QStringLiteral("/own.txt"));
    if (own.open(QIODevice::WriteOnly))
        own.write("own words");
    QFile secret(outside);
    if (secret.open(QIODevice::WriteOnly))
        secret.write("private words");
    mkfifo(QFile::encodeName(folder() + QStringLiteral("/fifo.txt")).constData(), 0600);
    QFile::link(QStringLiteral("/dev/zero"), folder() + QStringLiteral("/zero.txt"));
    QFile::link(outside, folder() + QStringLiteral("/link.txt"));
}

QString outsidePath()
{
    static TempHome home;
    return home.path() + QStringLiteral("/private.txt");
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

QList<QByteArray> ocuviFuzzSeeds()
{
    const QString f = UserFolders::dataDir() + QStringLiteral("/teleprompter/0");
    return {indexOf({f + QStringLiteral("/own.txt")}),
            indexOf({f + QStringLiteral("/fifo.txt"), f + QStringLiteral("/zero.txt"), f + QStringLiteral("/link.txt"),
                     outsidePath(), f + QStringLiteral("/../own.txt"), QStringLiteral("relative.txt")}),
            QByteArray("{\"prompterlist\":{\"a\":1}}"), QByteArray("prompter?")};
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static int appArgc = 1;
    static char *appArgv[] = {(*argv)[0], nullptr};
    static QCoreApplication app(appArgc, appArgv);
    qInstallMessageHandler(quiet);
    prepareFolder(outsidePath());
    FuzzTarget::writeSeedsIfEmpty(*argc, *argv, ocuviFuzzSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString index = folder() + QStringLiteral("/prompterdatainfo.ini");
    {
        QFile file(index);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    PrompterManager store;
    store.loadPrompterDataByConfig();
    const QString canonical = QFileInfo(folder()).canonicalFilePath();
    for (const PrompterInfo &info : store.getPrompterList()) {
        if (!store.isUsableScriptFile(info.saveFile))
            continue;
        // What the editor would open lies in the folder, as a regular file.
        const QFileInfo file(info.saveFile);
        if (file.isSymLink() || !file.isFile() || QFileInfo(file.absolutePath()).canonicalFilePath() != canonical)
            std::abort();
        bool whole = true;
        const std::optional<QByteArray> text = PrompterManager::readScriptFile(info.saveFile, &whole);
        if (text && text->size() > PrompterManager::kScriptReadBytes)
            std::abort();
    }
    store.setPrompterList(store.getPrompterList());
    QFile secret(outsidePath());
    if (!secret.open(QIODevice::ReadOnly) || secret.readAll() != "private words")
        std::abort();
    return 0;
}
