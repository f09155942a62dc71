/*
 * Walks a newcomer through four pop-ups by letting each page call the next. execWithPos blocks
 * until its page is answered: a confirm leads on to the next page, anything else ends the guide.
 * The calls therefore nest, and the first page's method returns only once the whole guide is over.
 * The pages share the showing flag, raised before the first pop-up and lowered in endGuide, which
 * also tells the hub.
 */
#include "NoviceGuide.h"

#include "studiodesk/BridgeConnector.h"
#include "vyocommonlib/widgets/PopupDlgWithMask.h"

#include <QDebug>
#include <QWidget>

namespace {

const QString kGuideFolder = QStringLiteral(":/noviceguide/resources/newui/noviceguide/");
const QSize kPicturePageSize(514, 385);
const QSize kQualityPageSize(240, 214);
const QSize kRecordPageSize(240, 245);
constexpr int kPictureLeftInset = 214;

QString guidePicture(const char *name)
{
    return kGuideFolder + QLatin1String(name);
}

// Mask, delete on close, the movable base's dialog type, application-modal.
PopupDlgWithMask *picturePage(const QString &background, const QString &title, QVector<QString> pictures,
                              QVector<QString> headings, QVector<QString> lines, const QString &pageText,
                              QWidget *parent)
{
    return new PopupDlgWithMask(background, kPicturePageSize, kPictureLeftInset, 0, 0, 0, title, pictures, headings,
                                lines, pageText, NoviceGuide::tr("Next"), true, true, true, true, parent);
}

} // namespace

NoviceGuide::NoviceGuide(QWidget *page, QWidget *navigation, QWidget *toolBar, bool chineseUi)
    : QObject(page)
    , m_pPage(page)
    , m_pNavigation(navigation)
    , m_pToolBar(toolBar)
    , m_bChineseUi(chineseUi)
{
}

void NoviceGuide::showNoviceGuideFirstPage()
{
    qInfo() << "AAAAA---showNoviceGuideFirstPage";
    // A plain return rather than endGuide: this method has not raised the flag yet, so there is no
    // end to announce to the hub.
    if (!isShown(m_pNavigation))
        return;
    // Offset from the panel's top left corner: a panel at (0, 100) on the screen puts the pop-up
    // at (5, 82).
    const QPoint pos = m_pNavigation->mapToGlobal(QPoint(0, 0)) + QPoint(5, -18);
    const QString background = guidePicture(m_bChineseUi ? "stepOne_zn.png" : "stepOne_en.png");
    const QVector<QString> pictures = m_bChineseUi
                                          ? QVector<QString>{guidePicture("stepOnepic1_zh.png"),
                                                             guidePicture("stepOnepic2_zh.png")}
                                          : QVector<QString>{guidePicture("stepOnepic1.png"),
                                                             guidePicture("stepOnepic2.png")};
    // Must be set before execWithPos, because code that runs inside the pop-up's loop may ask
    // isShowing.
    m_bNoviceGuideShowing = true;
    PopupDlgWithMask *popup =
        picturePage(background, tr("New scene"), pictures, {tr("Scene templates"), tr("Switch scenes smoothly")},
                    {tr("Empower your creation needs"), tr("Enrich your videos by 1 clicking")},
                    QStringLiteral("1/4"), m_pPage);
    if (popup->execWithPos(pos) == PopupDlgWithMask::ExecConfirm)
        showNoviceGuideSecondPage();
    else
        endGuide();
    // Reached after the last page that was opened has closed, not just after the first.
    qInfo() << "AAAAA---showNoviceGuideFirstPage---end";
}

void NoviceGuide::showNoviceGuideSecondPage()
{
    // Checked again on each page, since the panel can be hidden or destroyed while the previous
    // page's loop runs. By now the flag is set, so leaving has to go through endGuide.
    if (!isShown(m_pNavigation)) {
        endGuide();
        return;
    }
    // Where the first page was, so Next stays under the pointer; the page's
    // picture points further down, at the sources.
    const QPoint pos = m_pNavigation->mapToGlobal(QPoint(0, 0)) + QPoint(5, -18);
    const QString background = guidePicture(m_bChineseUi ? "stepTwo_zn.png" : "stepTwo_en.png");
    const QVector<QString> pictures{guidePicture(m_bChineseUi ? "stepTwoPic1_zh.png" : "stepTwoPic1.png"),
                                    guidePicture("stepTwoPic2.png"), guidePicture("stepTwoPic3.png")};
    PopupDlgWithMask *popup = picturePage(
        background, tr("Arrange sources"), pictures,
        {tr("Multi sources supported"), tr("Adjust order or layer"), tr("Animated effects for fun")},
        {tr("Easily add different type of sources"), tr("Drag and drop to arrange sources"),
         tr("Improve your visual expression")},
        QStringLiteral("2/4"), m_pPage);
    if (popup->execWithPos(pos) == PopupDlgWithMask::ExecConfirm)
        showNoviceGuideQualityPage();
    else
        endGuide();
}

void NoviceGuide::showNoviceGuideQualityPage()
{
    if (!isShown(m_pToolBar)) {
        endGuide();
        return;
    }
    QPoint pos = m_pToolBar->mapToGlobal(QPoint(m_pToolBar->width() - 250, 0));
    // The page sits near the bar's right end and overlaps its top by 46 pixels. For a bar 1000
    // wide at (100, 700), x is 100 + 750 = 850 and y is 700 - 214 + 46 = 532, which puts the lower
    // edge at 746.
    pos.setY(pos.y() - kQualityPageSize.height() + 46);
    const int side = m_bChineseUi ? 0 : -2;
    auto *popup = new PopupDlgWithMask(guidePicture("stepFour.png"), kQualityPageSize, side, 0, side, 64,
                                       tr("Video quality"),
                                       tr("Click here to change the screen mode and video quality."),
                                       QStringLiteral("3/4"), tr("Next"), true, true, true, true, m_pPage);
    if (popup->execWithPos(pos) == PopupDlgWithMask::ExecConfirm)
        showNoviceGuideRecordPage();
    else
        endGuide();
}

void NoviceGuide::showNoviceGuideRecordPage()
{
    if (!isShown(m_pToolBar)) {
        endGuide();
        return;
    }
    // Centred on the bar's width: with 1000 pixels the page starts (1000 - 240) / 2 = 380 from the
    // bar's left edge. Its top lies 245 - 132 = 113 pixels above the bar's top.
    QPoint pos = m_pToolBar->mapToGlobal(QPoint((m_pToolBar->width() - kRecordPageSize.width()) / 2, 0));
    pos.setY(pos.y() - kRecordPageSize.height() + 132);
    auto *popup = new PopupDlgWithMask(guidePicture(m_bChineseUi ? "stepFive_zn.png" : "stepFive_en.png"),
                                       kRecordPageSize, 4, 0, 4, 114, tr("Record"),
                                       tr("Click here to start recording."), QStringLiteral("4/4"), tr("Got it "),
                                       true, true, true, true, m_pPage);
    // The result is not looked at, because the last page ends the guide whichever way it closes.
    popup->execWithPos(pos);
    endGuide();
}

bool NoviceGuide::isShown(const QWidget *anchor) const
{
    // isVisible is also false when a parent is hidden, so a control inside a hidden panel counts
    // as not shown. A destroyed control arrives here as null.
    return anchor && anchor->isVisible();
}

// A started guide gets here once, as each page either opens the next or calls this. The flag is
// lowered before the signal, so a hub listener that asks isShowing gets false.
void NoviceGuide::endGuide()
{
    m_bNoviceGuideShowing = false;
    emit BridgeConnector::getInstance()->signalNotifyNoviceGuideClose();
}
