#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

class QThread;

namespace VyoPainterBase {

class VyoAutoSaveFile;
class VyoMix;

// The board's autosave copy: where it goes, whether it is enciphered, and
// its writer on a worker thread of its own, both made at the first copy.
// It stands alone because it only ever sees bytes the board has already
// serialised. Interface thread; the writer runs on the worker thread.
class BoardAutoSaveCopy
{
public:
    BoardAutoSaveCopy() = default;
    ~BoardAutoSaveCopy();
    BoardAutoSaveCopy(const BoardAutoSaveCopy &) = delete;
    BoardAutoSaveCopy &operator=(const BoardAutoSaveCopy &) = delete;

    // "<folder>/<fileName>", the folder made with its parents, else the
    // per-user data folder.
    void setTarget(const QString &folder, const QString &fileName, bool isEncrypt);
    // Empty while autosave is off.
    QString path() const { return m_path; }
    bool isEncrypt() const { return m_encrypt; }
    // A copy handed over is still on its way.
    bool isWriting() const;
    // The body queued to the writer's thread.
    void queue(const QByteArray &body, const QPointer<VyoMix> &mix);
    // The body written on the writer's thread, after any copy queued before
    // it, before this returns.
    void writeNow(const QByteArray &body, const QPointer<VyoMix> &mix);
    // A copy on its way is left unwritten and the worker thread ends.
    void stop();

private:
    VyoAutoSaveFile *writer();

    QString m_path;
    bool m_encrypt = true;
    QThread *m_thread = nullptr;
    // Lives on m_thread, deleted when it ends.
    VyoAutoSaveFile *m_writer = nullptr;
};

} // namespace VyoPainterBase
