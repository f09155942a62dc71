/*
 * Hands document requests to the scene, or through store() to the scene's data store, and answers
 * with a neutral value when either is missing. It keeps nothing but the link to the scene; the
 * store is fetched anew for each call and held in a QPointer while the call runs. Two methods do
 * work of their own: validPageCount computes a page number from the items' extent, and
 * sendFileInfo builds a command and gives it to the board controller.
 */
#include "BoardDocument.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandFileInfo.h"
#include "VyoPainterBase/command/boardfile/VYOEDBDecodeHelp.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/viewbase/BoardSceneFace.h"

namespace VyoPainterBase {

BoardDocument::BoardDocument(BoardSceneFace *scene)
    : m_scene(scene)
{
}

QPointer<VyoDataMngr> BoardDocument::store() const
{
    return m_scene ? m_scene->getDataMngr() : nullptr;
}

QString BoardDocument::name() const
{
    return m_scene ? m_scene->getName() : QString();
}

void BoardDocument::setName(const QString &name, int boardType) const
{
    if (m_scene)
        m_scene->setName(name, boardType);
}

int BoardDocument::boardType() const
{
    return m_scene ? m_scene->getBoardType() : 0;
}

void BoardDocument::setOnline(bool online) const
{
    if (m_scene)
        m_scene->setOnline(online);
}

bool BoardDocument::isOnline() const
{
    return m_scene && m_scene->isOnline();
}

void BoardDocument::setShowMenuWhenInsertText(bool show) const
{
    if (m_scene)
        m_scene->setShowMenuWhenInsertText(show);
}

bool BoardDocument::isShowMenuWhenInsertText() const
{
    return m_scene && m_scene->isShowMenuWhenInsertText();
}

void BoardDocument::startEntryReplay() const
{
    if (m_scene)
        m_scene->startProcessEntryClassroom(true);
}

int BoardDocument::validPageCount(const QRectF &fallbackStrip, int pageHeight, int pageCount) const
{
    const QRectF strip = m_scene ? m_scene->graphicsScene()->sceneRect() : fallbackStrip;
    // The strip's bottom is the lower limit of the measured area, so items beyond it add no pages.
    // It is used as it stands when there is no scene or no store.
    double bottom = strip.bottom();
    if (m_scene && m_scene->getDataMngr()) {
        // An empty board measures an empty rectangle: one page.
        bottom = qMin(m_scene->getDataMngr()->itemsBoundingRect().bottom(), strip.bottom());
    }
    int height = int(bottom - strip.top());
    // Lifts an empty or nearly empty board to one full page.
    if (height < pageHeight)
        height = pageHeight;
    const int total = pageHeight * pageCount;
    // Guards the division and remainder below, which would otherwise divide by 0 when the page
    // height or the page count is 0.
    if (total == 0)
        return 0;
    // The page count is a factor of both numbers, so the result is the height over the page
    // height, rounded up. With a height of 2500, pages of 1000 and a count of 3, 7500 / 3000 gives
    // 2 with a remainder, hence 3 pages.
    const int scaled = height * pageCount;
    return scaled / total + (scaled % total ? 1 : 0);
}

bool BoardDocument::save(const QString &path, ShapeSaveFlag what, bool encrypted) const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    return dataMngr && dataMngr->save(path, what, encrypted);
}

bool BoardDocument::write(QByteArray &bytes, ShapeSaveFlag what, bool encrypted) const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    return dataMngr && dataMngr->write(bytes, what, encrypted);
}

quint16 BoardDocument::skinImageAngle(QByteArray &bytes) const
{
    // A store can only come from a scene, so this test also covers the use of m_scene below.
    if (!store())
        return 0;
    // The angle is narrowed to 16 unsigned bits.
    return quint16(VYOEDBDecodeHelp(m_scene->getController().data()).getSkinImageAngle(bytes));
}

void BoardDocument::setAutoSavePath(const QString &folder, const QString &name, bool encrypted) const
{
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->setAutoSavePath(folder, name, encrypted);
}

void BoardDocument::autosave(bool background) const
{
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->autosaveEdb(background);
}

bool BoardDocument::isChanged() const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    return dataMngr && dataMngr->isContextChanged();
}

void BoardDocument::setChanged(bool changed) const
{
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->setContextChanged(changed);
}

bool BoardDocument::load(const QString &path, bool encrypted, bool hasProgressBar) const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    // False means either that there is no store or that the store itself answered false.
    return dataMngr && dataMngr->load(path, encrypted, hasProgressBar);
}

void BoardDocument::loadInBackground(const QString &path, bool encrypted, bool hasProgressBar) const
{
    // Nothing is returned, so a missing store goes unreported here; a caller that must know can
    // ask store() first.
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->loadInBackground(path, encrypted, hasProgressBar);
}

bool BoardDocument::read(QByteArray &bytes, bool hasProgressBar, bool skipLimit, bool async) const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    return dataMngr && dataMngr->read(bytes, hasProgressBar, skipLimit, async);
}

void BoardDocument::loadAutosaved() const
{
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->loadAutosavedEdb();
}

void BoardDocument::readEds(const QByteArray &bytes) const
{
    // Goes straight to the scene, so this method does not look for a store.
    if (m_scene)
        m_scene->readEdsData(bytes);
}

bool BoardDocument::isEmpty() const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    // A board without a store counts as empty, so this query answers true where the others here
    // answer false.
    return !dataMngr || dataMngr->getBlackBoardItemCount() == 0;
}

int BoardDocument::modifiedCount() const
{
    return m_scene ? m_scene->getModifiedCount() : 0;
}

void BoardDocument::setExtremePage(double height) const
{
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->setExtremePage(height);
}

bool BoardDocument::isDownloadingPixmap() const
{
    const QPointer<VyoDataMngr> dataMngr = store();
    return dataMngr && dataMngr->getPixmapMngr()->isDownloading();
}

void BoardDocument::setCosDownloadDomain(const QMap<QString, QString> &domains) const
{
    // Domains given while there is no store are not kept for later and must be set again once
    // there is one.
    if (const QPointer<VyoDataMngr> dataMngr = store())
        dataMngr->getPixmapMngr()->setCosDownloadDomain(domains);
}

void BoardDocument::sendFileInfo(const MoleFileInfo &info, const QString &boardName) const
{
    // This path needs the board controller rather than the store, so it works on a scene whatever
    // its store is.
    const QPointer<BoardControl> controller = m_scene ? m_scene->getBoardControl() : nullptr;
    if (!controller)
        return;
    // The cast is needed to reach setFileInfo. The command's id comes from the same controller
    // that handles the command below.
    auto command = std::dynamic_pointer_cast<CommandFileInfo>(
        CommandBase::createCommand(boardName, CommandTypeFileInfo, controller->createCommandId()));
    // The record goes in before the command is handed over, so the controller receives it already
    // filled.
    command->setFileInfo(info);
    controller->handleLocalCommand(command);
}

} // namespace VyoPainterBase
