#include "LocalVideoCopy.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <memory>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

} // namespace

bool LocalVideoCopy::isSameFile(const QString &source, const QString &target)
{
    const QString canonical = QFileInfo(source).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(target).canonicalFilePath();
}

bool LocalVideoCopy::copy(const QString &source, const QString &target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(kCopyChunk);
        if (chunk.isEmpty() || output.write(chunk) != chunk.size()) {
            output.cancelWriting();
            return false;
        }
    }
    // The last buffered bytes fail on a full disk here, and commit() would
    // not notice: it renames whatever reached the disk.
    if (!output.flush()) {
        output.cancelWriting();
        return false;
    }
    return output.commit();
}

// The result is written by the worker and read only after it has ended.
bool LocalVideoCopy::copyInBackground(const QString &source, const QString &target)
{
    bool copied = false;
    std::unique_ptr<QThread> worker(QThread::create([&] { copied = copy(source, target); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    return copied;
}
