/*
 * Carries out one autosave request on the writer's thread. An empty body deletes the copy; any
 * other body is wrapped, enciphered on demand and put in place of the old file in one step.
 */
#include "VyoAutoSaveFile.h"

#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/utils/EdbWriter.h"

#include <QFile>
#include <QSaveFile>
#include <QtDebug>

namespace VyoPainterBase {

void VyoAutoSaveFile::autoSaveEdbFile(const QByteArray &body, const QString &path, QPointer<VyoMix> mix,
                                      bool isEncrypt)
{
    // Clears the writing flag on each way out, so that a stopped, emptied or failed request still
    // lets a later tick queue a new one.
    struct Done
    {
        std::atomic<bool> &writing;
        ~Done() { writing = false; }
    } done{m_writing};
    if (m_stop)
        return;
    if (body.isEmpty()) {
        removeCopy(path);
        return;
    }
    QByteArray bytes = wrapEdbBody(body, mix.data());
    if (isEncrypt) {
        if (mix)
            bytes = mix->crypt(bytes);
        else
            qInfo() << "VyoMix interface is null";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qInfo() << "autoSaveEdbFile -- fail to open file: " << path;
        return;
    }
    // A short write skips commit(), and QSaveFile then discards its temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        qInfo() << "autoSaveEdbFile -- fail to write file: " << path << file.errorString();
}

void VyoAutoSaveFile::removeCopy(const QString &path)
{
    if (!QFile::exists(path)) {
        qInfo() << "File does not exist.";
        return;
    }
    if (QFile::remove(path))
        qInfo() << "File removed successfully.";
    else
        qInfo() << "Failed to remove file.";
}

} // namespace VyoPainterBase
