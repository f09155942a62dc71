/*
 * Shows a small popup with two cards, direct and automatic recording, and a line telling which
 * sound is recorded. The constructor builds the panel once; each execAt() clears the last
 * selection, refreshes the sound line, places the window above its anchor and blocks in a local
 * event loop until the dialog finishes. A clicked card stores its choice and accepts the dialog,
 * so the result tells whether something was chosen and m_selection tells what. The helper widgets
 * paint themselves and have fixed sizes that must add up to the panel's.
 */
#include "RecordModePopup.h"

#include "studiodesk/storyboard/AutoRecordWindowChrome.h"

#include "SettingsDataManager.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

const QString kDirectSvg = QStringLiteral(":/res/resources/surface/current_scene_auto_record/record_direct.svg");
const QString kAutoSvg = QStringLiteral(":/res/resources/surface/current_scene_auto_record/record_auto.svg");
const QString kSparkleSvg =
    QStringLiteral(":/res/resources/surface/current_scene_auto_record/record_ai_sparkle.svg");
const int kPanelWidth = 190;
// The cards, and below them the line that says which sound goes out.
const int kSoundLineHeight = 22;
// Adds up to 149 px: margins 9 + 9, two cards of 48, a separator of 5, a sound label of 18 and
// three gaps of 4. A change to one of these needs a change here.
const int kPanelHeight = 127 + kSoundLineHeight;
// Where the panel sits in the 226 x 187 window: 18 px are left at each side, 8 above and 30 below,
// room for the shadow, which is shifted down.
const QPoint kPanelOffset(18, 8);

// Draws the SVG at path into target; false when it does not load.
bool renderSvg(QPainter *painter, const QString &path, const QRectF &target)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return false;
    renderer.render(painter, target);
    return true;
}

class RecordModePanel : public QWidget
{
public:
    explicit RecordModePanel(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("recordModePanel"));
        setFixedSize(kPanelWidth, kPanelHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(QStringLiteral("#E5E7EB")), 1));
        painter.setBrush(Qt::white);
        // One pixel less each way keeps the outline at the right and bottom edges inside the
        // widget.
        painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 14, 14);
    }
};

class RecordModeIcon : public QWidget
{
public:
    RecordModeIcon(int kind, QWidget *parent)
        : QWidget(parent)
        , m_iKind(kind)
    {
        setFixedSize(24, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Kind 0 is the direct icon; any other value paints the automatic one.
        if (m_iKind == 0) {
            paintDirect(&painter);
            return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 16));
        painter.drawRoundedRect(QRectF(1, 1.5, 22, 22), 8, 8);
        painter.setPen(QPen(QColor(99, 102, 241, 51), 1));
        painter.setBrush(Qt::white);
        // The half-pixel inset puts the 1 px outline on whole pixels: it covers 0 to 24, the full
        // width of the widget.
        painter.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 8, 8);
        renderSvg(&painter, kAutoSvg, QRectF(6, 6, 13, 13));
    }

private:
    void paintDirect(QPainter *painter)
    {
        // The drawn ring and dot are only a substitute for when the SVG resource does not load.
        if (renderSvg(painter, kDirectSvg, rect()))
            return;
        const QColor red(QStringLiteral("#FB2C36"));
        painter->setPen(QPen(red, 1));
        painter->setBrush(Qt::white);
        painter->drawEllipse(rect().adjusted(0, 0, -1, -1));
        painter->setPen(Qt::NoPen);
        painter->setBrush(red);
        painter->drawEllipse(QPointF(12, 12), 4, 4);
    }

    qint32 m_iKind = 0;
};

class RecordModeSeparator : public QWidget
{
public:
    explicit RecordModeSeparator(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(172, 5);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Centred in the 172 x 5 widget: 8 px stay free at each end and 2 px above and below.
        QPainter(this).fillRect(QRect(8, 2, 156, 1), QColor(QStringLiteral("#F3F4F6")));
    }
};

class RecordModeAiBadge : public QWidget
{
public:
    explicit RecordModeAiBadge(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(26, 12);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(QStringLiteral("#6366F1")));
        gradient.setColorAt(1, QColor(QStringLiteral("#A855F7")));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(rect(), 4, 4);
        QFont font = painter.font();
        font.setPixelSize(8);
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(4, 2, 9, 8), Qt::AlignCenter, QStringLiteral("AI"));
        // Stands 2 px right of the letters' box, which ends at 13. If the SVG does not load, the
        // badge shows the letters alone.
        renderSvg(&painter, kSparkleSvg, QRectF(15, 2, 7, 7));
    }
};

QLabel *cardLabel(const QString &text, int height, int pixelSize, int weight, const QString &objectName,
                  const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedHeight(height);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    // Mouse events pass through the label to the plain widgets beneath, which ignore them, so a
    // press on the text reaches the card and counts as a click.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setObjectName(objectName);
    label->setStyleSheet(style);
    return label;
}

// One clickable choice: icon at the left, title and description at the right. The button base
// supplies click and keyboard handling; the card only paints its background and keeps the title
// within its room.
class RecordModeCard : public QAbstractButton
{
public:
    RecordModeCard(int kind, const QString &title, const QString &description, bool showAiBadge, QWidget *parent)
        : QAbstractButton(parent)
        , m_bAutomatic(kind == 1)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // The width is the panel's 190 less its two margins of 9. The height leaves 28 px between
        // the margins of 10, taken up by a title row of 15 and a description of 13.
        setFixedSize(172, 48);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(12, 10, 12, 10);
        layout->setSpacing(10);
        layout->addWidget(new RecordModeIcon(kind, this), 0, Qt::AlignVCenter);

        auto *texts = new QWidget(this);
        texts->setFixedHeight(28);
        auto *column = new QVBoxLayout(texts);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *titleRow = new QWidget(texts);
        titleRow->setFixedHeight(15);
        auto *row = new QHBoxLayout(titleRow);
        row->setContentsMargins(0, 0, 0, 2);
        row->setSpacing(6);
        m_title = cardLabel(title, 15, 12, 63,
                            m_bAutomatic ? QStringLiteral("recordModeAutomaticTitle")
                                         : QStringLiteral("recordModeDirectTitle"),
                            m_bAutomatic
                                ? QStringLiteral("color: #4257FF; font-weight: 600; background: transparent;")
                                : QStringLiteral("color: #1A1A2E; font-weight: 600; background: transparent;"),
                            titleRow);
        // The title takes the room the row leaves it and shortens itself to it.
        m_fullTitle = title;
        // With the width hint ignored, a long translated title cannot push the badge out of the
        // row. With the badge, the title gets 82 px: 172 less margins 24, icon 24, gap 10, badge
        // 26 and gap 6.
        m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Installed after m_title and m_fullTitle are set, as the filter reads both.
        m_title->installEventFilter(this);
        row->addWidget(m_title, 1);
        if (showAiBadge)
            row->addWidget(new RecordModeAiBadge(titleRow));
        column->addWidget(titleRow);
        column->addWidget(cardLabel(description, 13, 11, 57,
                                    m_bAutomatic ? QStringLiteral("recordModeAutomaticDescription")
                                                 : QStringLiteral("recordModeDirectDescription"),
                                    m_bAutomatic
                                        ? QStringLiteral("color: rgba(66, 87, 255, 209); background: transparent;")
                                        : QStringLiteral("color: #9CA3AF; background: transparent;"),
                                    texts));
        layout->addWidget(texts, 1, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QColor fill = Qt::transparent;
        // Pressed goes before hover and focus, so the automatic card darkens while held down; the
        // direct card uses one shade for all three. At rest the panel shows through.
        if (isDown())
            fill = QColor(m_bAutomatic ? QStringLiteral("#EEF0FF") : QStringLiteral("#F9FAFB"));
        else if (underMouse() || hasFocus())
            fill = QColor(m_bAutomatic ? QStringLiteral("#F5F5FF") : QStringLiteral("#F9FAFB"));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect(), 10, 10);
    }

    // A shortened title keeps its whole text as the card's tool tip.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shortens from the full title, not from the text on show, so the title grows back when
        // the label gets wider. The event is passed on afterwards, and the label still handles its
        // resize.
        if (watched == m_title && event->type() == QEvent::Resize) {
            const QString shown =
                m_title->fontMetrics().elidedText(m_fullTitle, Qt::ElideRight, m_title->contentsRect().width());
            m_title->setText(shown);
            setToolTip(shown == m_fullTitle ? QString() : m_fullTitle);
        }
        return QAbstractButton::eventFilter(watched, event);
    }

private:
    bool m_bAutomatic = false;
    QLabel *m_title = nullptr;
    QString m_fullTitle;
};

} // namespace

RecordModePopup::RecordModePopup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("recordModePopup"));
    // A popup window closes on a click outside it; QDialog then rejects, which emits finished and
    // ends the loop in execAt() with the selection still None.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Lets the screen show through around the rounded panel, where only the shadow is painted.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::NonModal);
    setModal(false);
    setFixedSize(226, 165 + kSoundLineHeight);

    auto *panel = new RecordModePanel(this);
    panel->move(kPanelOffset);
    auto *shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setBlurRadius(30);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, 26));
    panel->setGraphicsEffect(shadow);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(4);
    auto *direct = new RecordModeCard(0, tr("Direct recording"), tr("Record anytime"), false, panel);
    direct->setObjectName(QStringLiteral("recordModeDirectButton"));
    auto *automatic = new RecordModeCard(1, tr("Automatic recording"), tr("Narration planning"), true, panel);
    automatic->setObjectName(QStringLiteral("recordModeAutomaticButton"));
    layout->addWidget(direct);
    layout->addWidget(new RecordModeSeparator(panel));
    layout->addWidget(automatic);
    m_soundLine = new QLabel(panel);
    m_soundLine->setObjectName(QStringLiteral("recordModeSoundLabel"));
    m_soundLine->setAlignment(Qt::AlignCenter);
    // The layout puts a gap of 4 before the label, so gap and label together take the 22 px
    // reserved for the line.
    m_soundLine->setFixedHeight(kSoundLineHeight - layout->spacing());
    m_soundLine->setStyleSheet(QStringLiteral("QLabel{background:transparent; color:#8A8F99;}"));
    layout->addWidget(m_soundLine);
    showRecordedSound();

    connect(direct, &QAbstractButton::clicked, this, [this] {
        // Stored before accept(), which emits finished and so lets execAt() return; both cards
        // give the same Accepted result and differ only in this value.
        m_selection = DirectRecord;
        accept();
    });
    connect(automatic, &QAbstractButton::clicked, this, [this] {
        m_selection = AutomaticRecord;
        accept();
    });

    configureAutoRecordCustomWindowChrome(this, 0);
}

void RecordModePopup::showRecordedSound()
{
    const bool systemAudio = SettingsDataManager::Instance()->isRecordBySystemAudio();
    // The brief wording has to fit the narrow line; the tool tip carries the default form.
    m_soundLine->setText(SettingsDataManager::recordedSoundText(systemAudio, SettingsDataManager::SoundTextForm::Brief));
    m_soundLine->setToolTip(SettingsDataManager::recordedSoundText(systemAudio));
}

// Blocks the caller while events go on being handled, and returns Accepted after a card was
// clicked or Rejected after a dismissal. With a null anchor the window is not moved.
int RecordModePopup::execAt(QWidget *anchor)
{
    m_selection = None;
    // The setting may have changed since the chooser was made.
    showRecordedSound();
    // The dialog can be shown again, so an Accepted left from the last time must not be returned.
    setResult(0);
    if (anchor)
        placeAbove(anchor);
    QEventLoop loop;
    // Connected before show(), so that a finish during showing is not missed.
    const QMetaObject::Connection finished = connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    raise();
    // If the window did not stay open, finished may not come any more, and the loop would never
    // end.
    if (isVisible())
        loop.exec();
    disconnect(finished);
    return result();
}

// Works out the panel's place, not the window's. For an anchor at x 500, top 600 and 40 wide, the
// centre is 519, so left is 425 and top 443; the panel's 149 px then end 8 px above the anchor.
void RecordModePopup::placeAbove(QWidget *anchor)
{
    const QRect anchorRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    int left = anchorRect.center().x() - 94;
    int top = anchorRect.top() - 135 - kSoundLineHeight;
    QScreen *screen = QGuiApplication::screenAt(anchorRect.center());
    // An anchor whose centre lies on no screen is treated as being on the primary one.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        // QRect::right() is the last column inside, hence the width less one: on columns 0 to 1919
        // left is at most 1730, and the panel ends at 1919.
        left = qBound(available.left(), left, available.right() - (kPanelWidth - 1));
        // Without enough room above, the panel slides down and may cover the anchor.
        top = qMax(top, available.top());
    }
    // Steps back by the panel's offset, since move() places the window: 425, 443 becomes 407, 435.
    // The shadow's margin may therefore reach past the available area.
    move(left - kPanelOffset.x(), top - kPanelOffset.y());
}
