#pragma once

#include "VyoPainterBase/model/utils/VYOEDBDecodeHelp.h"

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QString>

namespace VyoPainterBase {

class VyoDataMngr;
class VyoGraphicsScene;

// The board's content as files: saving, loading and autosaving through the
// scene's document store, and what the store says of its content. Without a
// store nothing happens and the answers are false (0 for the angle).
// Interface thread only.
class BoardDocumentFiles
{
public:
    // Not owned.
    explicit BoardDocumentFiles(VyoGraphicsScene *scene);

    QPointer<VyoDataMngr> store() const;
    bool save(const QString &path, ShapeSaveFlag what, bool encrypted) const;
    bool write(QByteArray &bytes, ShapeSaveFlag what, bool encrypted) const;
    quint16 skinImageAngle(QByteArray &bytes) const;
    void setAutoSavePath(const QString &folder, const QString &name, bool encrypted) const;
    void autosave(bool background) const;
    bool isChanged() const;
    void setChanged(bool changed) const;
    bool load(const QString &path, bool encrypted, bool hasProgressBar) const;
    bool read(QByteArray &bytes, bool hasProgressBar, bool skipLimit, bool async) const;
    void loadAutosaved() const;
    // Board data of the .eds form, read by the scene.
    void readEds(const QByteArray &bytes) const;
    bool isEmpty() const;
    void setExtremePage(double height) const;
    bool isDownloadingPixmap() const;
    void setCosDownloadDomain(const QMap<QString, QString> &domains) const;

private:
    QPointer<VyoGraphicsScene> m_scene;
};

} // namespace VyoPainterBase
