/*
 * Lets the user pick a speech voice from cards grouped under category tabs, hear samples and
 * confirm. List, load state and preview state are pushed in by the owner; the dialog answers with
 * signals and plays or loads nothing itself. m_selectedVoiceId is the choice in force and
 * m_pendingVoiceId the highlighted card, which confirm turns into the choice. A new list, load
 * state or category goes through rebuildVoiceChoices, which replaces the whole card container,
 * while picking a card updates the cards in place. The widgets must be built before the first
 * selectCategory, which uses the tabs, the scroll area and the confirm button.
 */
#include "CurrentSceneVoiceSelectorDialog.h"

#include "studiodesk/storyboard/AutoRecordWindowChrome.h"
#include "studiodesk/storyboard/CurrentSelectorDraggableTitleBar.h"
#include "studiodesk/storyboard/CurrentSelectorMirroredScrollBar.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Dynamic properties tie the tabs, cards and preview buttons to their data. "selected" also
// appears in a style sheet selector, so a new name must be changed there too.
const char kCategoryProperty[] = "category";
const char kVoiceIdProperty[] = "voiceId";
const char kSelectedProperty[] = "selected";
const char kPreviewStateProperty[] = "previewState";
const int kVoiceSelectorTitleHeight = 72;
const int kMessageMinimumHeight = 190;
const int kVoiceNameWidth = 150;

// The selectors match the object names set while building, so a renamed widget silently loses its
// look. The card colours are repeated in VoiceOptionCard::paintEvent, because a QWidget subclass
// with its own paintEvent does not draw the style sheet's background by itself.
const char kStyleSheet[] = R"(
#currentSceneVoiceSelectorDialog { background: rgba(16, 19, 24, 107); }
#voiceSelectorPanel { background: #FFFFFF; border-radius: 16px; }
#voiceSelectorTitleBar { background: #FFFFFF; border-bottom: 1px solid #E1E6EF; border-top-left-radius: 16px; border-top-right-radius: 16px; }
#voiceSelectorTitle { color: #1F1F1F; font-size: 16px; font-weight: 600; }
#voiceSelectorBody, #voiceSelectorScrollRow, #voiceSelectorScroll, #voiceChoices { background: #F7F9FD; border: none; }
#voiceCategoryTabs QPushButton { border: none; border-radius: 8px; background: transparent; color: #696969; font-size: 13px; }
#voiceCategoryTabs QPushButton:checked { background: #EBEDFF; color: #4B57FF; font-weight: 600; }
QWidget#voiceOptionRow { border:none; border-radius:10px; background:#FFFFFF; }
QWidget#voiceOptionRow:hover { border:none; background:#FAFBFF; }
QWidget#voiceOptionRow[selected="true"] { border:2px solid #4B57FF; background:#F8F9FF; }
QLabel#voiceOptionName { color: #363636; font-size: 13px; font-weight: 500; }
QPushButton#voiceOptionPreviewButton { border: 1px solid #D5DCE7; border-radius: 8px; background: #FFFFFF; color: #4B57FF; font-size: 12px; }
QPushButton#voiceOptionPreviewButton:hover { border-color: #9FA8FF; background: #F4F5FF; }
QLabel#voicePopupMessage { color: #596173; font-size: 13px; }
QPushButton#voiceRetryButton { border: 1px solid #CDD3E0; border-radius: 8px; background: #FFFFFF; color: #4B57FF; }
#voiceSelectorIndependentScrollBar:vertical { width:4px; min-width:4px; max-width:4px; background:transparent; border:none; padding:0; margin:0; }
#voiceSelectorIndependentScrollBar::handle:vertical { min-height:64px; background:#CDD2DC; border-radius:2px; }
#voiceSelectorIndependentScrollBar::handle:vertical:hover { background:#BCC3CF; }
#voiceSelectorIndependentScrollBar::handle:vertical:pressed { background:#AEB7C5; }
#voiceSelectorIndependentScrollBar::handle:vertical:disabled { background:transparent; }
#voiceSelectorIndependentScrollBar::add-line:vertical, #voiceSelectorIndependentScrollBar::sub-line:vertical { height:0; background:transparent; }
#voiceSelectorIndependentScrollBar::add-page:vertical, #voiceSelectorIndependentScrollBar::sub-page:vertical { background:transparent; }
#voiceSelectorFooter { background: #FFFFFF; border-top: 1px solid #E1E6EF; border-bottom-left-radius: 16px; border-bottom-right-radius: 16px; }
#voiceCancelButton { border: 1px solid #CDD3E0; border-radius: 8px; background: #FFFFFF; color: #363636; }
#voiceConfirmButton { border: none; border-radius: 8px; background: #4B57FF; color: #FFFFFF; }
#voiceConfirmButton:disabled { background: #C5C9D8; }
)";

// One voice as a card: it paints its own rounded look and reports a left click.
class VoiceOptionCard : public QWidget
{
public:
    // WA_Hover makes Qt repaint the card when the pointer enters or leaves, which the hover colour
    // in paintEvent depends on.
    explicit VoiceOptionCard(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_Hover); }

    // A plain callback, as the class has no Q_OBJECT and so no signals of its own. It may be
    // empty. It must not delete the card, which would destroy the function while it runs.
    std::function<void()> m_clickHandler;

protected:
    // Clicks on the preview button do not arrive here, since a push button accepts its own mouse
    // events; listening to a sample therefore does not select the voice.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        if (m_clickHandler)
            m_clickHandler();
        event->accept();
    }

    void paintEvent(QPaintEvent *) override
    {
        const bool selected = property(kSelectedProperty).toBool();
        const QColor fill(selected ? "#F8F9FF" : (underMouse() ? "#FAFBFF" : "#FFFFFF"));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 2-pixel pen is centred on the outline and reaches 1 pixel to each side, so an inset of
        // 1.0 keeps the whole border inside the widget.
        const qreal inset = selected ? 1.0 : 0.5;
        const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        painter.setBrush(fill);
        if (selected)
            painter.setPen(QPen(QColor("#4B57FF"), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        else
            painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(area, 10, 10, Qt::AbsoluteSize);
    }
};

// A selected card has a border instead of a shadow. The card takes ownership of the effect.
void applyVoiceCardShadow(QWidget *card, bool selected)
{
    if (selected)
        return;
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(35, 48, 70, 23));
    card->setGraphicsEffect(shadow);
}

} // namespace

CurrentSceneVoiceSelectorDialog::CurrentSceneVoiceSelectorDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("currentSceneVoiceSelectorDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    // Larger than the 620 by 520 panel: the rest, 250 pixels at each side and 60 above and below,
    // shows the half-transparent backdrop.
    setFixedSize(1120, 640);
    QFont family = font();
    family.setFamily(QStringLiteral("Microsoft YaHei"));
    setFont(family);
    buildWidgets();
    // finished follows accept and reject alike, so a running sample is stopped however the dialog
    // ends.
    connect(this, &QDialog::finished, this, &CurrentSceneVoiceSelectorDialog::stopPreview);
    setStyleSheet(QLatin1String(kStyleSheet));
    configureAutoRecordCustomWindowChrome(this, kVoiceSelectorTitleHeight);
    // Fills the still empty dialog with its first message and checks the first tab.
    selectCategory(QStringLiteral("female"));
}

void CurrentSceneVoiceSelectorDialog::buildWidgets()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("voiceSelectorPanel"));
    // The height is the sum of the fixed parts: 72 for the title, 376 for the body and 72 for the
    // footer. Changing one means changing this too.
    panel->setFixedSize(620, 520);
    auto *shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 38));
    panel->setGraphicsEffect(shadow);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(buildTitleBar(panel));
    panelLayout->addWidget(buildBody(panel));
    panelLayout->addWidget(buildFooter(panel));
    layout->addWidget(panel);
}

QWidget *CurrentSceneVoiceSelectorDialog::buildTitleBar(QWidget *panel)
{
    auto *titleBar = new CurrentSelectorDraggableTitleBar(panel);
    titleBar->setObjectName(QStringLiteral("voiceSelectorTitleBar"));
    // Without this attribute a plain QWidget subclass would not show its style sheet background.
    titleBar->setAttribute(Qt::WA_StyledBackground);
    titleBar->setFixedHeight(kVoiceSelectorTitleHeight);
    auto *layout = new QHBoxLayout(titleBar);
    layout->setContentsMargins(24, 14, 20, 14);
    auto *title = new QLabel(tr("Select voice"), titleBar);
    title->setObjectName(QStringLiteral("voiceSelectorTitle"));
    layout->addWidget(title);
    layout->addStretch();
    auto *close = new QPushButton(titleBar);
    close->setObjectName(QStringLiteral("voiceSelectorClose"));
    close->setFixedSize(20, 20);
    close->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; border-image: url(:/surface/resources/surface/common/close.png); }"
        "QPushButton:hover { background: transparent; border-image: url(:/surface/resources/surface/common/close_hover.png); }"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close);
    return titleBar;
}

QWidget *CurrentSceneVoiceSelectorDialog::buildBody(QWidget *panel)
{
    auto *body = new QWidget(panel);
    body->setObjectName(QStringLiteral("voiceSelectorBody"));
    body->setFixedHeight(376);
    auto *layout = new QVBoxLayout(body);
    // The right margin is small because the scroll bar stands there: 12 from the card grid, 4 for
    // the bar and 8 here equal the 24 on the left.
    layout->setContentsMargins(24, 16, 8, 16);
    layout->setSpacing(12);

    auto *tabs = new QWidget(body);
    tabs->setObjectName(QStringLiteral("voiceCategoryTabs"));
    tabs->setFixedHeight(36);
    auto *tabLayout = new QHBoxLayout(tabs);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->setSpacing(8);
    // The keys are compared with what categoryKey returns and must stay the same; only the labels
    // are translated.
    const QList<QPair<QString, QString>> categories{{QStringLiteral("female"), tr("Female")},
                                                    {QStringLiteral("male"), tr("Male")},
                                                    {QStringLiteral("other"), tr("Other")}};
    for (const auto &category : categories) {
        auto *tab = new QPushButton(category.second, tabs);
        // The tabs are in no exclusive group. A click on the current tab would uncheck it, but
        // selectCategory sets all checks again through checkCategoryTab.
        tab->setCheckable(true);
        tab->setFixedSize(88, 32);
        tab->setProperty(kCategoryProperty, category.first);
        // "female" gives the object name "voiceCategoryFemale".
        tab->setObjectName(QStringLiteral("voiceCategory") + category.first.left(1).toUpper() + category.first.mid(1));
        const QString key = category.first;
        connect(tab, &QPushButton::clicked, this, [this, key] { selectCategory(key); });
        tabLayout->addWidget(tab);
        m_categoryButtons.append(tab);
    }
    tabLayout->addStretch();
    layout->addWidget(tabs);

    // Of the body's 376 pixels, 32 go to margins, 36 to the tabs and 12 to spacing, leaving 296.
    // Three card rows need 236 and four need 318, so the seventh voice makes the list scroll.
    auto *scrollRow = new QWidget(body);
    scrollRow->setObjectName(QStringLiteral("voiceSelectorScrollRow"));
    auto *rowLayout = new QHBoxLayout(scrollRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    m_scrollArea = new QScrollArea(scrollRow);
    m_scrollArea->setObjectName(QStringLiteral("voiceSelectorScroll"));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area's own bar is hidden but still holds the scroll range and position; the bar beside
    // the area is built on it.
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    QWidget *viewport = m_scrollArea->viewport();
    viewport->setObjectName(QStringLiteral("voiceSelectorViewport"));
    // rebuildVoiceChoices copies this palette to each new container, so both share the body's
    // colour.
    QPalette palette = viewport->palette();
    palette.setColor(QPalette::Base, QColor("#F7F9FD"));
    palette.setColor(QPalette::Window, QColor("#F7F9FD"));
    viewport->setPalette(palette);
    viewport->setAutoFillBackground(true);
    // A placeholder until the first rebuild. The scroll area owns it once setWidget is called.
    m_choicesWidget = new QWidget;
    m_choicesWidget->setObjectName(QStringLiteral("voiceChoices"));
    m_scrollArea->setWidget(m_choicesWidget);
    rowLayout->addWidget(m_scrollArea, 1);
    rowLayout->addWidget(
        createIndependentScrollBar(m_scrollArea, scrollRow, QStringLiteral("voiceSelectorIndependentScrollBar")), 0);
    layout->addWidget(scrollRow, 1);
    return body;
}

QScrollBar *CurrentSceneVoiceSelectorDialog::createIndependentScrollBar(QScrollArea *area, QWidget *parent,
                                                                         const QString &objectName)
{
    // The area keeps its bar when its content widget is replaced, so one mirrored bar serves all
    // rebuilds.
    auto *bar = new CurrentSelectorMirroredScrollBar(area->verticalScrollBar(), parent);
    bar->setObjectName(objectName);
    return bar;
}

QWidget *CurrentSceneVoiceSelectorDialog::buildFooter(QWidget *panel)
{
    auto *footer = new QWidget(panel);
    footer->setObjectName(QStringLiteral("voiceSelectorFooter"));
    footer->setFixedHeight(72);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(24, 16, 20, 16);
    layout->addStretch();
    auto *cancel = new QPushButton(tr("Cancel"), footer);
    cancel->setObjectName(QStringLiteral("voiceCancelButton"));
    cancel->setFixedSize(88, 36);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel);
    // rebuildVoiceChoices uses this button without a null check, so it has to exist before the
    // first rebuild.
    m_confirmButton = new QPushButton(tr("Confirm"), footer);
    m_confirmButton->setObjectName(QStringLiteral("voiceConfirmButton"));
    m_confirmButton->setFixedSize(88, 36);
    connect(m_confirmButton, &QPushButton::clicked, this, &CurrentSceneVoiceSelectorDialog::confirm);
    layout->addWidget(m_confirmButton);
    return footer;
}

void CurrentSceneVoiceSelectorDialog::setVoices(const QList<CurrentSceneTtsVoice> &voices,
                                                const QString &selectedVoiceId)
{
    m_voices = voices;
    m_selectedVoiceId = selectedVoiceId;
    // If the selected id is not in the new list, no card is highlighted and Confirm is disabled,
    // while m_selectedVoiceId still keeps the id.
    m_pendingVoiceId.clear();
    for (const CurrentSceneTtsVoice &voice : voices) {
        if (voice.voiceId == selectedVoiceId) {
            m_pendingVoiceId = voice.voiceId;
            // Opens the tab that holds the selected voice; without a match the current tab stays.
            m_currentCategory = categoryKey(voice);
            break;
        }
    }
    checkCategoryTab();
    // An empty list counts as no list, which shows a message without a Retry button.
    m_loadState = voices.isEmpty() ? NoList : Loaded;
    rebuildVoiceChoices();
    // Delayed to the event loop, because the new cards have no final positions yet.
    QTimer::singleShot(0, this, &CurrentSceneVoiceSelectorDialog::ensureSelectedVoiceVisible);
}

// The voices already held are kept, so the loading text appears only while the list is empty;
// otherwise the cards stay.
void CurrentSceneVoiceSelectorDialog::showLoading()
{
    m_loadState = Loading;
    m_loadErrorCode.clear();
    rebuildVoiceChoices();
}

// As with loading, cards already shown stay in place, and the error message needs an empty list.
void CurrentSceneVoiceSelectorDialog::showLoadFailed(const QString &errorCode)
{
    m_loadState = LoadFailed;
    m_loadErrorCode = errorCode;
    rebuildVoiceChoices();
}

void CurrentSceneVoiceSelectorDialog::checkCategoryTab()
{
    // setChecked does not emit clicked, so this cannot lead back into selectCategory.
    for (QPushButton *tab : qAsConst(m_categoryButtons))
        tab->setChecked(tab->property(kCategoryProperty).toString() == m_currentCategory);
}

void CurrentSceneVoiceSelectorDialog::rebuildVoiceChoices()
{
    if (!m_scrollArea)
        return;
    QWidget *viewport = m_scrollArea->viewport();
    // Keeps the half-built list off the screen. Updates are switched on again at the end, so a
    // return added in between would leave the view frozen.
    viewport->setUpdatesEnabled(false);
    // takeWidget hands the old container back to us. It is deleted later because the Retry button
    // lies inside it, and that button's click can lead here while it is still being handled.
    if (QWidget *old = m_scrollArea->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("voiceChoices"));
    container->setPalette(viewport->palette());
    container->setAutoFillBackground(true);
    m_scrollArea->setWidget(container);
    m_choicesWidget = container;
    auto *grid = new QGridLayout(container);
    grid->setContentsMargins(0, 0, 12, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    QList<CurrentSceneTtsVoice> shown;
    for (const CurrentSceneTtsVoice &voice : qAsConst(m_voices)) {
        if (categoryKey(voice) == m_currentCategory)
            shown.append(voice);
    }
    // The message takes the place of the cards and spans both columns.
    if (m_voices.isEmpty() || shown.isEmpty()) {
        grid->addWidget(buildMessage(container), 0, 0, 1, 2);
    } else {
        // Two cards to a row: the fourth voice, i = 3, goes to row 1, column 1.
        for (int i = 0; i < shown.size(); ++i)
            grid->addWidget(buildCard(container, shown.at(i)), i / 2, i % 2);
    }
    // An empty row after the last one takes the spare height, so that a few cards stay at the top
    // instead of spreading out.
    grid->setRowStretch(grid->rowCount(), 1);
    // Depends on the pending voice even if its card is under another tab and not visible.
    m_confirmButton->setEnabled(!m_pendingVoiceId.isEmpty());
    // New preview buttons have no text until this call, which also restores the state of a sample
    // that is loading or playing. The old container is no longer a child of the dialog, so its
    // buttons are not touched.
    setPreviewState(m_previewVoiceId, m_previewState);
    container->updateGeometry();
    viewport->setUpdatesEnabled(true);
    viewport->repaint();
}

QWidget *CurrentSceneVoiceSelectorDialog::buildMessage(QWidget *container)
{
    auto *label = new QLabel(container);
    label->setObjectName(QStringLiteral("voicePopupMessage"));
    label->setAlignment(Qt::AlignCenter);
    // Tested first: with a list at hand, an empty view can only mean an empty category, whatever
    // the load state is.
    if (!m_voices.isEmpty()) {
        label->setText(tr("No voices in this category."));
    } else if (m_loadState == Loading) {
        label->setText(tr("Loading voices..."));
    } else if (m_loadState == LoadFailed) {
        // An empty list reported as a failure gets a text of its own. The others depend on whether
        // a choice exists that remains in force.
        if (m_loadErrorCode == QLatin1String("TTS_CLIENT_EMPTY_VOICE_LIST"))
            label->setText(tr("No voices available. Try again."));
        else if (m_selectedVoiceId.isEmpty())
            label->setText(tr("Unable to load voices."));
        else
            label->setText(tr("The selected voice is kept. Retry loading the list."));
        label->setWordWrap(true);
        auto *group = new QWidget(container);
        group->setObjectName(QStringLiteral("voiceErrorGroup"));
        group->setMinimumHeight(kMessageMinimumHeight);
        auto *layout = new QVBoxLayout(group);
        layout->setContentsMargins(12, 0, 12, 0);
        layout->setSpacing(12);
        layout->addStretch();
        // The label was made for the container and moves into the group, so that text and button
        // are centred together.
        label->setParent(group);
        layout->addWidget(label);
        auto *retry = new QPushButton(tr("Retry"), group);
        retry->setObjectName(QStringLiteral("voiceRetryButton"));
        retry->setFixedSize(88, 32);
        // The click is only passed on. The view changes when the owner calls showLoading,
        // showLoadFailed or setVoices.
        connect(retry, &QPushButton::clicked, this, &CurrentSceneVoiceSelectorDialog::retryRequested);
        layout->addWidget(retry, 0, Qt::AlignHCenter);
        layout->addStretch();
        return group;
    } else {
        label->setText(tr("No voices available."));
    }
    label->setMinimumHeight(kMessageMinimumHeight);
    return label;
}

QWidget *CurrentSceneVoiceSelectorDialog::buildCard(QWidget *container, const CurrentSceneTtsVoice &voice)
{
    auto *card = new VoiceOptionCard(container);
    card->setObjectName(QStringLiteral("voiceOptionRow"));
    card->setFixedHeight(72);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    card->setCursor(Qt::PointingHandCursor);
    // Follows the pending voice, not the confirmed one, so a rebuild keeps an unconfirmed
    // highlight.
    const bool selected = voice.voiceId == m_pendingVoiceId;
    card->setProperty(kSelectedProperty, selected);
    card->setProperty(kVoiceIdProperty, voice.voiceId);
    applyVoiceCardShadow(card, selected);
    auto *layout = new QHBoxLayout(card);
    layout->setContentsMargins(14, 12, 10, 12);
    auto *name = new QLabel(card);
    name->setObjectName(QStringLiteral("voiceOptionName"));
    // Elided in the font the style sheet gives the label, not the default one.
    name->ensurePolished();
    // A name wider than 150 pixels is cut with an ellipsis; the tooltip and the accessible name
    // carry it in full.
    name->setText(name->fontMetrics().elidedText(voice.name, Qt::ElideRight, kVoiceNameWidth));
    name->setToolTip(voice.name);
    name->setAccessibleName(voice.name);
    layout->addWidget(name, 1, Qt::AlignVCenter);
    auto *preview = new QPushButton(card);
    preview->setObjectName(QStringLiteral("voiceOptionPreviewButton"));
    preview->setFixedSize(58, 30);
    // The id is set on the button as well, because setPreviewState looks for buttons and not for
    // cards.
    preview->setProperty(kVoiceIdProperty, voice.voiceId);
    // The voice is captured by value, since the reference points into a list that is gone once the
    // rebuild returns.
    connect(preview, &QPushButton::clicked, this, [this, voice] { previewClicked(voice); });
    layout->addWidget(preview);
    const QString voiceId = voice.voiceId;
    card->m_clickHandler = [this, voiceId] { selectVoice(voiceId); };
    return card;
}

void CurrentSceneVoiceSelectorDialog::selectCategory(const QString &key)
{
    // Changing the tab drops an unconfirmed pick and returns to the choice in force. With A
    // confirmed and B clicked, going to another tab makes A pending again; if A is not in the
    // list, nothing is pending and Confirm is disabled. A click on the current tab keeps B.
    if (key != m_currentCategory) {
        m_pendingVoiceId.clear();
        for (const CurrentSceneTtsVoice &voice : qAsConst(m_voices)) {
            if (voice.voiceId == m_selectedVoiceId) {
                m_pendingVoiceId = m_selectedVoiceId;
                break;
            }
        }
    }
    m_currentCategory = key;
    checkCategoryTab();
    rebuildVoiceChoices();
}

// Changes the existing cards instead of rebuilding, which keeps the scroll position and leaves
// alive the card whose click handler is running.
void CurrentSceneVoiceSelectorDialog::selectVoice(const QString &voiceId)
{
    m_pendingVoiceId = voiceId;
    if (!m_choicesWidget)
        return;
    const auto cards = m_choicesWidget->findChildren<QWidget *>(QStringLiteral("voiceOptionRow"), Qt::FindDirectChildrenOnly);
    for (QWidget *card : cards) {
        const bool selected = card->property(kVoiceIdProperty).toString() == m_pendingVoiceId;
        card->setProperty(kSelectedProperty, selected);
        // Setting a null effect deletes the old shadow. A card that is not selected gets a new one
        // only if it has none.
        if (selected)
            card->setGraphicsEffect(nullptr);
        else if (!card->graphicsEffect())
            applyVoiceCardShadow(card, false);
        // A changed dynamic property does not repaint the widget, and paintEvent reads it only
        // when it runs.
        card->update();
    }
    m_confirmButton->setEnabled(!m_pendingVoiceId.isEmpty());
}

void CurrentSceneVoiceSelectorDialog::confirm()
{
    if (m_pendingVoiceId.isEmpty())
        return;
    m_selectedVoiceId = m_pendingVoiceId;
    // Sent before accept, so the owner learns of the choice before finished stops a running
    // sample.
    emit voiceSelected(m_selectedVoiceId);
    accept();
}

void CurrentSceneVoiceSelectorDialog::previewClicked(const CurrentSceneTtsVoice &voice)
{
    // "error" does not count as sounding, so a click on a failed sample requests it again instead
    // of stopping it.
    const bool sounding = m_previewState == QLatin1String("loading") || m_previewState == QLatin1String("playing");
    if (m_previewVoiceId == voice.voiceId && sounding) {
        stopPreview();
        // stopPreview clears the stored state but leaves the buttons alone; this call restores
        // their labels.
        setPreviewState(QString(), QStringLiteral("idle"));
        return;
    }
    // The state is not changed here; the button follows once the owner calls setPreviewState. If
    // another sample is sounding, no stop request is sent first, so ending it is up to the
    // receiver.
    emit previewRequested(voice.voiceId, voice.previewUrl);
}

void CurrentSceneVoiceSelectorDialog::stopPreview()
{
    if (m_previewState != QLatin1String("loading") && m_previewState != QLatin1String("playing"))
        return;
    // Cleared before the signal, so a second call does nothing. Closing the window comes through
    // here twice, from closeEvent and from finished, yet sends one request.
    m_previewVoiceId.clear();
    m_previewState = QStringLiteral("idle");
    emit previewStopRequested();
}

void CurrentSceneVoiceSelectorDialog::setPreviewState(const QString &voiceId, const QString &state)
{
    // Stored even when the voice has no card on screen; the next rebuild applies it to the new
    // buttons.
    m_previewVoiceId = voiceId;
    m_previewState = state;
    const auto buttons = findChildren<QPushButton *>(QStringLiteral("voiceOptionPreviewButton"));
    for (QPushButton *button : buttons) {
        // One voice at most has a state, so buttons with another id fall back to idle.
        const QString shown = button->property(kVoiceIdProperty).toString() == voiceId ? state : QStringLiteral("idle");
        button->setProperty(kPreviewStateProperty, shown);
        if (shown == QLatin1String("loading")) {
            // Character 8230 is the ellipsis. The accessible name says in words what it stands
            // for.
            button->setText(QString(QChar(8230)));
            button->setAccessibleName(tr("Loading preview..."));
        } else if (shown == QLatin1String("playing")) {
            button->setText(tr("Stop"));
            button->setAccessibleName(tr("Stop preview"));
        } else if (shown == QLatin1String("error")) {
            button->setText(tr("Retry"));
            button->setAccessibleName(tr("Preview failed. Retry."));
        } else {
            // Any state not named above, including an empty one, looks like idle.
            button->setText(tr("Preview"));
            button->setAccessibleName(tr("Preview voice"));
        }
    }
}

void CurrentSceneVoiceSelectorDialog::ensureSelectedVoiceVisible()
{
    if (!m_scrollArea || m_selectedVoiceId.isEmpty())
        return;
    // Looks for the confirmed voice, not the pending one. If its card is not under the current
    // tab, the view does not move.
    const auto cards = findChildren<QWidget *>(QStringLiteral("voiceOptionRow"));
    for (QWidget *card : cards) {
        if (card->property(kVoiceIdProperty).toString() == m_selectedVoiceId) {
            m_scrollArea->ensureWidgetVisible(card, 0, 12);
            return;
        }
    }
}

void CurrentSceneVoiceSelectorDialog::closeEvent(QCloseEvent *event)
{
    stopPreview();
    QDialog::closeEvent(event);
}

void CurrentSceneVoiceSelectorDialog::showEvent(QShowEvent *event)
{
    if (QWidget *owner = parentWidget()) {
        // The dialog is placed over the panel's top left corner, in screen coordinates because it
        // is a window of its own. The panel is found by object name; if there is none, the
        // position is left as it is.
        if (auto *panel = owner->findChild<QWidget *>(QStringLiteral("storyboardPanel")))
            move(panel->mapToGlobal(QPoint(0, 0)));
    }
    QDialog::showEvent(event);
    // Repeated after showing, since a list set while the dialog was hidden may not have been laid
    // out yet.
    QTimer::singleShot(0, this, &CurrentSceneVoiceSelectorDialog::ensureSelectedVoiceVisible);
}

// These keys must equal those of the tabs in buildBody, or the voices would appear under no tab. A
// category without a case of its own lands in "other".
QString CurrentSceneVoiceSelectorDialog::categoryKey(const CurrentSceneTtsVoice &voice)
{
    switch (voice.category) {
    case CurrentSceneTtsVoiceCategory::Female:
        return QStringLiteral("female");
    case CurrentSceneTtsVoiceCategory::Male:
        return QStringLiteral("male");
    default:
        return QStringLiteral("other");
    }
}
