#pragma once

#include "VyoPainterBase/command/boardfile/EdbCommandBuilder.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>

class QDataStream;

namespace VyoPainterBase {

class VYOEdbFileHeader;
class BoardControl;
struct TransMatrix;

// The bodies of board files of versions 40, 30 and 20 (and of the boards the
// legacy upgrade turns into version 30), read into what the version-50
// reader makes, by the same builders and under the same bounds: records and
// the points they can hold are counted before anything is built, every
// count is bounded by the bytes left, the page layout is the board's rule,
// and the pictures draw on the builder's budget. A record the reader cannot
// read whole stops the reading: what came before it is built, and the
// answer is false. One object per decoding, on its caller's thread.
class EdbOlderBodies
{
public:
    // The builder outlives this object.
    EdbOlderBodies(QPointer<BoardControl> controller, EdbCommandBuilder &builder);

    // A version-40 file; in stands just behind the version field. The
    // header takes the file's layout only when it is read and accepted.
    bool convertEdb40Data(EdbCommands &commands, const QByteArray &file, QDataStream &in,
                          const TransMatrix &transform, QList<VyoXUuid> &itemIds,
                          QMap<VyoXUuid, VyoXUuid> &pendingPictures, VYOEdbFileHeader &header,
                          EdbPictures &pictures);
    // A version-30 or version-20 body (any other version is refused); in
    // stands just behind the version field. Its layout is 1280 wide and
    // 590 high a page, page count 0 meaning 50.
    bool convertEdb30Data(EdbCommands &commands, quint16 version, QDataStream &in, const TransMatrix &transform,
                          QList<VyoXUuid> &itemIds, QMap<VyoXUuid, VyoXUuid> &pendingPictures,
                          EdbPictures &pictures);
    // The skin rotation angle of a version-40 file; 0 without one.
    static int skinAngle40(const QByteArray &file);
    // The records of the last body that were not read whole: geometry off
    // any board, a text cut to what a box shows, counts beyond their
    // record, more points than a stroke holds, a picture the board refuses.
    int unreadItems() const { return m_unread; }

private:
    struct Record40;
    struct Record30;
    void build40(const Record40 &record, const QByteArray &bytes, EdbCommands &commands, QList<VyoXUuid> &itemIds,
                 QMap<VyoXUuid, VyoXUuid> &pendingPictures, EdbPictures &pictures);
    void build30(const Record30 &record, bool withRotation, EdbCommands &commands, QList<VyoXUuid> &itemIds,
                 QMap<VyoXUuid, VyoXUuid> &pendingPictures, EdbPictures &pictures);
    // Fresh ids and z-value for the next record; its item id joins itemIds.
    void takeIds(VyoXUuid &itemId, VyoXUuid &commandId, int &z, QList<VyoXUuid> &itemIds);
    void markUnread();
    QPointF toBoard(double x, double y) const;
    QPointF toBoardSize(double x, double y) const;

    QPointer<BoardControl> m_controller;
    EdbCommandBuilder &m_builder;
    double m_pageWidth = 1280.0;
    double m_extent = 29500.0;
    double m_dx = 0.0;
    double m_dy = 0.0;
    bool m_damaged = false;
    int m_unread = 0;
};

} // namespace VyoPainterBase
