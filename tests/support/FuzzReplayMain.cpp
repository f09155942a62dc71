// The main of a fuzz target's replay: the target's own seeds, then every file
// of the folders (or the files) given as arguments, each handed once to the
// target, as libFuzzer would. Ends non-zero when nothing was replayed; a
// fault in the target ends it as a crash.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
QList<QByteArray> ocuviFuzzSeeds();

namespace {

void replay(const QByteArray &input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
}

int replayPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        replay(file.readAll());
        return 1;
    }
    int count = 0;
    const QStringList names = QDir(path).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names)
        count += replayPath(QDir(path).filePath(name));
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    int count = 0;
    for (const QByteArray &seed : ocuviFuzzSeeds()) {
        replay(seed);
        ++count;
    }
    for (int index = 1; index < argc; ++index)
        count += replayPath(QString::fromLocal8Bit(argv[index]));
    std::printf("replayed %d inputs\n", count);
    return count > 0 ? 0 : 1;
}
