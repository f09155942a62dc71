#pragma once

#include "VyoPainterBase/command/boardfile/EdbCommandBuilder.h"
#include "VyoPainterBase/model/utils/EdbWriter.h"
#include "VyoPainterBase/model/utils/TransMatrix.h"
#include "VyoPainterBase/model/utils/VYOEdbFileHeader.h"

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QHash>
#include <QRectF>
#include <QSet>
#include <QVector>
#include <QString>

#include <atomic>
#include <memory>

namespace VyoPainterBase {

class BaseItemData;
class CommandBase;
class BoardControl;
class VyoMix;
class VyoPixmapHelper;

// The board-file decoder: the container test, the body header of version 50,
// the skin angle, and the records read and handed to EdbCommandBuilder,
// which turns them into the board commands that re-create the items, with
// fresh ids and z-values from the controller. A file of more records than a
// board opens is refused before anything is built. One object serves one
// decoding, on the thread of its caller.
class VYOEDBDecodeHelp : public QObject
{
    Q_OBJECT

public:
    // What a file's container is.
    enum class Container {
        Version50,   // "edb" of version 50 or later, its body readable
        Older,       // another magic or an older version: the legacy front reads it
        Refused,     // a version-50 container whose body cannot be had
    };

    // Where the records start in a version-50 body, or why it is refused.
    struct BodyHeader
    {
        bool valid = false;
        int recordsOffset = 0;
        QString refusal;
    };

    explicit VYOEDBDecodeHelp(QPointer<BoardControl> controller);

    // The container of the file; body receives the version-50 body,
    // inflated through the controller's host hook when it is compressed.
    // refusal says why a version-50 container is refused.
    Container examineContainer(const QByteArray &file, QByteArray &body, QString *refusal = nullptr) const;
    // True for a version-50 container whose body could be had.
    bool checkHeader(const QByteArray &file, QByteArray &body) const;
    // Fills header from a version-50 body: page count and size, item count,
    // application version, save time, colour, skin. A page layout the board
    // refuses (VYOEdbFileHeader::isPageLayout) or a field running past the
    // body refuses the body; header is then left as it was.
    static BodyHeader readBodyHeader(const QByteArray &body, VYOEdbFileHeader &header);
    // The skin rotation angle stored in a version-50 or version-40 file; 0
    // without one.
    int getSkinImageAngle(QByteArray &file) const;
    // A file that is no version-50 board in the form the older readers
    // read: a version-40, -30 or -20 board as it is, a version-15 board and
    // a legacy JSON board as a version-30 board (empty when they cannot be
    // upgraded). In memory only.
    // unread (when given) receives the number of items a legacy JSON
    // board holds that cannot be read.
    static QByteArray upgradeLegacy(const QByteArray &file, int *unread = nullptr);

    // The items of the last decoding that are not read whole: geometry off
    // any board, a text cut to what a box shows, counts beyond their record,
    // a picture or group the board refuses. Any of them makes it read in part.
    int unreadItems() const { return m_unread; }
    // The one line a decoding with unread items logs.
    static void logUnread(int unread);

    void setDeferPictureStages(bool defer) { m_deferPictureStages = defer; }
    bool deferPictureStages() const { return m_deferPictureStages; }

    // A whole board file into commands (the skin command first), the ids of
    // its items, its pictures by item id and the pictures whose later
    // stages the caller sends (command id -> item id); an older file is
    // upgraded (upgradeLegacy) and read by EdbOlderBodies. False when the
    // file is refused or read only in part: a damaged container, a refused
    // header, no live controller, a record that is too short, runs past the
    // body or names a kind this board cannot create, or items not read whole
    // (unreadItems). What was built stays in the outputs; header is filled
    // only from a valid one (versions 50, 40).
    bool decode(EdbCommands &commands, const QByteArray &file, const TransMatrix &transform,
                QList<VyoXUuid> &itemIds, QMap<VyoXUuid, VyoXUuid> &pendingPictures, VYOEdbFileHeader &header,
                EdbPictures &pictures);
    // The records of a version-50 body; the same answer as decode.
    bool convertEdb50Data(EdbCommands &commands, const QByteArray &body, const TransMatrix &transform,
                          QList<VyoXUuid> &itemIds, QMap<VyoXUuid, VyoXUuid> &pendingPictures,
                          VYOEdbFileHeader &header, EdbPictures &pictures);

private:
    struct Record;
    // The version behind the magic of a container; 0 when there is none.
    static quint16 versionOf(const QByteArray &file);
    VyoMix *hostHook() const;
    void readRecord(QDataStream &in, const Record &record, EdbCommands &commands,
                    QMap<VyoXUuid, VyoXUuid> &pendingPictures, EdbPictures &pictures);
    void readShapeGroup(QDataStream &in, const Record &record, EdbCommands &commands);
    void readPicture(QDataStream &in, const Record &record, EdbCommands &commands,
                     QMap<VyoXUuid, VyoXUuid> &pendingPictures, EdbPictures &pictures);
    void markUnread();
    QPointF toBoard(float x, float y) const;
    QPointF toBoardSize(float x, float y) const;

    // The file being decoded: its page layout and the offsets.
    double m_pageWidth = 0.0;
    double m_extent = 0.0;
    TransMatrix m_transform;
    std::unique_ptr<EdbCommandBuilder> m_builder;
    // Record index -> item id, for the shape groups of this body.
    QHash<quint16, VyoXUuid> m_recordIds;
    // Indices a shape group lists: such records are not converted again.
    QSet<quint16> m_groupMembers;
    // Indices of the groups read so far, and of the members they took.
    QSet<quint16> m_groupRecords;
    QSet<quint16> m_claimedMembers;
    bool m_groupRefusalLogged = false;
    bool m_partial = false;
    int m_unread = 0;

    QPointer<BoardControl> m_controller;
    bool m_deferPictureStages = true;
};

} // namespace VyoPainterBase
