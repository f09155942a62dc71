#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace VyoPainterBase {

class BoardSceneFace;

// Command data from elsewhere onto one board: stored or received batches
// replayed as the board's entry content, single received blocks, and the
// commands of a sibling board applied as if drawn here. A host that
// connects a sibling's sendIpcData to receiveIpc must trust that board:
// nothing checks who sent the data. GUI thread.
class BoardRemoteData
{
public:
    // True when the caller is to report the (empty) data loaded at once.
    static bool replay(BoardSceneFace *scene, const QList<QByteArray> &data, bool reportLoaded, bool replayFlag);
    // An empty block for this board starts it anew on its first page.
    void receive(BoardSceneFace *scene, const QString &name, const QByteArray &block, bool isRealTimeData);
    // One encoded command, scaled to the page width and the strip height.
    static void receiveIpc(BoardSceneFace *scene, const QString &name, const QByteArray &data, double width,
                           double height);
    // Once a block arrived, for the rest of the board's life.
    bool isReceiving() const { return m_receiving; }
    // Received a block, or the scene sent one.
    bool hasExchanged(BoardSceneFace *scene) const;

private:
    bool m_receiving = false;
};

} // namespace VyoPainterBase
