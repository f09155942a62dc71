#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

namespace VyoPainterBase {

class VyoMix;

// Writes a board's autosave copy. The board's thread serialises the items
// into a body (they are its own); this writer, on the data manager's worker
// thread, puts the container around it, compresses and enciphers it through
// the host hook and writes it through a temporary file renamed over the old
// copy, so an end in between leaves the previous copy whole. Requests queue
// on that thread, one after the other, immediate ones included.
class VyoAutoSaveFile : public QObject
{
    Q_OBJECT

public:
    VyoAutoSaveFile() = default;

    // Set by the board's thread when it hands a request over, cleared here
    // when it is done: a tick that finds it set drops its request. Any thread.
    bool isWriting() const { return m_writing; }
    void markWriting() { m_writing = true; }
    // While set, a request that starts leaves the file as it is. Any thread.
    void setStatus(bool isDestroy) { m_stop = isDestroy; }
    bool isStopped() const { return m_stop; }

signals:
    void saveEdbFile(const QByteArray &body, const QString &path, QPointer<VyoPainterBase::VyoMix> mix,
                     bool isEncrypt);

public slots:
    // Writes the copy of the body, or removes the file when body is empty
    // (a board without items). The writer's thread.
    void autoSaveEdbFile(const QByteArray &body, const QString &path, QPointer<VyoPainterBase::VyoMix> mix,
                         bool isEncrypt);

private:
    void removeCopy(const QString &path);

    std::atomic<bool> m_writing{false};
    std::atomic<bool> m_stop{false};
};

} // namespace VyoPainterBase
