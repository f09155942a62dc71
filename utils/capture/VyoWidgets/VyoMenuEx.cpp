#include "VyoMenuEx.h"

#include <qdrawutil.h>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidgetAction>
#include <QtDebug>

namespace {

const QString kNormalSheet = QStringLiteral(":/im/qss/utils/VyoMenuEx.qss");
const QString kInRoomSheet = QStringLiteral(":/im/qss/utils/VyoMenuExInRoom.qss");
const QString kShadow = QStringLiteral(":/common/images/common/menu_shadow.png");
const QMargins kShadowMargins(20, 16, 20, 16);
// The point sits this far inside the shadow, just off the white body.
constexpr int kShiftLeft = 15;
constexpr int kShiftUp = 13;
// Room kept free at the right and bottom of the screen.
constexpr int kEdgeRoom = 30;

QLabel *textLabel(const QString &text, const QString &style)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(style);
    return label;
}

QLabel *imageLabel(const QString &path, const QSize &size)
{
    auto *label = new QLabel;
    label->setFixedSize(size);
    if (!path.isEmpty())
        label->setStyleSheet(QStringLiteral("QLabel{image: url(%1)}").arg(path));
    else
        label->hide();
    return label;
}

int textWidth(const QLabel *label)
{
    return label->fontMetrics().boundingRect(label->text()).width();
}

} // namespace

VyoMenuEx::VyoMenuEx(const QString &title, bool inRoom, QWidget *parent) : QMenu(title, parent)
{
    initMenu(inRoom, false);
}

VyoMenuEx::VyoMenuEx(bool inRoom, QWidget *parent) : QMenu(parent)
{
    initMenu(inRoom, true);
}

void VyoMenuEx::initMenu(bool inRoom, bool deleteOnClose)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    if (deleteOnClose)
        setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    QFile sheet(inRoom ? kInRoomSheet : kNormalSheet);
    // Without its sheet the menu keeps the plain look.
    if (!sheet.open(QIODevice::ReadOnly)) {
        qInfo().noquote() << "VyoMenuEx: no style sheet" << sheet.fileName();
        return;
    }
    setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

void VyoMenuEx::paintEvent(QPaintEvent *event)
{
    {
        const QPixmap shadow(kShadow);
        QPainter painter(this);
        qDrawBorderPixmap(&painter, rect(), kShadowMargins, shadow, shadow.rect(), kShadowMargins);
    }
    QMenu::paintEvent(event);
}

QRect VyoMenuEx::availableAreaAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint VyoMenuEx::placeInArea(const QPoint &point, const QSize &size, const QRect &available)
{
    const QRect menu(point, size);
    const QRect inner = available.adjusted(0, 0, -kEdgeRoom, -kEdgeRoom);
    QPoint placed = point;
    if (inner.contains(menu))
        return placed - QPoint(kShiftLeft, kShiftUp);
    if (menu.right() > available.right() && menu.left() - menu.width() > available.left())
        placed.rx() += -menu.width() + kShiftLeft;
    else
        placed.rx() -= kShiftLeft;
    if (menu.bottom() > available.bottom()) {
        const bool roomAbove = menu.top() - menu.height() > available.top();
        placed.ry() -= roomAbove ? menu.height() : menu.height() / 2;
        placed.ry() += kShiftUp;
    } else {
        placed.ry() -= kShiftUp;
    }
    return placed;
}

void VyoMenuEx::popupAt(const QPoint &point, QAction *defaultAction)
{
    adjustSize();
    exec(placeInArea(point, size(), availableAreaAt(point)), defaultAction);
}

QAction *VyoMenuEx::addIconAction(const QString &iconPath, const QSize &iconSize, const QString &text,
                                  const QObject *receiver, const char *member, bool redDot,
                                  const QKeySequence &shortcut)
{
    QLabel *label = textLabel(text, QStringLiteral("QLabel{color: #232323;font-size:12px;}"));
    QLabel *icon = imageLabel(iconPath, iconSize);
    auto *layout = new QHBoxLayout;
    layout->addWidget(icon);
    layout->addSpacing(8);
    layout->addWidget(label);
    if (redDot) {
        auto *dot = new QLabel;
        dot->setFixedSize(15, 15);
        dot->setStyleSheet(QStringLiteral("QLabel{border: none; image: url(:/common/images/common/red_dot.svg)}"));
        layout->addWidget(dot);
    }
    layout->setAlignment(Qt::AlignLeft);
    layout->setContentsMargins(16, 0, redDot ? 0 : 18, 0);
    return addWidgetItem(layout, icon->width() + textWidth(label) + 42, text, receiver, member, shortcut);
}

QAction *VyoMenuEx::addTextAction(const QString &markPath, const QString &text, const QObject *receiver,
                                  const char *member, bool textFirst, const QKeySequence &shortcut)
{
    const QString colour = markPath == QLatin1String("Remove") ? QStringLiteral("#D43A21") : QStringLiteral("#808080");
    QLabel *label = textLabel(text, QStringLiteral("QLabel{color:%1;font-size:12px;}").arg(colour));
    QLabel *mark = imageLabel(markPath, QSize(10, 7));
    auto *layout = new QHBoxLayout;
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(mark);
    layout->setDirection(textFirst ? QBoxLayout::LeftToRight : QBoxLayout::RightToLeft);
    layout->setContentsMargins(8, 0, 8, 0);
    return addWidgetItem(layout, mark->width() + textWidth(label) + 40, text, receiver, member, shortcut);
}

QAction *VyoMenuEx::addWidgetItem(QLayout *layout, int widthCandidate, const QString &text, const QObject *receiver,
                                  const char *member, const QKeySequence &shortcut)
{
    layout->setSpacing(0);
    m_itemWidth = qMax(m_itemWidth, widthCandidate);
    auto *button = new QPushButton(this);
    button->setLayout(layout);
    button->setStyleSheet(QStringLiteral("QPushButton{background: white; border:none;}"
                                         "QPushButton:hover{background: #F0F0F0;}"));
    auto *action = new QWidgetAction(this);
    action->setText(text);
    action->setShortcut(shortcut);
    action->setDefaultWidget(button);
    if (receiver && member)
        connect(action, SIGNAL(triggered(bool)), receiver, member, Qt::QueuedConnection);
    connect(button, &QPushButton::clicked, action, &QAction::triggered);
    QMenu::addAction(action);
    for (QAction *each : actions()) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(each);
        if (widgetAction && widgetAction->defaultWidget())
            widgetAction->defaultWidget()->setFixedSize(m_itemWidth, ItemHeight);
    }
    return action;
}

void VyoMenuEx::markHasChild()
{
    if (property("haschild").toBool())
        return;
    setProperty("haschild", true);
}

QAction *VyoMenuEx::addMenu(QMenu *menu)
{
    markHasChild();
    return QMenu::addMenu(menu);
}

QMenu *VyoMenuEx::addMenu(const QIcon &icon, const QString &title)
{
    markHasChild();
    return QMenu::addMenu(icon, title);
}

QMenu *VyoMenuEx::addMenu(const QString &title)
{
    markHasChild();
    return QMenu::addMenu(title);
}

QAction *VyoMenuEx::insertMenu(QAction *before, QMenu *menu)
{
    markHasChild();
    return QMenu::insertMenu(before, menu);
}

int VyoMenuEx::itemWidth() const
{
    return m_itemWidth;
}
