#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

namespace VyoPainterBase {

class BaseItemData;
class CommandBase;
class VyoSnapshot;

// The controller's tables of commands on their way, keyed by id text: its
// own commands until their echo, gestures still running, batch parts until
// their package, and the held steps of strokes not yet confirmed. It never
// applies a command: it answers which one the controller applies next.
// The controller owns it. Interface thread only.
class CommandLedger
{
public:
    using Command = std::shared_ptr<CommandBase>;

    // What the controller does with a remote stage of a gesture, in this
    // order: apply (as remote), offer to the history, end the gesture.
    struct RemoteStep
    {
        Command apply;
        Command record;
        // A begin the history refuses waits in the remote gesture table.
        bool keepWhenRefused = false;
        // The gesture's end: out of the remote table and the history's
        // gestures in progress.
        bool endsGesture = false;
    };

    // ---- own commands awaiting their echo ----
    // Into the sent table and at the end of the echo-wait list.
    void holdSent(const Command &command);
    // Out of the sent table and the echo-wait list; null when not sent.
    Command takeSent(const QString &key);
    // The begin a local move or end joins: sent, else echoed.
    Command ownGesture(const QString &key) const;
    // A stage without the sync flag: its gesture leaves the sent table, at
    // its end the echoed table too.
    void forgetUnsynced(const QString &key, bool end);
    // Local commands in the order applied, until their echo.
    const QList<Command> &echoWaiting() const { return m_echoWaitList; }

    // ---- strokes not yet confirmed ----
    void holdDraw(const QString &key, const QByteArray &bytes) { m_heldDraws[key].append(bytes); }
    QList<QByteArray> takeHeldDraws(const QString &key) { return m_heldDraws.take(key); }
    // A stroke that ends unconfirmed is never sent nor echoed: its held
    // steps go, and it leaves the echo tables.
    void forgetUnconfirmed(const VyoXUuid &id);

    // ---- remote gestures ----
    // Marks the command and moves it and what it continues through the
    // tables; a gesture it continues is merged with it.
    RemoteStep remoteStage(const Command &command, VyoSnapshot *snapshot);
    void keepRemoteGesture(const Command &command);
    void endRemoteGesture(const QString &key) { m_remoteGestureTable.remove(key); }
    // A begin or move (running) refreshes the gesture's time; an end drops it.
    void noteGestureTime(const QString &key, bool running, qint64 now);
    // Keys of gestures silent for more than the limit (s), in table order.
    QList<QString> silentGestures(qint64 now, qint64 limitSeconds) const;
    // The command a silent gesture's key finishes: a local batch part, a
    // gesture in the history in progress or a remote one; null without one.
    Command unfinished(const QString &key, VyoSnapshot *snapshot) const;
    // Out of the time and remote tables and the history's gestures in
    // progress.
    void dropSilent(const QList<QString> &keys, VyoSnapshot *snapshot);

    // ---- batch parts ----
    void collectBatchPart(const Command &command, bool isLocal);
    // The parts a package took: out of the local table, else the remote one.
    void dropBatchParts(const QList<VyoXUuid> &ids);

    // Held commands of the ids in order (sent, echoed, then the batch
    // tables); unknown ids are skipped.
    QList<Command> find(const QList<VyoXUuid> &ids) const;
    // The items every held command still holds.
    QList<QPointer<BaseItemData>> heldItems() const;

    // A clear of the board: held draws first, then (after the history's
    // clear) the echo tables; a clear of the items drops the running
    // gestures and batches.
    void dropHeldDraws() { m_heldDraws.clear(); }
    void dropEchoes();
    void dropGestures();
    // The sent table and the echo-wait list, as the controller goes.
    void dropSent();

private:
    // A gesture in the history's gestures in progress, else in the remote
    // gesture table.
    Command remoteGesture(const VyoXUuid &id, VyoSnapshot *snapshot) const;

    QList<Command> m_echoWaitList;
    // One-step commands and gesture begins sent and waiting for their echo;
    // local gestures whose begin came back; remote gestures; when each
    // remote gesture last moved; batch parts; encoded steps of strokes not
    // yet confirmed.
    QHash<QString, Command> m_sentTable;
    QHash<QString, Command> m_echoedTable;
    QHash<QString, Command> m_remoteGestureTable;
    QHash<QString, qint64> m_gestureTimes;
    QHash<QString, Command> m_localBatchTable;
    QHash<QString, Command> m_remoteBatchTable;
    QHash<QString, QList<QByteArray>> m_heldDraws;
};

} // namespace VyoPainterBase
