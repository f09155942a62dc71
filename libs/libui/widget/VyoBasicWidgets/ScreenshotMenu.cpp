/*
 * Lays out four picture actions in a fixed-size pop-up and reports the chosen one by its type
 * number. Mouse clicks go through the button group and write-pad confirms through click(), so both
 * end in onMenuItemTriggered, which remembers the type, hides the menu and emits screenshot. The
 * write-pad mark is a position in m_buttons, not an entry type, and it is drawn through a dynamic
 * property that the entry style sheet matches. Whatever hides a visible menu also leads to
 * widgetHide.
 */
#include "ScreenshotMenu.h"

#include "BackgroundDecoration.h"
#include "CircleBarWidget/VyoToolButton.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char *const EntrySheet =
    "QToolButton{background:transparent;border:none;border-radius: 4px;}"
    "QToolButton::hover{background:transparent;border: 1px solid #808080;}"
    "QToolButton::pressed{background:#FF6D6D6D;border:none;}"
    "QToolButton::pressed::hover{background:#FF6D6D6D;border: 1px solid #808080;}"
    "QToolButton[current=true]{background:transparent;border: 1px solid #808080;}"
    "QToolButton[current=true]:pressed{background:#FF6D6D6D;border: 1px solid #808080;}";

QString screenShotIcon(const char *name)
{
    return QStringLiteral(":/images/ToolBarWidgets/screenShot/%1.svg").arg(QLatin1String(name));
}

} // namespace

ScreenshotMenu::ScreenshotMenu(ScreenShotMenuType menuType, QWidget *parent)
    : QWidget(parent)
    , m_menuType(menuType)
{
    hide();
    qRegisterMetaType<ScreenshotType>("ScreenshotType");
    setContentsMargins(0, 0, 0, 0);
    setStyleSheet(QStringLiteral("QWidget{padding: 0px;margin: 0px;background: transparent;}"));
    // The host supplies the rounded background picture.
    new BackgroundDecoration(this, QStringLiteral(":/images/utils/roundrect_background.svg"), QMargins(6, 6, 6, 6));

    m_group = new QButtonGroup(this);

    const bool classroom = menuType == ClassroomScreenshotMenu;
    const QString texts[] = {tr("Screenshot"), tr("Screenshot and hide classroom"), tr("Upload picture by QR code"),
                             tr("Open Local Image"), tr("Screenshot and hide small blackboard")};
    // Measured at 12 px, the size createButton gives the entry text, so that the computed width
    // fits what is drawn.
    QFont measureFont = font();
    measureFont.setPixelSize(12);
    const QFontMetrics metrics(measureFont);
    const int fourth = classroom ? ShotOpenLocalImage : ShotHideSmallBlackboard;
    int widest = 0;
    // Only the texts this menu shows are measured, so the other menu's fourth text cannot widen
    // it.
    for (int type : {0, 1, 2, fourth})
        widest = std::max(widest, metrics.horizontalAdvance(texts[type]));
    // Must be set before the first addEntry, because createButton fixes each button to this width.
    m_entryWidth = widest + 44;
    // The 16 covers the side margins of 8: a widest text of 120 gives entries of 164 and a menu of
    // 180. The height is 16 for margins, 100 for four entries, 1 for the separator and 20 for four
    // gaps of 5.
    setFixedSize(m_entryWidth + 16, 137);

    const struct {
        const char *icon;
        const char *checkedIcon;
    } icons[] = {{"screen_shot", "screen_shot_checked"},
                 {"screen_hide", "screen_hide_checked"},
                 {"screen_QR", "screen_QR_checked"},
                 {"addLocalImage", "addLocalImage_checked"},
                 {"addLocalImage", "addLocalImage_checked"}};
    // The type indexes both texts and icons and becomes the group id, so both arrays must follow
    // the order of ScreenshotType.
    auto addEntry = [&](int type) {
        VyoToolButton *button =
            createButton(texts[type], screenShotIcon(icons[type].icon), screenShotIcon(icons[type].checkedIcon));
        m_group->addButton(button, type);
        return button;
    };
    VyoToolButton *shot = addEntry(ShotScreen);
    VyoToolButton *hideClassroom = addEntry(ShotHideClassroom);
    VyoToolButton *qrCode = addEntry(ShotQrCodeUpload);

    auto *separator = new QWidget(this);
    separator->setFixedSize(m_entryWidth, 1);
    separator->setStyleSheet(QStringLiteral("background:#1AFFFFFF;"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(5);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(shot);
    layout->addWidget(hideClassroom);
    layout->addWidget(separator);
    layout->addWidget(qrCode);
    // Created last, so m_buttons runs from top to bottom. Its position is 3 in either menu, while
    // its type is 3 or 4.
    layout->addWidget(addEntry(fourth));

    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &ScreenshotMenu::onMenuItemTriggered);
    setFocus(Qt::ActiveWindowFocusReason);
}

VyoToolButton *ScreenshotMenu::createButton(const QString &text, const QString &icon, const QString &checkedIcon)
{
    auto *button = new VyoToolButton(this);
    button->setStyleSheet(QLatin1String(EntrySheet));
    button->setContentsMargins(2, 0, 8, 0);
    button->setShowText(text, 12);
    button->setTextAlign(Qt::AlignLeft | Qt::AlignVCenter);
    button->setImages(icon, icon, checkedIcon, checkedIcon);
    button->setImageSize(QSize(16, 16));
    button->setFontColor(QColor(QStringLiteral("#C3C3C3")), QColor(QStringLiteral("#C3C3C3")),
                         QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#C3C3C3")));
    button->setPaddingImageFont(6);
    button->setCheckable(false);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFixedSize(m_entryWidth, 25);
    button->setToolTip(text);
    // Write-pad navigation walks this list, so the order of creation is the order of marking.
    m_buttons << button;
    return button;
}

// The type is stored before hide(), because hiding a visible menu emits widgetHide at once and a
// slot may then ask for the type. The menu is already hidden when screenshot is emitted.
void ScreenshotMenu::onMenuItemTriggered(int type)
{
    m_lastType = static_cast<ScreenshotType>(type);
    hide();
    emit screenshot(type);
}

void ScreenshotMenu::performClick()
{
    if (m_lastType == ShotNone) {
        hide();
        return;
    }
    // Replays the choice without a button click. If the menu is already hidden, hide() sends no
    // Hide event and only screenshot is emitted.
    onMenuItemTriggered(m_lastType);
}

void ScreenshotMenu::nextWritePadSelect()
{
    // Starts from -1, so the first step marks entry 0; at the last entry it stays there and does
    // not wrap.
    if (m_writePadSelect + 1 >= m_buttons.size())
        return;
    // The mark is taken off before the index moves, because the helper acts on the entry at
    // m_writePadSelect.
    setCurrentWritePadSelectState(false);
    ++m_writePadSelect;
    setCurrentWritePadSelectState(true);
}

void ScreenshotMenu::backWritePadSelect()
{
    // Neither the first entry nor the unmarked state has anything before it.
    if (m_writePadSelect <= 0)
        return;
    setCurrentWritePadSelectState(false);
    --m_writePadSelect;
    setCurrentWritePadSelectState(true);
}

void ScreenshotMenu::sureWritePadSelect()
{
    if (m_writePadSelect < 0)
        return;
    if (m_writePadSelect < m_buttons.size())
        m_buttons.at(m_writePadSelect)->click();
    // A successful click has already hidden the menu and emitted the signal by now. A disabled
    // entry ignores click(), and the menu still closes.
    resetWritePadSelect();
    hide();
}

void ScreenshotMenu::resetWritePadSelect()
{
    // Has to come before the index becomes -1, since the helper ignores a negative index and the
    // frame would stay.
    setCurrentWritePadSelectState(false);
    m_writePadSelect = -1;
}

void ScreenshotMenu::setCurrentWritePadSelectState(bool marked)
{
    if (m_writePadSelect < 0 || m_writePadSelect >= m_buttons.size())
        return;
    VyoToolButton *button = m_buttons.at(m_writePadSelect);
    // The [current=true] rules read this property, but Qt does not re-evaluate a style sheet when
    // a property changes; the unpolish and polish below force it.
    button->setProperty("current", marked);
    button->setButtonHovered(marked);
    // The entry's own style sheet style holds its cached look; the menu's
    // style left an unmarked entry framed on screen.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

bool ScreenshotMenu::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Leave:
        // This hide() sends a Hide event that re-enters this method and emits widgetHide.
        if (m_menuType == SmallBlackboardScreenshotMenu)
            hide();
        break;
    case QEvent::Hide: emit widgetHide(); break;
    default: break;
    }
    return QWidget::event(event);
}
