/*
 * Shows a frameless pop-up card with one button per label and hands the clicked button's position
 * to the handler. The constructor connects each button to choose(), which closes the menu before
 * it calls the handler. The window is translucent, so paintEvent() has to draw both the card and
 * its shadow. The fixed height fits three items (3 x 36 plus 2 x 8 of margin is 124), so another
 * item needs the window and card sizes changed.
 */
#include "StoryboardRowMenu.h"

#include "studiodesk/storyboard/AutoRecordWindowChrome.h"
#include "studiodesk/storyboard/SvgIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kItemStyle[] = "QPushButton { border: none; border-radius: 6px; background: transparent; padding: 0; }"
                          "QPushButton:hover { background: #F3F5F8; }QPushButton:pressed { background: #EAEDF3; }";
const char kItemTextStyle[] = "QLabel { background: transparent; color: #2F3441; font-size: 14px; font-weight: 400; }";
// Leaves 4 px on each side of the 222x124 window for the shadow: 4 + 214 + 4 and 4 + 116 + 4.
const QRectF kCard(4, 4, 214, 116);

} // namespace

StoryboardRowMenu::StoryboardRowMenu(const QStringList &labels, const QStringList &iconPaths, QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setObjectName(QStringLiteral("storyboardRowMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(222, 124);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto *item = new QPushButton(this);
        item->setObjectName(QStringLiteral("storyboardRowMenuItem"));
        item->setFixedSize(206, 36);
        item->setCursor(Qt::PointingHandCursor);
        item->setAccessibleName(labels.at(i));
        item->setStyleSheet(QString::fromLatin1(kItemStyle));
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(6);
        auto *icon = new QLabel(item);
        icon->setObjectName(QStringLiteral("storyboardRowMenuItemIcon"));
        icon->setFixedSize(20, 20);
        // value() gives an empty path when there are fewer icons than labels, where at() would be
        // out of range.
        applySvgIconToLabel(icon, iconPaths.value(i));
        // Lets the mouse reach the button below, so the whole item reacts.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon, 0);
        auto *text = new QLabel(labels.at(i), item);
        text->setObjectName(QStringLiteral("storyboardRowMenuItemText"));
        text->setStyleSheet(QString::fromLatin1(kItemTextStyle));
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text, 1);
        layout->addWidget(item);
        connect(item, &QPushButton::clicked, this, [this, i] { choose(i); });
    }
    configureAutoRecordCustomWindowChrome(this, 0);
}

void StoryboardRowMenu::choose(int index)
{
    // The handler may rebuild the table; the menu is already on its way out.
    const ActionHandler handler = m_actionHandler;
    // Closing schedules the menu's deletion, so after this only the local copy of the handler is
    // used, no member.
    close();
    if (handler)
        handler(index);
}

void StoryboardRowMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Draws from the widest, faintest layer inwards: i = 4 spreads 2 px with alpha 4, i = 1
    // spreads 0.5 px with alpha 13. The layers overlap, so the shadow darkens towards the card.
    for (int i = 4; i >= 1; --i) {
        const qreal d = i / 2.0;
        painter.setBrush(QColor(24, 31, 45, (4 - i) * 3 + 4));
        painter.drawRoundedRect(kCard.adjusted(-d, -d, d, d), 10 + d, 10 + d);
    }
    painter.setBrush(QColor("#FFFFFF"));
    painter.drawRoundedRect(kCard, 10, 10);
}
