/*
 * Draws one upload row and turns its button clicks into signals that carry the task id. State and
 * progress live in m_model: setTaskState and setProgress change the model first, then
 * updateStatusText and updateTaskUI copy it into the labels and buttons. The cover is decoded once
 * at construction and painted into a pixmap, while the state mark is painted afresh from the model
 * on each paint event of its label. That painting and the shortening of the title run through
 * eventFilter, which buildUi installs on the two labels.
 */
#include "CUploadTaskWidget.h"

#include "studiodesk/publish/UploadTaskInfo.h"
#include "studiodesk/teammanager/TeamManager.h"

#include "VyoUtils.h"
#include "vyocommonlib/widgets/CustomizeIconButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const char kPublishPictures[] = ":/surface/resources/surface/publish";
const char kRowTitleStyle[] = "QLabel{background:transparent; color:#1F1F22; font-size:14px;}";
// The %1 takes the colour, red for a failed row and grey otherwise, filled in by updateTaskUI.
const char kStatusStyle[] = "QLabel{background:transparent; color:%1; font-size:12px;}";
const char kStatusGrey[] = "#7E8299";
const char kStatusRed[] = "#D93535";
const char kRowCloseStyle[] =
    "QPushButton{border:none; background:transparent; border-image:url(:/surface/resources/surface/publish/btnclose.svg);}"
    "QPushButton:hover{border-image:url(:/surface/resources/surface/publish/btnclose_hover.svg);}";
const QColor kRingColour(QStringLiteral("#4257FF"));
const QColor kRingDiscColour(QStringLiteral("#E6F0FF"));
const QColor kCoverGround(QStringLiteral("#333333"));
constexpr qreal kRowCoverRadius = 4;
constexpr int kMarkSize = 16;
// 64LL makes the product 64 bits wide. The limit is 67108864 pixels, so a picture of 8192 x 8192
// just passes.
constexpr qint64 kMaxCoverPixels = 64LL * 1024 * 1024;

// Which buttons a state shows; the info button, once shown, stays.
struct ButtonRule
{
    int state;
    bool retry;
    bool save;
    bool close;
    bool info;
};
// updateTaskUI does not stop at the first match, so a second entry for the same state would
// override the earlier one. A state without an entry leaves the buttons untouched.
constexpr ButtonRule kButtonRules[] = {
    {UploadWaiting, false, false, true, false},
    {Uploading, false, true, true, false},
    {UploadFailed, true, true, true, false},
    {UploadDone, false, false, false, true},
};

// Null means that there is no picture: Uploading gets the drawn ring instead, and an unknown state
// leaves the mark blank.
const char *markPicture(int state)
{
    switch (state) {
    case UploadWaiting:
        return "state_wait.svg";
    case UploadFailed:
        return "state_fail.svg";
    case UploadDone:
        return "state_complete.svg";
    default:
        return nullptr;
    }
}

// Encodes an id for use inside an address: "a&b" becomes "a%26b" and cannot start a parameter of
// its own. The encoded form is plain ASCII, so the Latin-1 conversion loses nothing.
QString rowUrlValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

// loadCover is static and needs no built row, so it can run in the initialiser list. buildUi has
// to come before the other calls, which use the labels and buttons it creates.
CUploadTaskWidget::CUploadTaskWidget(const QString &taskId, const QString &title, const QString &coverPath,
                                     QWidget *parent)
    : QWidget(parent), m_strTaskId(taskId), m_strTitle(title), m_cover(loadCover(coverPath))
{
    setObjectName(QStringLiteral("CUploadTaskWidget"));
    setFixedSize(322, rowHeight());
    buildUi();
    showCover();
    updateStatusText();
    updateTaskUI();
}

void CUploadTaskWidget::buildUi()
{
    m_pCoverLabel = new QLabel(this);
    m_pCoverLabel->setObjectName(QStringLiteral("coverLabel"));
    m_pCoverLabel->setFixedSize(74, 42);
    m_pCoverLabel->setAlignment(Qt::AlignCenter);

    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_pTitleLabel->setFixedHeight(20);
    m_pTitleLabel->setStyleSheet(QLatin1String(kRowTitleStyle));
    // The Ignored policy keeps a long title from demanding its full width. The label takes what
    // the layout leaves, and the resize that follows shortens the text.
    m_pTitleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_pTitleLabel->setToolTip(m_strTitle);
    m_pTitleLabel->installEventFilter(this);

    m_pResultIconLabel = new QLabel(this);
    m_pResultIconLabel->setObjectName(QStringLiteral("stateMark"));
    m_pResultIconLabel->setFixedSize(kMarkSize, kMarkSize);
    m_pResultIconLabel->installEventFilter(this);
    m_pStatusLabel = new QLabel(this);
    m_pStatusLabel->setObjectName(QStringLiteral("statusLabel"));

    auto *statusLine = new QHBoxLayout;
    statusLine->setContentsMargins(0, 0, 0, 0);
    statusLine->setSpacing(4);
    statusLine->addWidget(m_pResultIconLabel);
    statusLine->addWidget(m_pStatusLabel, 1);
    auto *textColumn = new QVBoxLayout;
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(4);
    textColumn->addWidget(m_pTitleLabel);
    textColumn->addLayout(statusLine);

    m_pRetryButton = createIconButton("retryButton", "btnretry");
    m_pInfoButton = createIconButton("infoButton", "btninfo");
    m_pSaveButton = createIconButton("saveButton", "btnsave");
    m_pCloseButton = new QPushButton(this);
    m_pCloseButton->setObjectName(QStringLiteral("closeButton"));
    m_pCloseButton->setFixedSize(20, 20);
    m_pCloseButton->setCursor(Qt::PointingHandCursor);
    m_pCloseButton->setFocusPolicy(Qt::NoFocus);
    m_pCloseButton->setStyleSheet(QLatin1String(kRowCloseStyle));
    // Both start hidden because the table may not reach them: updateTaskUI can show the info
    // button but has no branch that hides it.
    m_pRetryButton->hide();
    m_pInfoButton->hide();
    connect(m_pRetryButton, &CustomizeIconButton::clicked, this, &CUploadTaskWidget::slotRetry);
    connect(m_pInfoButton, &CustomizeIconButton::clicked, this, &CUploadTaskWidget::slotInfo);
    connect(m_pSaveButton, &CustomizeIconButton::clicked, this, &CUploadTaskWidget::slotSaveAs);
    connect(m_pCloseButton, &QPushButton::clicked, this, &CUploadTaskWidget::slotCancel);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    // The casts give the list one common element type, since the buttons are of two classes.
    // Hidden buttons take no room in the layout, so the text column widens when a state shows
    // fewer of them.
    for (QWidget *button : {static_cast<QWidget *>(m_pRetryButton), static_cast<QWidget *>(m_pInfoButton),
                            static_cast<QWidget *>(m_pSaveButton), static_cast<QWidget *>(m_pCloseButton)})
        buttons->addWidget(button);

    auto *strip = new QHBoxLayout(this);
    strip->setContentsMargins(0, 12, 0, 12);
    strip->setSpacing(0);
    strip->addWidget(m_pCoverLabel);
    strip->addSpacing(8);
    strip->addLayout(textColumn, 1);
    strip->addSpacing(8);
    strip->addLayout(buttons);
}

CustomizeIconButton *CUploadTaskWidget::createIconButton(const char *objectName, const char *picture)
{
    auto *button = new CustomizeIconButton(QSize(20, 20), QString(), 4, this, true);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(20, 20);
    button->setCursor(Qt::PointingHandCursor);
    // The name "btnretry" leads to btnretry.svg and btnretry_hover.svg, so a new button needs both
    // files in the resources.
    const QString normal = QStringLiteral("%1/%2.svg").arg(QLatin1String(kPublishPictures), QLatin1String(picture));
    const QString hover = QStringLiteral("%1/%2_hover.svg").arg(QLatin1String(kPublishPictures), QLatin1String(picture));
    button->setIconImage(normal, hover, hover, normal);
    return button;
}

// Bounded before it is decoded: a large picture comes in at the size the
// row can show, a broken one leaves the plain background.
QImage CUploadTaskWidget::loadCover(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    const QSize size = reader.size();
    // The size is asked for before any pixels are decoded. A format that cannot tell its size is
    // turned away together with broken files. Widening to qint64 before multiplying keeps huge
    // dimensions from overflowing int.
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxCoverPixels)
        return QImage();
    // The limit is four times the 74 x 42 label. A picture of 1920 x 1080 is decoded at 296 x 166;
    // one that fits within the limit keeps its own size.
    if (size.width() > coverDecodeLimit().width() || size.height() > coverDecodeLimit().height())
        reader.setScaledSize(size.scaled(coverDecodeLimit(), Qt::KeepAspectRatio));
    return reader.read();
}

QString CUploadTaskWidget::statusText() const
{
    return m_pStatusLabel->text();
}

QString CUploadTaskWidget::detailPageAddress() const
{
    // All four values go into one arg call, which replaces the markers in a single pass. With
    // chained calls the "%26" of an encoded id could be taken for a marker.
    return QStringLiteral("%1/video/detail/%2?teamid=%3&spaceid=%4&ctoken={ctoken}")
        .arg(VyoUtils::getOcuviOfficialDomain(), rowUrlValue(m_strVideoId), rowUrlValue(m_strTeamId), rowUrlValue(m_strSpaceId));
}

void CUploadTaskWidget::setTaskState(int state)
{
    m_model.setState(state);
    updateStatusText();
    updateTaskUI();
}

// The buttons and the status colour are redone only when the model answers true, while the text
// and the mark are refreshed for every value.
void CUploadTaskWidget::setProgress(int percent)
{
    if (m_model.setProgress(percent))
        updateTaskUI();
    updateStatusText();
    update();
    m_pResultIconLabel->update();
}

// Only stores the ids. detailPageAddress reads them when it is called, so they have to be set
// before the info button is clicked.
void CUploadTaskWidget::setVideoInfo(const QString &videoId, const QString &teamId, const QString &spaceId,
                                     const QString &folderId)
{
    m_strVideoId = videoId;
    m_strTeamId = teamId;
    m_strSpaceId = spaceId;
    m_strFolderId = folderId;
}

void CUploadTaskWidget::updateStatusText()
{
    m_pStatusLabel->setText(m_model.statusText());
}

void CUploadTaskWidget::updateTaskUI()
{
    m_pStatusLabel->setStyleSheet(
        QString::fromLatin1(kStatusStyle).arg(QLatin1String(m_model.isFailed() ? kStatusRed : kStatusGrey)));
    for (const ButtonRule &rule : kButtonRules) {
        if (rule.state != m_model.state())
            continue;
        m_pRetryButton->setVisible(rule.retry);
        m_pSaveButton->setVisible(rule.save);
        m_pCloseButton->setVisible(rule.close);
        if (rule.info)
            m_pInfoButton->show();
    }
    m_model.resetProgressIfWaiting();
    m_pResultIconLabel->update();
    update();
}

// The cover on its dark rounded ground; without a picture the ground alone.
void CUploadTaskWidget::showCover()
{
    const QSize size = m_pCoverLabel->size();
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), kRowCoverRadius, kRowCoverRadius);
    // The clip is set before the fill, so the corners outside the rounded shape stay transparent.
    painter.setClipPath(rounded);
    painter.fillRect(picture.rect(), kCoverGround);
    if (!m_cover.isNull()) {
        // The whole picture is kept and centred, never cropped. A square cover becomes 42 x 42 and
        // is drawn at x = (74 - 42) / 2 = 16, with the dark ground on both sides.
        const QImage scaled = m_cover.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2), scaled);
    }
    // Painting has to end before the label takes the pixmap, because a pixmap should not be copied
    // while a painter is active on it.
    painter.end();
    m_pCoverLabel->setPixmap(picture);
}

// Starts from m_strTitle and not from the label's text, so letters cut off earlier come back when
// the label grows.
void CUploadTaskWidget::elideTitle()
{
    m_pTitleLabel->setText(m_pTitleLabel->fontMetrics().elidedText(m_strTitle, Qt::ElideRight, m_pTitleLabel->width()));
}

// The resize is passed on after the title is shortened. The paint event is consumed, so QLabel
// draws nothing of its own over the mark; a painter may be opened on the label here because its
// paint event is being handled.
bool CUploadTaskWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pTitleLabel && event->type() == QEvent::Resize)
        elideTitle();
    if (watched == m_pResultIconLabel && event->type() == QEvent::Paint) {
        QPainter painter(m_pResultIconLabel);
        paintResultLabel(painter);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The ring starts at twelve o'clock and runs clockwise with the progress.
void CUploadTaskWidget::paintResultLabel(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect area = m_pResultIconLabel->rect();
    if (m_model.state() != Uploading) {
        if (const char *picture = markPicture(m_model.state()))
            QSvgRenderer(QStringLiteral("%1/%2").arg(QLatin1String(kPublishPictures), QLatin1String(picture)))
                .render(&painter, area);
        return;
    }
    // The ring is drawn on white, the same colour paintEvent gives the row, so the square image
    // does not stand out.
    QImage ring(kMarkSize, kMarkSize, QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::white);
    QPainter ringPainter(&ring);
    ringPainter.setRenderHint(QPainter::Antialiasing);
    QColor outline = kRingColour;
    outline.setAlphaF(0.7);
    ringPainter.setPen(QPen(outline, 1));
    ringPainter.setBrush(Qt::white);
    ringPainter.drawEllipse(QRectF(1, 1, 14, 14));
    const QRectF inner(3.13, 3.13, 9.75, 9.75);
    ringPainter.setPen(Qt::NoPen);
    ringPainter.setBrush(kRingDiscColour);
    ringPainter.drawEllipse(inner);
    ringPainter.setBrush(kRingColour);
    // Limited for drawing only; the model keeps the value it was given.
    const double percent = qBound(0, m_model.progress(), 100);
    // Qt counts angles in sixteenths of a degree from three o'clock, with negative spans running
    // clockwise. At 25 percent the pie starts at 1440 and spans -1440, a quarter turn; at 100
    // percent it spans -5760, the full circle.
    ringPainter.drawPie(inner, 90 * 16, int(-(percent * 3.6) * 16));
    ringPainter.end();
    painter.drawImage(area, ring);
}

void CUploadTaskWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void CUploadTaskWidget::slotRetry()
{
    emit signalRetry(m_strTaskId);
}

void CUploadTaskWidget::slotSaveAs()
{
    emit signalSaveVideoToLocal(m_strTaskId);
}

// Cancels nothing itself: it reports the state at the moment of the click and where a popover can
// attach. A 20 x 20 button at (100, 200) on the screen gives the anchor (110, 220).
void CUploadTaskWidget::slotCancel()
{
    const QPoint anchor = m_pCloseButton->mapToGlobal(QPoint(0, 0))
                          + QPoint(m_pCloseButton->width() / 2, m_pCloseButton->height());
    emit signalCancel(m_strTaskId, m_model.state(), anchor);
}

// Each click asks for a page of its own; the panel steps aside at once.
void CUploadTaskWidget::slotInfo()
{
    // The info button stays visible if the row later leaves UploadDone, so the state is checked
    // again at each click.
    if (m_model.state() != UploadDone)
        return;
    TeamManager::instance()->openWebPageWithCToken(detailPageAddress(), QStringLiteral("video detail : "));
    emit signalHide();
}
