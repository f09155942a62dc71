/*
 * Lets the user pick a content source of one area, or one page of a document, from a panel of
 * tiles inside a larger see-through dialog. The constructor builds the fixed frame;
 * showSourceChoices or showPageChoices then sets the mode, title, height and current choice and
 * rebuilds the tiles, so one of them must run before the dialog is executed. A click stores the
 * choice and accepts, while the close button rejects. The two free functions at the end find and
 * draw a source's picture, and the source tiles use them as well.
 */
#include "CurrentSceneSourceSelectorDialog.h"

#include "studiodesk/channelmanager/PptThumbTask.h"
#include "studiodesk/SourceType.h"
#include "studiodesk/storyboard/AutoRecordWindowChrome.h"
#include "studiodesk/storyboard/CurrentSelectorDraggableTitleBar.h"
#include "studiodesk/storyboard/CurrentSelectorMirroredScrollBar.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSelectorPanelWidth = 620;
// It is the 96 pixel tile height plus the 8 pixel list spacing set in buildSourceTiles; change
// them together, or the body height no longer fits the tiles.
constexpr int kTileStep = 104;   // a source tile and the spacing after it
constexpr QSize kSourceThumbnailSize(112, 64);
constexpr QSize kPageIconSize(152, 86);
// Must fit beside the thumbnail. The panel's 620 less 32 of body margins, 4 of scroll bar and 12
// of list margin leaves a 572 pixel tile; its margins, thumbnail and spacing take 160 more, which
// leaves 412.
constexpr int kNameWidth = 390;

// The rules find their widgets by object name, so renaming an object in the constructor or in a
// tile builder silently drops its style.
const char kSelectorStyle[] =
    "#currentSceneSourceSelector { background: rgba(16, 19, 24, 107); }"
    "#sourceSelectorPanel { background: #FFFFFF; border-radius: 16px; }"
    "#sourceSelectorTitleBar { background: #FFFFFF; border-bottom: 1px solid #E1E6EF;"
    " border-top-left-radius: 16px; border-top-right-radius: 16px; }"
    "#sourceSelectorTitle { color: #1F1F1F; font-size: 16px; font-weight: 600; }"
    "#sourceSelectorSubtitle { color: #696969; font-size: 12px; }"
    "#sourceSelectorBody { background: #F7F9FD; }"
    "#sourceSelectorScrollRow, #sourceSelectorScroll { background: #F7F9FD; border: none; }"
    "#sourceChoices { background: #F7F9FD; }"
    "#sourceSelectorIndependentScrollBar:vertical { width: 4px; min-width: 4px; max-width: 4px;"
    " background: transparent; border: none; padding: 0; margin: 0; }"
    "#sourceSelectorIndependentScrollBar::handle:vertical { min-height: 64px; background: #CDD2DC; border-radius: 2px; }"
    "#sourceSelectorIndependentScrollBar::handle:vertical:hover { background: #BCC3CF; }"
    "#sourceSelectorIndependentScrollBar::handle:vertical:pressed { background: #AEB7C5; }"
    "#sourceSelectorIndependentScrollBar::handle:vertical:disabled { background: transparent; }"
    "#sourceSelectorIndependentScrollBar::add-line:vertical, #sourceSelectorIndependentScrollBar::sub-line:vertical"
    " { height: 0; background: transparent; }"
    "#sourceSelectorIndependentScrollBar::add-page:vertical, #sourceSelectorIndependentScrollBar::sub-page:vertical"
    " { background: transparent; }"
    "QToolButton#sourceChoice { border: 1px solid #E1E6EF; border-radius: 10px; background: #FFFFFF; }"
    "QToolButton#sourceChoice:hover { border: none; background: #FAFBFF; }"
    "QToolButton#sourceChoice:checked { border: 2px solid #4B57FF; background: #F8F9FF; }"
    "#sourceChoiceText, QLabel#sourceChoiceThumbnail { background: transparent; }"
    "QLabel#sourceChoiceName { background: transparent; color: #303540; font-size: 14px; font-weight: 500; }"
    "QLabel#sourceChoiceExtension { background: transparent; color: #596273; border: none; font-size: 12px;"
    " font-weight: 400; }"
    "QToolButton#pageChoice { border: none; border-radius: 12px; background: #FFFFFF; color: #363636;"
    " padding: 8px; font-size: 12px; }"
    "QToolButton#pageChoice:hover { background: #FAFBFF; }"
    "QToolButton#pageChoice:checked { border: 2px solid #4B57FF; background: #F8F9FF; padding: 7px; }";

// Repeats the panel's 16 pixel radius at the bottom; the body's plain fill would otherwise cover
// the rounded lower corners of the panel.
const char kBodyStyle[] =
    "#sourceSelectorBody { background:#F7F9FD;border-bottom-left-radius:16px;border-bottom-right-radius:16px; }";

const char kSelectorCloseStyle[] =
    "QPushButton { background: transparent; border-image: url(:/surface/resources/surface/common/close.png); }"
    "QPushButton:hover { background: transparent; border-image: url(:/surface/resources/surface/common/close_hover.png); }";

// One tile of the picker. It paints its own rounded card, so the style adds
// no frame or state of its own; page tiles let the style draw icon and text.
class SelectorChoiceButton : public QToolButton
{
public:
    SelectorChoiceButton(qreal cornerRadius, QWidget *parent)
        : QToolButton(parent), m_cornerRadius(cornerRadius)
    {
        // Makes Qt repaint the tile when the pointer enters or leaves, which the hover colour in
        // paintEvent depends on.
        setAttribute(Qt::WA_Hover);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // The width follows the list or grid column, while the tile builders fix the height.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool checked = isChecked();
        const QColor fill(checked ? "#F8F9FF" : underMouse() ? "#FAFBFF" : "#FFFFFF");
        // Half the pen width, so the whole outline lies inside the widget: 1.0 for the 2 pixel pen
        // and 0.5 for the 1 pixel pen. Without it the outer half would be cut off.
        const qreal inset = checked ? 1.0 : 0.5;
        if (checked)
            painter.setPen(QPen(QColor("#4B57FF"), 2));
        else if (objectName() == QLatin1String("sourceChoice"))
            painter.setPen(QPen(QColor("#E1E6EF"), 1));
        else
            painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_cornerRadius, m_cornerRadius);

        // Source tiles have neither icon nor text, since child labels show their content, so they
        // end here with just the card.
        if (icon().isNull() && text().isEmpty())
            return;
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // The state flags are removed so the style draws the label the same way at all times;
        // hover and selection are already shown by the card above.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Raised
                          | QStyle::State_Sunken | QStyle::State_On);
        style()->drawControl(QStyle::CE_ToolButtonLabel, &option, &painter, this);
    }

private:
    qreal m_cornerRadius;
};

// The label lets mouse events through to the tile beneath it, so a click on a picture or a name
// still selects the tile.
QLabel *transparentLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void fillWithSelectorBackground(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor("#F7F9FD"));
    palette.setColor(QPalette::Base, QColor("#F7F9FD"));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A null image means no picture, whether the path is empty or the file fails to load; callers test
// for it and fall back.
QImage loadChoicePicture(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    return QImage(path);
}

QPainterPath roundedRectPath(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

CurrentSceneSourceSelectorDialog::CurrentSceneSourceSelectorDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("currentSceneSourceSelector"));
    // Needed for the half-transparent backdrop and for the panel's rounded corners to show what
    // lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    // The window is larger than the panel, which is centred in it; the space around the panel is
    // the dimmed backdrop.
    setFixedSize(1120, 640);
    QFont dialogFont = font();
    dialogFont.setFamily(QStringLiteral("Microsoft YaHei"));
    setFont(dialogFont);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("sourceSelectorPanel"));
    // Starts at the greatest height; setBodyHeight shrinks it to suit the choices.
    m_panel->setFixedSize(kSelectorPanelWidth, kTitleBarHeight + kMaxBodyHeight);
    auto *shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 38));
    m_panel->setGraphicsEffect(shadow);
    outer->addWidget(m_panel, 0, Qt::AlignCenter);

    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    auto *titleBar = new CurrentSelectorDraggableTitleBar(m_panel);
    titleBar->setObjectName(QStringLiteral("sourceSelectorTitleBar"));
    titleBar->setFixedHeight(kTitleBarHeight);
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(24, 14, 20, 14);
    titleLayout->setSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = new QLabel(tr("Select content source"), titleBar);
    m_title->setObjectName(QStringLiteral("sourceSelectorTitle"));
    m_subtitle = new QLabel(titleBar);
    m_subtitle->setObjectName(QStringLiteral("sourceSelectorSubtitle"));
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    titleLayout->addLayout(titles);
    titleLayout->addStretch();
    auto *close = new QPushButton(titleBar);
    close->setObjectName(QStringLiteral("sourceSelectorClose"));
    close->setFixedSize(20, 20);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QString::fromLatin1(kSelectorCloseStyle));
    // Rejecting leaves the selected id and page as the show call set them, so callers must check
    // the dialog's result before they take a new choice from it.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    titleLayout->addWidget(close, 0, Qt::AlignVCenter);
    panelLayout->addWidget(titleBar);

    m_body = new QWidget(m_panel);
    m_body->setObjectName(QStringLiteral("sourceSelectorBody"));
    m_body->setFixedHeight(kMaxBodyHeight);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(24, 18, 8, 18);
    bodyLayout->setSpacing(12);
    panelLayout->addWidget(m_body);

    auto *scrollRow = new QWidget(m_body);
    scrollRow->setObjectName(QStringLiteral("sourceSelectorScrollRow"));
    auto *rowLayout = new QHBoxLayout(scrollRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    auto *scroll = new QScrollArea(scrollRow);
    scroll->setObjectName(QStringLiteral("sourceSelectorScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area's own bar is hidden but still holds the scroll range and position; the separate bar
    // beside the area is built on it.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setObjectName(QStringLiteral("sourceSelectorViewport"));
    fillWithSelectorBackground(scroll->viewport());
    auto *bar = new CurrentSelectorMirroredScrollBar(scroll->verticalScrollBar(), scrollRow);
    bar->setObjectName(QStringLiteral("sourceSelectorIndependentScrollBar"));
    rowLayout->addWidget(scroll, 1);
    rowLayout->addWidget(bar, 0);
    bodyLayout->addWidget(scrollRow);

    // Created without a parent because setWidget below hands its ownership to the scroll area.
    m_choices = new QWidget;
    m_choices->setObjectName(QStringLiteral("sourceChoices"));
    fillWithSelectorBackground(m_choices);
    scroll->setWidget(m_choices);

    setStyleSheet(QString::fromLatin1(kSelectorStyle));
    configureAutoRecordCustomWindowChrome(this, kTitleBarHeight);
}

// Resizes body and panel together, so the panel stays exactly the title bar plus the body. The
// right margin is only 8 because the scroll bar stands there; the tile layouts add 12 more between
// the tiles and the bar.
void CurrentSceneSourceSelectorDialog::setBodyHeight(int height, int verticalMargin)
{
    m_body->setFixedHeight(height);
    m_body->layout()->setContentsMargins(24, verticalMargin, 8, verticalMargin);
    m_body->setStyleSheet(QString::fromLatin1(kBodyStyle));
    m_panel->setFixedHeight(height + kTitleBarHeight);
}

void CurrentSceneSourceSelectorDialog::showSourceChoices(const CurrentSceneStoryboardChannel &channel,
                                                         const QString &currentSourceId)
{
    m_selectionMode = SourceSelection;
    m_channel = channel;
    // The data of the other mode is emptied in both show functions, so a dialog that is used again
    // keeps nothing of its last use.
    m_pageImagePaths.clear();
    m_selectedSourceId = currentSourceId;

    const int count = channel.sources.size();
    setWindowTitle(tr("Select source for %1").arg(channel.name));
    m_title->setText(tr("Select content source"));
    m_subtitle->setText(tr("%1 %2 %3 sources").arg(channel.name, QString(QChar(0x00B7)), QString::number(count)));
    // The 40 is two margins of 24 less the 8 pixel spacing that the last tile doesn't need. Three
    // sources give 3 * 104 + 40 = 352, an empty list is sized like one source at 144, and long
    // lists stop at kMaxBodyHeight and scroll.
    setBodyHeight(std::min(kMaxBodyHeight, std::max(1, count) * kTileStep + 40), 24);
    rebuildChoices();
}

void CurrentSceneSourceSelectorDialog::showPageChoices(const QString &displayName, const QStringList &pageImagePaths,
                                                       int currentPage)
{
    m_selectionMode = PageSelection;
    m_channel = CurrentSceneStoryboardChannel();
    m_pageImagePaths = pageImagePaths;
    // Page 12 of 8 becomes 8 and page 0 becomes 1. The inner max keeps the upper bound at 1 for an
    // empty list, since std::clamp needs its lower bound not to exceed the upper one.
    m_selectedPage = std::clamp(currentPage, 1, std::max(1, static_cast<int>(pageImagePaths.size())));
    m_selectedSourceId.clear();

    setWindowTitle(tr("Select page for %1").arg(displayName));
    m_title->setText(tr("Select page"));
    m_subtitle->setText(
        tr("%1 %2 %3 pages").arg(displayName, QString(QChar(0x00B7)), QString::number(pageImagePaths.size())));
    setBodyHeight(kMaxBodyHeight, 18);
    rebuildChoices();
}

// Clears the old tiles and builds those of the current mode. The tiles are deleted at once, so
// this must not be called from a tile's own click handler.
void CurrentSceneSourceSelectorDialog::rebuildChoices()
{
    // The layout has to go first, because a widget that still has one does not accept another.
    // Deleting it leaves the tiles alive, so they are deleted separately.
    delete m_choices->layout();
    qDeleteAll(m_choices->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly));
    // The groups are children of m_choices as well, and without this one would be left behind at
    // each rebuild.
    qDeleteAll(m_choices->findChildren<QButtonGroup *>(QString(), Qt::FindDirectChildrenOnly));
    if (m_selectionMode == PageSelection)
        buildPageTiles();
    else
        buildSourceTiles();
}

void CurrentSceneSourceSelectorDialog::buildPageTiles()
{
    auto *group = new QButtonGroup(m_choices);
    group->setExclusive(true);
    auto *grid = new QGridLayout(m_choices);
    grid->setContentsMargins(0, 0, 12, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    // Equal stretch keeps three columns of the same width, even when the last row or the only row
    // is not full.
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);

    const int count = m_pageImagePaths.size();
    for (int i = 0; i < count; ++i) {
        const int page = i + 1;
        auto *tile = new SelectorChoiceButton(12, m_choices);
        tile->setObjectName(QStringLiteral("pageChoice"));
        tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tile->setIcon(pageTilePixmap(m_pageImagePaths.at(i)));
        tile->setIconSize(kPageIconSize);
        tile->setText(tr("Page %1").arg(page));
        tile->setFixedHeight(122);
        tile->setChecked(page == m_selectedPage);
        // Only unselected tiles get a shadow; the selected one is marked by its outline.
        if (!tile->isChecked()) {
            auto *shadow = new QGraphicsDropShadowEffect(tile);
            shadow->setBlurRadius(6);
            shadow->setOffset(0, 1);
            shadow->setColor(QColor(35, 48, 70, 23));
            tile->setGraphicsEffect(shadow);
        }
        // The page is captured by value, one number for each tile, and stored before accept() so
        // that it is in place when the dialog closes.
        connect(tile, &QToolButton::clicked, this, [this, page] {
            m_selectedPage = page;
            accept();
        });
        group->addButton(tile);
        // Fills row by row: index 4, which is page 5, lands in row 1, column 1.
        grid->addWidget(tile, i / 3, i % 3);
    }
    // The quotient is the first row without tiles: 7 pages fill rows 0 to 2, and (7 + 2) / 3 = 3
    // takes the spare height.
    grid->setRowStretch((count + 2) / 3, 1);   // keeps the tiles at the top
}

void CurrentSceneSourceSelectorDialog::buildSourceTiles()
{
    auto *group = new QButtonGroup(m_choices);
    group->setExclusive(true);
    auto *list = new QVBoxLayout(m_choices);
    list->setContentsMargins(0, 0, 12, 0);
    list->setSpacing(8);

    QFont nameFont = font();
    nameFont.setPixelSize(14);
    nameFont.setWeight(57);
    QFont extensionFont = font();
    extensionFont.setPixelSize(12);
    extensionFont.setWeight(QFont::Normal);
    // Measured with the same font the name label gets, otherwise the shortened text might not fit
    // the label.
    const QFontMetrics nameMetrics(nameFont);

    for (const CurrentSceneSourceOption &option : qAsConst(m_channel.sources)) {
        const QString shownName = option.name.isEmpty() ? sourceTypeLabel(option.sourceType) : option.name;
        auto *tile = new SelectorChoiceButton(10, m_choices);
        tile->setObjectName(QStringLiteral("sourceChoice"));
        tile->setFixedHeight(96);
        // When the current id matches none of the sources, no tile starts out selected.
        tile->setChecked(option.sourceId == m_selectedSourceId);
        // The button has no text of its own, so screen readers need the name here; it is the full
        // name, not the shortened one.
        tile->setAccessibleName(shownName);

        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(16);
        QLabel *thumbnail = transparentLabel(QStringLiteral("sourceChoiceThumbnail"), tile);
        thumbnail->setFixedSize(kSourceThumbnailSize);
        thumbnail->setPixmap(sourceTileThumbnail(option));
        row->addWidget(thumbnail);

        auto *textBox = new QWidget(tile);
        textBox->setObjectName(QStringLiteral("sourceChoiceText"));
        // The box must let the mouse through just like the labels in it, as it covers a large part
        // of the tile.
        textBox->setAttribute(Qt::WA_TransparentForMouseEvents);
        textBox->setFixedSize(kNameWidth, 64);
        auto *texts = new QVBoxLayout(textBox);
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(0);
        texts->addStretch();
        QLabel *name = transparentLabel(QStringLiteral("sourceChoiceName"), textBox);
        name->setFixedSize(kNameWidth, 20);
        name->setFont(nameFont);
        // Shortened in the middle, so that both the start and the end of a long name stay
        // readable.
        name->setText(nameMetrics.elidedText(shownName, Qt::ElideMiddle, kNameWidth));
        texts->addWidget(name);
        const QString extension = sourceExtensionLabel(option.ext);
        // Without an extension no second line is added, and the stretches above and below centre
        // the name alone.
        if (!extension.isEmpty()) {
            texts->addSpacing(6);
            QLabel *extensionLabel = transparentLabel(QStringLiteral("sourceChoiceExtension"), textBox);
            extensionLabel->setFixedSize(kNameWidth, 18);
            extensionLabel->setFont(extensionFont);
            extensionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            extensionLabel->setText(extension);
            texts->addWidget(extensionLabel);
        }
        texts->addStretch();
        row->addWidget(textBox);

        // The lambda keeps its own copy of the id, because the option belongs to m_channel, which
        // the next show call replaces.
        const QString sourceId = option.sourceId;
        connect(tile, &QToolButton::clicked, this, [this, sourceId] {
            m_selectedSourceId = sourceId;
            accept();
        });
        group->addButton(tile);
        list->addWidget(tile);
    }
    list->addStretch();
}

// Draws the picture of a source tile. Documents are first composed here so that the whole page is
// visible; other sources go straight to renderSourceOptionThumbnail.
QPixmap CurrentSceneSourceSelectorDialog::sourceTileThumbnail(const CurrentSceneSourceOption &option) const
{
    const qreal ratio = devicePixelRatioF();
    // A copy, because the document case below swaps its pictures and the caller's option must stay
    // as it is.
    CurrentSceneSourceOption shown = option;
    const bool document =
        option.sourceType == SourceType::SinglePageDocument || option.sourceType == SourceType::MultiPageDocument;
    const QImage page = document ? sourceOptionImage(option, 1) : QImage();
    if (!page.isNull()) {
        // A document shows its first page whole on a light card.
        const QSize pixels(qRound(kSourceThumbnailSize.width() * ratio), qRound(kSourceThumbnailSize.height() * ratio));
        QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(QColor("#F3F5F9"));
        // The page keeps its proportions and is centred. At ratio 1 a 600 by 800 page becomes 48
        // by 64 and is drawn 32 pixels from the left of the 112 pixel card.
        const QImage fitted = page.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&canvas);
        painter.drawImage((pixels.width() - fitted.width()) / 2, (pixels.height() - fitted.height()) / 2, fitted);
        painter.end();
        shown.thumbnail = canvas;
        // sourceOptionImage prefers a page picture to the thumbnail, so with the paths left in,
        // the composed card would be passed over for the raw page.
        shown.pageThumbnailPaths.clear();
    }
    return renderSourceOptionThumbnail(shown, 1, kSourceThumbnailSize, 6, ratio, false, false, false);
}

QPixmap CurrentSceneSourceSelectorDialog::pageTilePixmap(const QString &path) const
{
    // A page without a picture has an empty path here, and a file may also be gone or unreadable;
    // these cases all end in the drawn notice below, so the page can still be chosen.
    const QImage picture = QFileInfo::exists(path) ? loadChoicePicture(path) : QImage();
    if (!picture.isNull())
        return QPixmap::fromImage(PptThumbTask::coverThumbnail(picture, kPageIconSize));

    QPixmap unavailable(kPageIconSize);
    unavailable.fill(QColor("#EEF1F7"));
    QPainter painter(&unavailable);
    QFont textFont = font();
    textFont.setPixelSize(12);
    painter.setFont(textFont);
    painter.setPen(QColor("#77839B"));
    painter.drawText(unavailable.rect(), Qt::AlignCenter, tr("Preview unavailable"));
    return unavailable;
}

// Names a source that has no name of its own; types without a case get the general label, so the
// tile is not left blank.
QString CurrentSceneSourceSelectorDialog::sourceTypeLabel(int sourceType)
{
    switch (sourceType) {
    case SourceType::Picture: return tr("Image");
    case SourceType::LocalCamera:
    case SourceType::NetworkCamera: return tr("Camera");
    case SourceType::Video: return tr("Video");
    case SourceType::Audio: return tr("Audio");
    case SourceType::SinglePageDocument:
    case SourceType::MultiPageDocument: return tr("Document");
    case SourceType::SharedScreen:
    case SourceType::SharedWindow: return tr("Screen share");
    default: return tr("Content source");
    }
}

QString CurrentSceneSourceSelectorDialog::sourceExtensionLabel(const QString &ext)
{
    // Outer white space and all leading dots go, inner dots stay: " .tar.gz" becomes "TAR.GZ".
    // Text of dots alone becomes empty, and the tile then shows no extension line.
    QString label = ext.trimmed();
    int dots = 0;
    while (dots < label.size() && label.at(dots) == QLatin1Char('.'))
        ++dots;
    return label.mid(dots).toUpper();
}

void CurrentSceneSourceSelectorDialog::showEvent(QShowEvent *event)
{
    QWidget *owner = parentWidget();
    // The dialog's top left corner is put on that of the storyboard panel before the dialog
    // appears. Without a parent or such a panel it keeps its default place.
    if (QWidget *panel = owner ? owner->findChild<QWidget *>(QStringLiteral("storyboardPanel")) : nullptr)
        move(panel->mapToGlobal(QPoint(0, 0)));
    QDialog::showEvent(event);
}

// Finds the picture for a page counted from 1: the page's own file first, then the source's
// thumbnail in memory, then its resource path. The result is null when none of them loads.
QImage sourceOptionImage(const CurrentSceneSourceOption &option, int page)
{
    if (page >= 1 && page <= option.pageThumbnailPaths.size()) {
        const QImage pagePicture = loadChoicePicture(option.pageThumbnailPaths.at(page - 1));
        if (!pagePicture.isNull())
            return pagePicture;
    }
    // The thumbnail stands for the first page only; other pages give a null image rather than a
    // picture of the wrong page.
    if (page != 1)
        return QImage();
    if (!option.thumbnail.isNull())
        return option.thumbnail;
    return loadChoicePicture(option.thumbnailResourcePath);
}

// Draws a source's picture into a rounded tile of the given logical size, with an optional rim and
// an optional light band. A placeholder sign replaces the picture on request, and a plain box is
// drawn when there is no picture. Positions are logical; only the canvas size depends on the
// screen's ratio.
QPixmap renderSourceOptionThumbnail(const CurrentSceneSourceOption &option, int page, const QSize &logicalSize,
                                    qreal radius, qreal devicePixelRatio, bool framed, bool band, bool placeholder)
{
    const qreal w = logicalSize.width();
    const qreal h = logicalSize.height();
    // Ratios below 1 count as 1, so the result never has fewer pixels than its logical size.
    const qreal scale = std::max<qreal>(1.0, devicePixelRatio);
    const QSize finalPixels(qRound(w * scale), qRound(h * scale));
    // A rim is drawn at twice the scale and reduced, so it stays crisp.
    const qreal drawScale = framed ? 2 * scale : scale;
    // A framed 112 by 64 tile at ratio 1.5 is drawn on 336 by 192 pixels and reduced to 168 by 96;
    // without a frame it is drawn at 168 by 96 directly.
    QImage canvas(QSize(qRound(w * drawScale), qRound(h * drawScale)), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    // From here on the painter takes logical coordinates, so the drawing below is the same for
    // each scale.
    canvas.setDevicePixelRatio(drawScale);

    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF outer(0, 0, w, h);
    // The rim is the one pixel left between the outer and inner shapes. The inner radius is one
    // smaller so that both curves run in parallel, and it is held at 0 for square corners.
    const QRectF inner = framed ? outer.adjusted(1, 1, -1, -1) : outer;
    if (framed)
        painter.fillPath(roundedRectPath(outer, radius), QColor("#D8DDE6"));
    painter.setClipPath(roundedRectPath(inner, framed ? std::max<qreal>(0, radius - 1) : radius));
    painter.fillRect(inner, QColor(placeholder ? "#F3F5F9" : "#EEF1F7"));

    if (placeholder) {
        // These positions are fixed and do not follow logicalSize, so the sign is placed right
        // only for tiles of a suitable size.
        painter.setPen(QPen(QColor("#C8CFDB"), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(27.5, 14.5, 27, 18));
        painter.drawLine(QPointF(29, 31), QPointF(53, 16));
    } else if (const QImage picture = sourceOptionImage(option, page); !picture.isNull()) {
        // The picture is requested in canvas pixels, not logical ones; otherwise it would be
        // enlarged when drawn and look soft on dense screens.
        const QSize target(qRound(inner.width() * drawScale), qRound(inner.height() * drawScale));
        painter.drawImage(inner, PptThumbTask::coverThumbnail(picture, target));
    } else {
        painter.fillRect(outer, QColor("#EEF1F7"));
        // The box grows with the tile but not below 16 by 14: a 112 by 64 tile gets about 27 by
        // 24, centred.
        const QSizeF box(std::max(16.0, 0.2424 * w), std::max(14.0, 0.3684 * h));
        const QRectF boxRect(QPointF((w - box.width()) / 2, (h - box.height()) / 2), box);
        const qreal boxRadius = std::min<qreal>(6, radius);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor("#DDE3F2"));
        painter.drawRoundedRect(boxRect, boxRadius, boxRadius);
    }

    if (band) {
        // The band covers heights 32 to 48 whatever the tile's size, with a darker line along its
        // top edge. The clip set above still applies, so it follows the rounded shape.
        painter.fillRect(QRectF(0, 32, w, 16), QColor(255, 255, 255, 220));
        painter.fillRect(QRectF(0, 32, w, 1), QColor(216, 221, 230, 190));
    }
    // Painting has to end before the canvas is converted or scaled below.
    painter.end();

    // Without a rim the canvas already has its final pixels and ratio, so there is nothing to
    // reduce.
    if (!framed)
        return QPixmap::fromImage(canvas);
    QImage reduced = canvas.scaled(finalPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The canvas had twice this ratio; with the final scale set, the pixmap measures logicalSize
    // again when it is shown.
    reduced.setDevicePixelRatio(scale);
    return QPixmap::fromImage(reduced);
}
