/*
 * Passes file requests on to the data manager of the scene it was given. The manager is fetched
 * through store() in each call and never kept, so a scene that has been destroyed, which QPointer
 * turns to null, makes the call do nothing. Yes-or-no questions join the manager and its answer
 * with &&, so a missing manager reads as false, except in isEmpty(). readEds() needs only the
 * scene.
 */
#include "BoardDocumentFiles.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"

namespace VyoPainterBase {

BoardDocumentFiles::BoardDocumentFiles(VyoGraphicsScene *scene)
    : m_scene(scene)
{
}

QPointer<VyoDataMngr> BoardDocumentFiles::store() const
{
    return m_scene ? m_scene->getDataMngr() : nullptr;
}

bool BoardDocumentFiles::save(const QString &path, ShapeSaveFlag what, bool encrypted) const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    // False stands both for a missing store and for a save the store reports as failed; callers
    // cannot tell the two apart.
    return dataMngr && dataMngr->save(path, what, encrypted);
}

bool BoardDocumentFiles::write(QByteArray &bytes, ShapeSaveFlag what, bool encrypted) const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    return dataMngr && dataMngr->write(bytes, what, encrypted);
}

quint16 BoardDocumentFiles::skinImageAngle(QByteArray &bytes) const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    // 0 is also the answer without a store, so it does not prove that the bytes were looked at.
    return dataMngr ? dataMngr->getSkinImageAngle(bytes) : 0;
}

void BoardDocumentFiles::setAutoSavePath(const QString &folder, const QString &name, bool encrypted) const
{
    // The pointer declared in the condition is the one tested and used, so the store is looked up
    // once per call.
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->setAutoSavePath(folder, name, encrypted);
}

void BoardDocumentFiles::autosave(bool background) const
{
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->autosaveEdb(background);
}

bool BoardDocumentFiles::isChanged() const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    return dataMngr && dataMngr->isContextChanged();
}

void BoardDocumentFiles::setChanged(bool changed) const
{
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->setContextChanged(changed);
}

bool BoardDocumentFiles::load(const QString &path, bool encrypted, bool hasProgressBar) const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    return dataMngr && dataMngr->load(path, encrypted, hasProgressBar);
}

bool BoardDocumentFiles::read(QByteArray &bytes, bool hasProgressBar, bool skipLimit, bool async) const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    return dataMngr && dataMngr->read(bytes, hasProgressBar, skipLimit, async);
}

void BoardDocumentFiles::loadAutosaved() const
{
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->loadAutosavedEdb();
}

void BoardDocumentFiles::readEds(const QByteArray &bytes) const
{
    // Goes round store(): the scene reads these bytes itself, even when it has no data manager.
    if (m_scene)
        m_scene->readEdsData(bytes);
}

bool BoardDocumentFiles::isEmpty() const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    // Turned round from the other questions: a board without a store counts as empty, so the
    // answer is true then.
    return !dataMngr || dataMngr->getBlackBoardItemCount() == 0;
}

void BoardDocumentFiles::setExtremePage(double height) const
{
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->setExtremePage(height);
}

bool BoardDocumentFiles::isDownloadingPixmap() const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    return dataMngr && dataMngr->getPixmapMngr()->isDownloading();
}

void BoardDocumentFiles::setCosDownloadDomain(const QMap<QString, QString> &domains) const
{
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->getPixmapMngr()->setCosDownloadDomain(domains);
}

} // namespace VyoPainterBase
