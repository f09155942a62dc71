/*
 * Shows one upload row as two pages in one layout, a normal page and a retry page, and paints the
 * ground and the progress bar behind them. State and percent live in the row model; the setters
 * change the model first, then refresh the status text and the painting. updateTaskUI picks the
 * page and dresses the normal one, so both pages must be built before its first call. Clicks leave
 * as signals carrying the task id, and the row waits for setTaskState or setProgress to change
 * what it shows.
 */
#include "UploadTaskWidget.h"

#include "studiodesk/publish/UploadTaskInfo.h"

#include "vyocommonlib/widgets/CustomizeIconButton.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char kPictures[] = ":/surface/resources/surface/publish/";
const char kStatusLineStyle[] = "QLabel{background:transparent; color:%1; font-size:12px;}";
const char kRowCloseButtonStyle[] = "QPushButton{border:none; background:transparent; border-image:url(%1%2.svg);}"
                           "QPushButton:hover{border-image:url(%1%2_hover.svg);}";
const QColor kGround(0xF5, 0xF6, 0xF7);
const QColor kFailedGround(250, 190, 190);
const QColor kHoverGround(179, 125, 125);
const QColor kProgressBar(0xB2, 0xC9, 0xFF);

// The ignored width and the minimum of 1 let the layout make the label narrower than its text, so
// a long title cannot push the buttons out of the row.
QLabel *addLabel(QWidget *parent, const QString &style, int height)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(style);
    label->setFixedHeight(height);
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
}

// The text column: two lines one pixel apart, centred vertically.
QVBoxLayout *textColumn(QLabel *first, QLabel *second)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addStretch();
    column->addWidget(first);
    column->addWidget(second);
    column->addStretch();
    return column;
}

// The group has no parent yet; the page's layout takes it over in addLayout, as it does with the
// text column.
QHBoxLayout *buttonGroup(QWidget *save, QWidget *close)
{
    auto *group = new QHBoxLayout;
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(20);
    group->addWidget(save);
    group->addWidget(close);
    return group;
}

} // namespace

UploadTaskWidget::UploadTaskWidget(const QString &taskId, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_strTaskId(taskId)
    , m_strTitle(title)
{
    setObjectName(QStringLiteral("UploadTaskWidget"));
    setFixedSize(360, rowHeight());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pNormalPage = buildNormalPage();
    m_pHoverPage = buildHoverPage();
    layout->addWidget(m_pNormalPage);
    layout->addWidget(m_pHoverPage);
    m_pHoverPage->hide();
    // The labels have no final width until the layout has run, so the title is not set here; the
    // filter puts it in, cut to fit, when they are resized.
    m_pTitleLabel->installEventFilter(this);
    m_pHoverTitleLabel->installEventFilter(this);
    // This sets page, icon and colours but not the status text, which therefore follows on its own
    // line.
    updateTaskUI();
    m_pStatusLabel->setText(statusText());
}

CustomizeIconButton *UploadTaskWidget::createSaveButton(QWidget *parent, const char *objectName, const char *ground,
                                                        const char *hoverGround)
{
    auto *button = new CustomizeIconButton(QSize(12, 12), tr("Save"), 4, parent, true);
    // The name must be set before the styles are built: their QWidget#name selector reads it, and
    // it keeps the ground off the widgets inside the button.
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(72, 24);
    button->setCursor(Qt::PointingHandCursor);
    const QString icon = QLatin1String(kPictures) + QStringLiteral("savevideo.svg");
    button->setIconImage(icon, icon, icon, icon);
    const QString text = QStringLiteral("QLabel{background:transparent; color:#FFFFFF; font-size:12px; font-weight:500;}");
    button->setTextStyle(text, text, text, text);
    const QString normal = QStringLiteral("QWidget#%1{background:%2; border:none; border-radius:6px;}")
                               .arg(button->objectName(), QLatin1String(ground));
    const QString hover = QStringLiteral("QWidget#%1{background:%2; border:none; border-radius:6px;}")
                              .arg(button->objectName(), QLatin1String(hoverGround));
    button->setOveralStyle(normal, hover, hover, normal);
    connect(button, &CustomizeIconButton::clicked, this, &UploadTaskWidget::slotSaveAs);
    return button;
}

QPushButton *UploadTaskWidget::createCloseButton(QWidget *parent, const char *picture)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(14, 14);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    // Both markers are filled in one call: "cancel" gives cancel.svg and, under the pointer,
    // cancel_hover.svg, so each picture needs its _hover partner.
    button->setStyleSheet(QString::fromLatin1(kRowCloseButtonStyle).arg(QLatin1String(kPictures), QLatin1String(picture)));
    connect(button, &QPushButton::clicked, this, &UploadTaskWidget::slotCancel);
    return button;
}

QWidget *UploadTaskWidget::buildNormalPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(12);
    m_pStateIcon = new QLabel(page);
    m_pStateIcon->setObjectName(QStringLiteral("stateIcon"));
    m_pStateIcon->setFixedSize(38, 38);
    m_pTitleLabel = addLabel(page, QStringLiteral("QLabel{background:transparent; color:#1F1F22; font-size:14px;}"), 20);
    m_pStatusLabel = addLabel(page, QString(), 17);
    m_pSaveButton = createSaveButton(page, "SaveButton", "rgba(0, 0, 0, 0.3)", "rgba(0, 0, 0, 0.35)");
    // updateTaskUI shows it again once the task has failed.
    m_pSaveButton->hide();
    layout->addWidget(m_pStateIcon);
    // The text takes all the spare width. Of 360 pixels, the margins (32), icon (38), gaps (24)
    // and close button (14) leave 252; a visible Save takes 72 and a gap of 20 more, leaving 160.
    // The title label is then resized and its text cut anew.
    layout->addLayout(textColumn(m_pTitleLabel, m_pStatusLabel), 1);
    layout->addLayout(buttonGroup(m_pSaveButton, createCloseButton(page, "cancel")));
    return page;
}

QWidget *UploadTaskWidget::buildHoverPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("hoverPage"));
    page->setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(12);
    QLabel *prompt = addLabel(page, QStringLiteral("QLabel{background:transparent; color:#FFFFFF; font-size:14px;}"), 20);
    prompt->setText(tr("Click to reupload"));
    m_pHoverTitleLabel =
        addLabel(page, QStringLiteral("QLabel{background:transparent; color:#FFFFFF; font-size:12px;}"), 17);
    m_pHoverSaveButton =
        createSaveButton(page, "SaveButton2", "rgba(255, 255, 255, 0.2)", "rgba(255, 255, 255, 0.12)");
    // Kept as a member, unlike the normal page's close button, because mousePressEvent must tell a
    // press on it from a press on the page.
    m_pHoverCloseButton = createCloseButton(page, "cancel_white");
    layout->addLayout(textColumn(prompt, m_pHoverTitleLabel), 1);
    layout->addLayout(buttonGroup(m_pHoverSaveButton, m_pHoverCloseButton));
    return page;
}

QString UploadTaskWidget::statusText() const
{
    return m_model.statusText();
}

int UploadTaskWidget::progressBarWidth() const
{
    if (m_model.state() != Uploading)
        return 0;
    // The model keeps any percent it is given, so the range is enforced here to hold the bar
    // inside the row.
    const int percent = qBound(0, m_model.progress(), 100);
    // Rounded up to whole pixels: 33 percent of 360 is 118.8, drawn as 119.
    return int(std::ceil(width() * percent / 100.0));
}

void UploadTaskWidget::setTaskState(int state)
{
    m_model.setState(state);
    // The pointer may still be over the row when a retry begins, and no leave event comes then, so
    // the retry page has to be dropped here.
    if (m_bHover && !m_model.isFailed())
        m_bHover = false;
    m_pStatusLabel->setText(statusText());
    updateTaskUI();
}

void UploadTaskWidget::setProgress(int percent)
{
    // A percent from 1 to 99 may also move the model to uploading, so the status text is read only
    // afterwards.
    m_model.setProgress(percent);
    m_pStatusLabel->setText(statusText());
    update();
}

// Works out the hover from a given pointer position instead of waiting for an enter event, so a
// row that fails with the pointer already on it can still turn to the retry page.
void UploadTaskWidget::updateHoverState(const QPoint &globalPos)
{
    if (!m_model.isFailed())
        return;
    m_bHover = rect().contains(mapFromGlobal(globalPos));
    updateTaskUI();
}

void UploadTaskWidget::updateTaskUI()
{
    // A hidden page takes no room in the layout, so the visible one gets the full height of the
    // row.
    m_pHoverPage->setVisible(m_bHover);
    m_pNormalPage->setVisible(!m_bHover);
    // The normal page is left as it was while hidden. Code that clears m_bHover must therefore
    // call this method again, or the page comes back with an old icon and colour.
    if (!m_bHover) {
        const bool failed = m_model.isFailed();
        m_pSaveButton->setVisible(failed);
        m_model.resetProgressIfWaiting();
        m_pStateIcon->setPixmap(QIcon(QLatin1String(kPictures) + (failed ? QStringLiteral("upload_fail.svg")
                                                                          : QStringLiteral("upload_normal.svg")))
                                    .pixmap(m_pStateIcon->size()));
        m_pStatusLabel->setStyleSheet(QString::fromLatin1(kStatusLineStyle)
                                          .arg(failed ? QStringLiteral("#D93535")
                                                      : QStringLiteral("rgba(31, 31, 34, 0.6)")));
    }
    // The ground and the bar belong to this widget and not to the pages, so they need their own
    // repaint.
    update();
}

// Cuts from the full title and not from the label's present text, so a label that grows wider gets
// its lost letters back.
void UploadTaskWidget::elide(QLabel *label)
{
    label->setText(label->fontMetrics().elidedText(m_strTitle, Qt::ElideRight, label->width()));
}

void UploadTaskWidget::slotSaveAs()
{
    emit signalSaveVideoToLocal(m_strTaskId);
}

void UploadTaskWidget::slotCancel()
{
    // The state is the one at the moment of the click; the row neither changes nor removes itself.
    emit signalCancel(m_strTaskId, m_model.state());
}

bool UploadTaskWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The label already has its new width when the resize event arrives. The shorter text cannot
    // resize it again, since its width ignores the text and its height is fixed.
    if (event->type() == QEvent::Resize && (watched == m_pTitleLabel || watched == m_pHoverTitleLabel))
        elide(static_cast<QLabel *>(watched));
    return QWidget::eventFilter(watched, event);
}

void UploadTaskWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget *target = childAt(event->pos());
    // childAt gives the innermost child, so a press on something inside Save is found only through
    // isAncestorOf. The buttons must not count as a click for a retry.
    const bool onButton = target
        && (target == m_pHoverCloseButton || target == m_pHoverSaveButton || m_pHoverSaveButton->isAncestorOf(target));
    if (event->button() != Qt::LeftButton || !m_model.isFailed() || m_bPressed || onButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The base handler is not called on this path, as it would ignore the event and let the press
    // go on to the parent widget.
    m_pressPos = event->pos();
    m_bPressed = true;
}

void UploadTaskWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bPressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the signal, so a handler that changes the row finds no press pending.
    m_bPressed = false;
    // A release too far from the press is a drag and not a click. With a drag distance of 10, a
    // move of 4 across and 5 down counts 9 and retries; 5 and 5 count 10 and do not.
    if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        emit signalRetry(m_strTaskId);
}

void UploadTaskWidget::enterEvent(QEvent *event)
{
    if (m_model.isFailed()) {
        m_bHover = true;
        updateTaskUI();
    }
    QWidget::enterEvent(event);
}

void UploadTaskWidget::leaveEvent(QEvent *event)
{
    m_bHover = false;
    updateTaskUI();
    QWidget::leaveEvent(event);
}

void UploadTaskWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // The hover colour goes before the failed one, as a hovered row is usually failed too. The bar
    // is painted afterwards, over the ground from the left edge.
    painter.fillRect(rect(), m_bHover ? kHoverGround : m_model.isFailed() ? kFailedGround : kGround);
    const int bar = progressBarWidth();
    if (bar > 0)
        painter.fillRect(QRect(0, 0, bar, height()), kProgressBar);
}
