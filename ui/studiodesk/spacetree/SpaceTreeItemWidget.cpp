/*
 * Draws one tree row and finds its logo. The constructor sorts the logo text with logoKind, which
 * leads to a built-in picture, a cell cut from the emoji sprite, or a cached or downloaded file. A
 * download ends in one of two slots that replace the picture later, so until then the row has an
 * empty logo. Hover, selection and name width are handled in eventFilter, which leaves presses to
 * the tree view; the tree then calls setSelected.
 */
#include "SpaceTreeItemWidget.h"

#include "studiodesk/spacetree/SpaceLogoCache.h"
#include "vyocommonlib/vyocommonlib.h"

#include "DownloadFileTask.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QThreadPool>

namespace {

const QSize kSpaceLogoSize(20, 20);
const int kEmojiCell = 66;
// The bracketed pair follows the code within this many characters.
const int kEmojiPairReach = 25;
const char kEmojiSprite[] = "emojis.png";
const char kEmojiIndex[] = "emoji.apple.ts";
const char kSpaceRowNameStyle[] = "QLabel{background:transparent; font-size:14px; font-weight:400; color:#000000;}";
const char kSpaceRowCheckStyle[] =
    "QLabel{background:transparent; image:url(:/surface/resources/surface/spacetree/checked.svg);}";
const char kSpaceRowStyle[] = "QWidget#%1{border:none; border-radius:8px; background:%2;}";

QPixmap cutLogo(const QPixmap &source)
{
    QPixmap logo;
    vyocommonlib::scaleAndClipPixmap(source, kSpaceLogoSize, 0, logo);
    return logo;
}

// One or two digits of the index's bracketed pair.
int pairNumber(QString digits, bool first, bool *ok)
{
    // The caller passes two characters, which hold either a two-digit number or one digit and the
    // comma. For "[3,12]" the first pair is "3,", giving 3, and the last is "12"; for "[12,5]"
    // they are "12" and ",5", giving 12 and 5.
    const int comma = digits.indexOf(QLatin1Char(','));
    if (comma >= 0)
        digits = first ? digits.left(1) : digits.mid(comma + 1, 1);
    return digits.toInt(ok);
}

} // namespace

const QString SpaceTreeItemWidget::DefaultLogo = QStringLiteral(":/surface/resources/surface/spacetree/team.svg");

SpaceTreeItemWidget::SpaceTreeItemWidget(const ShowSpaceInfo &info, QWidget *parent)
    : QWidget(parent)
{
    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setFixedSize(kSpaceLogoSize);
    // For a remote logo that is not cached this only starts the download, so m_logo is still null
    // when it is put on the label below.
    findLogo(info.logo);
    m_strName = info.name;
    m_strSpaceId = info.spaceId;
    m_strResourceId = info.resourceId;
    m_strParentPath = info.parentPath;

    setFixedHeight(32);
    setObjectName(QStringLiteral("SpaceTreeItemWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    m_pIconLabel->setPixmap(m_logo);
    layout->addWidget(m_pIconLabel, 0, Qt::AlignVCenter);
    layout->addSpacing(6);
    m_pNameLabel = new QLabel(this);
    m_pNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pNameLabel->setStyleSheet(QString::fromLatin1(kSpaceRowNameStyle));
    m_pNameLabel->setMinimumWidth(1);
    // The name's length must not influence the layout: the label takes whatever width is left, and
    // the text is cut to fit it.
    m_pNameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_pNameLabel, 1);
    layout->addSpacing(20);
    m_pCheckLabel = new QLabel(this);
    m_pCheckLabel->setFixedSize(kSpaceLogoSize);
    m_pCheckLabel->setStyleSheet(QString::fromLatin1(kSpaceRowCheckStyle));
    layout->addWidget(m_pCheckLabel);

    // The label has no final width yet; its later resize events bring the text to the right
    // length.
    m_pNameLabel->installEventFilter(this);
    updateNameText();
    updateStyle();
    setCursor(Qt::PointingHandCursor);
    installEventFilter(this);
}

// The address forms are tested before the emoji form: "file:" or a host
// ending in "e" before its port holds "e:" too.
SpaceTreeItemWidget::SpaceLogoKind SpaceTreeItemWidget::logoKind(const QString &logo)
{
    if (logo.isEmpty())
        return SpaceLogoKind::Default;
    // An emoji code such as "e:1f600" parses as an address with scheme "e" but no host, so it
    // fails here and reaches the emoji test further down.
    if (SpaceLogoCache::isRemoteAddress(logo))
        return SpaceLogoKind::Remote;
    if (logo.startsWith(QLatin1String(":/")))
        return SpaceLogoKind::Resource;
    if (logo.contains(QLatin1String("://")) || logo.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return SpaceLogoKind::Refused;
    if (logo.contains(QLatin1String("e:")))
        return SpaceLogoKind::Emoji;
    return SpaceLogoKind::Refused;
}

QString SpaceTreeItemWidget::emojiFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/defaultimages");
}

void SpaceTreeItemWidget::findLogo(const QString &logo)
{
    switch (logoKind(logo)) {
    case SpaceLogoKind::Default:
        m_logo = QPixmap(DefaultLogo);
        return;
    case SpaceLogoKind::Emoji:
        m_logo = getEmojiPic(logo);
        return;
    case SpaceLogoKind::Remote:
        startDownload(logo);
        return;
    case SpaceLogoKind::Resource:
        m_logo = QPixmap(logo);
        return;
    case SpaceLogoKind::Refused:
        // Local files and other schemes are never read for a logo from the service.
        qInfo() << "space logo refused:" << logo.left(64);
        m_logo = QPixmap(DefaultLogo);
        return;
    }
}

void SpaceTreeItemWidget::startDownload(const QString &address)
{
    // A failure here needs no handling: nothing can be stored then, and the row ends up with the
    // default logo.
    SpaceLogoCache::ensureFolder();
    const QString path = SpaceLogoCache::fileFor(address);
    if (QFile::exists(path)) {
        const QPixmap cached = SpaceLogoCache::load(path);
        if (!cached.isNull()) {
            m_logo = cutLogo(cached);
            return;
        }
        // The file exists but does not decode, so it is dropped and fetched again instead of
        // blocking this address for good.
        QFile::remove(path);
    }
    // Kept for slot_iconFileDownloadFinished, which reads the picture back from this file.
    m_strDownloadedLogoPath = path;
    m_bDownloading = true;
    // The bytes come to memory (bounded by the task) and reach the cache only
    // as a whole picture, also when this row is gone by then.
    auto *task = new DownloadFileTask(address, QString());
    // With qApp as context the file is written on the main thread, and the connection outlives the
    // row. The two connections below end with the row, so no slot runs on a deleted one.
    connect(task, &DownloadFileTask::signalDownloadedBytes, qApp,
            [path](const QByteArray &bytes) { SpaceLogoCache::store(bytes, path); });
    connect(task, &DownloadFileTask::signalDownloadFailed, this, &SpaceTreeItemWidget::slot_iconFileDownloadFailed);
    connect(task, &DownloadFileTask::signalDownloadFinished, this,
            &SpaceTreeItemWidget::slot_iconFileDownloadFinished);
    QThreadPool::globalInstance()->start(task);
}

void SpaceTreeItemWidget::slot_iconFileDownloadFinished()
{
    m_bDownloading = false;
    // The bytes may have been refused by the store, so a finished download can still have no file;
    // the default logo is shown then.
    const QPixmap cached = m_strDownloadedLogoPath.isEmpty() ? QPixmap() : SpaceLogoCache::load(m_strDownloadedLogoPath);
    showLogo(cached.isNull() ? QPixmap(DefaultLogo) : cutLogo(cached));
}

void SpaceTreeItemWidget::slot_iconFileDownloadFailed()
{
    m_bDownloading = false;
    showLogo(QPixmap(DefaultLogo));
}

void SpaceTreeItemWidget::showLogo(const QPixmap &logo)
{
    m_logo = logo;
    m_pIconLabel->setPixmap(m_logo);
}

QPixmap SpaceTreeItemWidget::getEmojiPic(const QString &logo) const
{
    // Takes what follows the last "e:", so "e:1f600" gives "1f600".
    const QString code = logo.mid(logo.lastIndexOf(QLatin1String("e:")) + 2);
    const QString sprite = QStringLiteral("%1/%2").arg(emojiFolder(), QLatin1String(kEmojiSprite));
    const QString indexPath = QStringLiteral("%1/%2").arg(emojiFolder(), QLatin1String(kEmojiIndex));
    // Without the sprite or its index the default logo is used; a code that cannot be resolved
    // gives an empty picture instead.
    if (!QFile::exists(sprite) || !QFile::exists(indexPath))
        return QPixmap(DefaultLogo);
    qInfo() << "AAAAA--" << code;
    QFile indexFile(indexPath);
    if (code.isEmpty() || !indexFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return QPixmap();
    const QString index = QString::fromUtf8(indexFile.readAll());
    const int at = index.indexOf(code);
    if (index.isEmpty() || at < 0)
        return QPixmap();
    // Looks only a short way past the first match. A five-character code gives a segment of 30
    // characters, in which the first brackets are taken as the cell's position.
    const QString segment = index.mid(at, code.size() + kEmojiPairReach);
    qInfo() << "AAAAA--mid:" << segment;
    const int open = segment.indexOf(QLatin1Char('['));
    const int close = segment.indexOf(QLatin1Char(']'));
    // At least one character must lie between the brackets; a closing bracket before the opening
    // one is turned down as well.
    if (open < 0 || close < 0 || close < open + 2)
        return QPixmap();
    bool columnOk = false;
    bool rowOk = false;
    const int column = pairNumber(segment.mid(open + 1, 2), true, &columnOk);
    const int row = pairNumber(segment.mid(close - 2, 2), false, &rowOk);
    qInfo() << "AAAAA--row:" << column << "--column:" << row;
    const QPixmap sheet(sprite);
    // The first number counts cells from the left, the second from the top: [3,12] is the square
    // at x 198, y 792.
    const QRect cell(column * kEmojiCell, row * kEmojiCell, kEmojiCell, kEmojiCell);
    // The bounds test also catches negative numbers and a sprite that failed to load, whose
    // rectangle is empty.
    if (!columnOk || !rowOk || !sheet.rect().contains(cell))
        return QPixmap();
    return cutLogo(sheet.copy(cell));
}

void SpaceTreeItemWidget::getItemInfo(QString &name, QString &spaceId, QString &resourceId) const
{
    // The full path goes to the chooser's header, for example "Team/Docs/Clips", while the row
    // itself shows only "Clips".
    name = m_strParentPath.isEmpty() ? m_strName : m_strParentPath + QLatin1Char('/') + m_strName;
    spaceId = m_strSpaceId;
    resourceId = m_strResourceId;
}

void SpaceTreeItemWidget::setSelected(bool selected)
{
    m_bSelected = selected;
    updateStyle();
}

QString SpaceTreeItemWidget::shownName() const
{
    return m_pNameLabel->text();
}

void SpaceTreeItemWidget::updateNameText()
{
    m_pNameLabel->setText(m_pNameLabel->fontMetrics().elidedText(m_strName, Qt::ElideRight, m_pNameLabel->width()));
}

void SpaceTreeItemWidget::updateStyle()
{
    // A hidden check mark gives up its 20 pixels to the name. The name label is resized by that,
    // and the filter cuts the text anew.
    m_pCheckLabel->setVisible(m_bSelected);
    const char *background = m_bSelected ? "#D7E7FC" : m_bHovered ? "#F5F6F7" : "#FFFFFF";
    // The rule is tied to the object name so that the background applies to the row and not to its
    // child labels; the name must therefore be set before the first call.
    setStyleSheet(QString::fromLatin1(kSpaceRowStyle).arg(objectName(), QLatin1String(background)));
}

bool SpaceTreeItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pNameLabel) {
        if (event->type() == QEvent::Resize)
            updateNameText();
        return QWidget::eventFilter(watched, event);
    }
    if (watched != this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Enter:
    case QEvent::Leave:
        // Enter sets the flag, Leave clears it, and Show keeps it as it was.
        m_bHovered = event->type() == QEvent::Enter || (event->type() == QEvent::Show && m_bHovered);
        updateStyle();
        break;
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            // Only noted here. The press is not consumed, so it travels on to the tree view, which
            // does the choosing.
            m_bPressed = true;
            m_pressPos = press->pos();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_bPressed)
            break;
        m_bPressed = false;
        auto *release = static_cast<QMouseEvent *>(event);
        // The release of a plain click stops here; one that ends a drag continues to the tree
        // view.
        if ((release->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SpaceTreeItemWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Needed for the background from updateStyle to appear, since a QWidget subclass does not draw
    // it by itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
