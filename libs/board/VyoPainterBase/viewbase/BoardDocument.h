#pragma once

#include "VyoPainterBase/command/boardfile/VYOEDBDecodeHelp.h"
#include "VyoPainterBase/viewbase/BoardFaceLink.h"

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QString>

namespace VyoPainterBase {

class VyoDataMngr;
struct MoleFileInfo;
class BoardSceneFace;

// The board's document as its scene holds it: name, kind and online state,
// the entry replay, the files (saving, loading and autosaving through the
// scene's document store) and what the store says of its content. Without a
// scene or store nothing happens and the answers are false, 0 or empty.
// Interface thread only.
class BoardDocument
{
public:
    // Not owned.
    explicit BoardDocument(BoardSceneFace *scene = nullptr);

    QPointer<VyoDataMngr> store() const;
    QString name() const;
    void setName(const QString &name, int boardType) const;
    int boardType() const;
    void setOnline(bool online) const;
    bool isOnline() const;
    void setShowMenuWhenInsertText(bool show) const;
    bool isShowMenuWhenInsertText() const;
    // The entry replay of what the scene holds, with its progress bar.
    void startEntryReplay() const;
    // Whole pages from the top of the strip (the fallback without a scene)
    // down to the lowest item, at least 1; 0 without page height or count.
    int validPageCount(const QRectF &fallbackStrip, int pageHeight, int pageCount) const;
    bool save(const QString &path, ShapeSaveFlag what, bool encrypted) const;
    bool write(QByteArray &bytes, ShapeSaveFlag what, bool encrypted) const;
    quint16 skinImageAngle(QByteArray &bytes) const;
    void setAutoSavePath(const QString &folder, const QString &name, bool encrypted) const;
    void autosave(bool background) const;
    bool isChanged() const;
    void setChanged(bool changed) const;
    bool load(const QString &path, bool encrypted, bool hasProgressBar) const;
    // The file read off the interface thread, then opened as load does.
    void loadInBackground(const QString &path, bool encrypted, bool hasProgressBar) const;
    bool read(QByteArray &bytes, bool hasProgressBar, bool skipLimit, bool async) const;
    void loadAutosaved() const;
    // Board data of the .eds form, read by the scene.
    void readEds(const QByteArray &bytes) const;
    bool isEmpty() const;
    // Changed items of a homework board (the scene's count).
    int modifiedCount() const;
    void setExtremePage(double height) const;
    bool isDownloadingPixmap() const;
    void setCosDownloadDomain(const QMap<QString, QString> &domains) const;
    // The file record as a command of the named board to the other boards;
    // nothing without a controller.
    void sendFileInfo(const MoleFileInfo &info, const QString &boardName) const;

private:
    BoardFaceLink<BoardSceneFace> m_scene;
};

} // namespace VyoPainterBase
