/*
 * Fills a 90-degree ring sector with one to three buttons and turns a click on one of them into
 * openFile. The show and enable flags are only stored until createButtons reads them, so they must
 * be set before it runs. On release each button is offered the point; the clicked one's handler
 * closes the circle, and hiding it unchecks the momentary buttons.
 */
#include "FileCircleWidget.h"

#include "SectorPattern.h"
#include "ToolBarWidgets/ToolConfig.h"

#include <QMouseEvent>
#include <QTimer>

namespace {

const QString kFileCircleOpenImage = QStringLiteral("openImage");

} // namespace

FileCircleWidget::FileCircleWidget(double outerRadius, double innerRadius, double widgetRadius, double scale,
                                   bool showText, QWidget *parent)
    : ToolCircleWidget(outerRadius, innerRadius, widgetRadius, scale, parent)
    , m_showText(showText)
{
    const int side = int(2 * widgetRadius + 8);
    resize(side, side);
    initMask();
}

void FileCircleWidget::initMask()
{
    // Both edges get two pixels of slack: with radii 100 and 200 the cut-out uses 98 and 196, and
    // the pie's square is 404 wide, starting 202 left of and above the centre. The pie covers 90
    // degrees from 120.
    const int inner = int(m_innerRadius - 2);
    const int outer = int(m_outerRadius + 2);
    const QRegion clip = QRegion(rect()) - SectorPattern::ellipse(this, inner, int(2 * m_innerRadius - 4));
    const QRect pie(rect().center() - QPoint(outer, outer), QSize(int(2 * m_outerRadius + 4), int(2 * m_outerRadius + 4)));
    SectorPattern::setPieMask(this, clip, pie, m_startAngle, m_endAngle - m_startAngle);
}

void FileCircleWidget::setLocalFileShow(bool show, bool enable)
{
    // Takes effect at the next createButtons. setActionEnable changes the present button but not
    // these flags, so a rebuild goes back to the state stored here.
    m_localFileShown = show;
    m_localFileEnabled = enable;
}

void FileCircleWidget::setLocalImageShow(bool show, bool enable)
{
    m_localImageShown = show;
    m_localImageEnabled = enable;
}

VyoSectorToolButton *FileCircleWidget::createButton(const QString &text, const QStringList &images, double a,
                                                    bool momentary, bool enabled, int offsetX)
{
    // The sector is m_perAngle wide, so createButtons has to set that before its first call here.
    const double b = a + m_perAngle;
    auto *button = new VyoSectorToolButton(text, a, b, SectorPattern::ringSector(m_outerRadius, m_innerRadius, a, b - a),
                                           m_scale, text, this);
    // Zero alpha leaves border and fill invisible; the active backgrounds are images, handed over
    // by button name in setActiveImages.
    const QColor clear(QStringLiteral("#00000000"));
    button->setBorderColors(clear, clear);
    button->setFillColors(clear, clear);
    button->setTextColors(QColor(QStringLiteral("#6D6D6D")), QColor(QStringLiteral("#FFFFFF")));
    button->setImage(images);
    button->setMomentary(momentary);
    button->setKeepChecked(false);
    button->setRadii(m_innerRadius, m_outerRadius);
    button->setShowText(m_showText);
    button->setEnabled(enabled);
    button->setOffset(offsetX, 0);
    return button;
}

void FileCircleWidget::createButtons()
{
    m_buttonCount = 1 + (m_localFileShown ? 1 : 0) + (m_localImageShown ? 1 : 0);
    // Integer division, but exact for one, two or three buttons: 90, 45 or 30 degrees. With three,
    // the sectors run 118 to 148, 148 to 178 and 178 to 208.
    m_perAngle = 90 / m_buttonCount;
    double a = 118;
    ButtonMap buttons;
    QMap<QString, QString> active;
    // The one button that isn't momentary: hiding the circle leaves its checked state alone, and
    // its signal passes that state on. The offset truncates towards zero, so a scale of 1.5 gives
    // -4.
    VyoSectorToolButton *drive = createButton(
        tr("Drive"),
        {QStringLiteral(":/images/CircleBar/openfile/cloud_normal.svg"),
         QStringLiteral(":/images/CircleBar/openfile/cloud_active.svg"),
         QStringLiteral(":/images/CircleBar/openfile/cloud_disable.svg")},
        a, false, true, int(-3 * m_scale));
    buttons.insert(ToolConfig::ButtonCloudDisk, drive);
    active.insert(ToolConfig::ButtonCloudDisk, QStringLiteral(":/images/CircleBar/openfile/cloud_active_background.svg"));
    connect(drive, &VyoSectorToolButton::clicked, this, [this](bool checked) {
        update();
        close();
        emit openFile(0, checked);
    });
    a += m_perAngle;
    const QStringList fileImages{QStringLiteral(":/images/CircleBar/openfile/open_file_normal.svg"),
                                 QStringLiteral(":/images/CircleBar/openfile/open_file_active.svg")};
    const QString fileActive = QStringLiteral(":/images/CircleBar/openfile/file_active_background.svg");
    if (m_localFileShown) {
        VyoSectorToolButton *file = createButton(tr("Local\nfile"), fileImages, a, true, m_localFileEnabled, 0);
        buttons.insert(ToolConfig::ButtonOpenFile, file);
        active.insert(ToolConfig::ButtonOpenFile, fileActive);
        connect(file, &VyoSectorToolButton::clicked, this, [this] {
            update();
            close();
            // Emitted from the event loop, once the click's handlers have returned. With this as
            // the context object, the call is dropped if the circle is deleted first.
            QTimer::singleShot(1, this, [this] { emit openFile(1, true); });
        });
        a += m_perAngle;
    }
    if (m_localImageShown) {
        VyoSectorToolButton *image = createButton(tr("Local\nImage"), fileImages, a, true, m_localImageEnabled, 0);
        buttons.insert(kFileCircleOpenImage, image);
        active.insert(kFileCircleOpenImage, fileActive);
        connect(image, &VyoSectorToolButton::clicked, this, [this] {
            close();
            emit openFile(2, true);
        });
    }
    m_buttons = buttons;
    setActiveImages(active);
}

void FileCircleWidget::setActionChecked(const QString &name, bool checked)
{
    // A name without a button, such as a local source that isn't shown, gives null and is ignored.
    VyoSectorToolButton *button = m_buttons.value(name);
    if (!button)
        return;
    button->changeChecked(checked);
    button->setPressedLook(false);
}

void FileCircleWidget::setActionEnable(const QString &name, const bool &enable)
{
    if (VyoSectorToolButton *button = m_buttons.value(name))
        button->setEnabled(enable);
}

void FileCircleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressedButton.clear();
    // A release that ends a move clicks nothing; resetting the flag lets the next release count as
    // a click.
    if (m_moved) {
        m_moved = false;
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint p = SectorPattern::centred(this, event->pos());
    if (m_widgetShow) {
        // A click closes the circle, so walk a copy of the buttons.
        const ButtonMap buttons = m_buttons;
        for (const QPointer<VyoSectorToolButton> &button : buttons) {
            if (!button)
                continue;
            // The click's handlers may delete buttons, and the copied map holds guarded pointers
            // rather than keeping them alive, hence the second null check.
            button->releaseAt(p);
            if (button)
                button->setPressedLook(false);
        }
    }
    update();
}

void FileCircleWidget::hideEvent(QHideEvent *event)
{
    // Runs on every hide, so momentary buttons are unchecked when the circle next opens.
    for (const QPointer<VyoSectorToolButton> &button : qAsConst(m_buttons)) {
        if (button && button->isMomentary())
            button->changeChecked(false);
    }
    ToolCircleWidget::hideEvent(event);
}
