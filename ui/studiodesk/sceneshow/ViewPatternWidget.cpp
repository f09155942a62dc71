/*
 * Builds a fixed-size chooser with two pairs of exclusive buttons and turns a click into a signal.
 * The constructor first creates the buttons, then sets their check marks from the stored settings,
 * then listens for recording and push changes; the later steps need the buttons of the first. A
 * click goes through onOptionClicked, which unchecks the sibling, hides the panel and emits
 * signalZoomView or signalViewPatternChanged from a timer. Settings are only read here, so keeping
 * a choice is left to the receiver of the signal.
 */
#include "ViewPatternWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/VirtualButton.h"

#include "SettingsDataManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int kEmitDelayMs = 50;
// The sizes fit together with the margins and spacings set below, so change them together. Width:
// 380 less the margins 25 and 27 leaves 328, one view option, or two orientation options of 158
// with a gap of 12. Height: 426 less 18 and 42 leaves 366, which is 226 for the view group (22 +
// 12 + 90 + 12 + 90), a gap of 16 and 124 for the orientation group (22 + 12 + 90).
const QSize kPanelSize(380, 426);
const QSize kViewOptionSize(328, 90);
const QSize kOrientationOptionSize(158, 90);

const char kTitleStyle[] =
    "QLabel{background:transparent; font-size:16px; color:#1F1F22; font-weight:Medium;}";
const char kViewTitleStyle[] = "QLabel{background:transparent; font-size:14px; color:#1F1F22;}";
const char kOrientationTitleStyle[] = "QLabel{background:transparent; font-size:14px; color:#1F1F22;} "
                                      "QLabel:disabled{background:transparent; font-size:14px; color:#C6C6C8;}";
const char kRatioStyle[] = "QLabel{background:transparent; font-size:14px; color:#8F8F91;} "
                           "QLabel:disabled{background:transparent; font-size:14px; color:#C6C6C8;}";

// Labels inside an option let the clicks through to it.
QLabel *passThroughLabel(QWidget *parent, const QString &text, const QString &style, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(style);
    label->setAlignment(alignment);
    return label;
}

// The picture comes from the style sheet and the text is empty, so the label has no content to
// take a size from and needs a fixed one.
QLabel *iconLabel(QWidget *parent, int extent, const QString &style)
{
    QLabel *icon = passThroughLabel(parent, QString(), style, Qt::AlignCenter);
    icon->setFixedSize(extent, extent);
    return icon;
}

} // namespace

ViewPatternWidget::ViewPatternWidget(QWidget *parent)
    : QWidget(parent)
    , m_strPictureFolder(QStringLiteral(":/resources/surface/usher"))
{
    setFixedSize(kPanelSize);
    // m_strPictureFolder is already set by the initialiser list; the picture paths built in here
    // depend on it.
    initUI();
    updateOptionStates();
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalRecordingStatusChanged, this,
            &ViewPatternWidget::slotUpdateOrientationState);
    connect(hub, &BridgeConnector::signalPushStreamStatusChanged, this,
            &ViewPatternWidget::slotUpdateOrientationState);
}

void ViewPatternWidget::initUI()
{
    setObjectName(QStringLiteral("ViewPatternWidget2"));
    // The object name has to be set first, as it becomes the selector: the rule reads
    // QWidget#ViewPatternWidget2, which keeps the background picture off the child widgets.
    setStyleSheet(QStringLiteral("QWidget#%1{border-image:url(%2/patternbk.png);}").arg(objectName(), m_strPictureFolder));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(25, 18, 27, 42);
    layout->setSpacing(16);
    // The two init calls create the group widgets, so they must come before the addWidget calls
    // that use the pointers.
    initViewGroup();
    initOrientationGroup();
    layout->addWidget(m_pViewGroup);
    layout->addWidget(m_pOrientationGroup);
}

QVBoxLayout *ViewPatternWidget::groupLayout(QWidget *group)
{
    // Passing the group to the constructor installs the layout on it and gives the group
    // ownership. The zero margins leave the options the full inner width of the panel.
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    return layout;
}

// The normal picture also stands for the disabled option.
VirtualButton *ViewPatternWidget::option(const QString &pictures, const QSize &size, QWidget *group) const
{
    const QString normal = QStringLiteral("%1/%2_normal.svg").arg(m_strPictureFolder, pictures);
    // For "orientation" the hover picture is "orientation_hover.svg" in the picture folder, and
    // the checked one follows the same pattern.
    auto *button = new VirtualButton(normal, QStringLiteral("%1/%2_hover.svg").arg(m_strPictureFolder, pictures),
                                     QStringLiteral("%1/%2_checked.svg").arg(m_strPictureFolder, pictures), normal,
                                     group);
    button->setFixedSize(size);
    return button;
}

QLabel *ViewPatternWidget::groupTitle(const QString &text, QWidget *parent) const
{
    auto *title = new QLabel(text, parent);
    title->setFixedHeight(22);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(QLatin1String(kTitleStyle));
    return title;
}

void ViewPatternWidget::initViewGroup()
{
    m_pViewGroup = new QWidget(this);
    QVBoxLayout *layout = groupLayout(m_pViewGroup);
    m_pDefaultView = option(QStringLiteral("zoom"), kViewOptionSize, m_pViewGroup);
    m_pDefaultView->setObjectName(QStringLiteral("DefaultView"));
    m_pFullView = option(QStringLiteral("zoom"), kViewOptionSize, m_pViewGroup);
    m_pFullView->setObjectName(QStringLiteral("FullView"));
    // Both buttons must exist by now: the content is laid out on them, and initViewOptionContent
    // compares its option with m_pFullView.
    initDefaultViewContent();
    initFullViewContent();
    layout->addWidget(groupTitle(tr("Screen view"), m_pViewGroup));
    layout->addWidget(m_pDefaultView);
    layout->addWidget(m_pFullView);

    // The handler names the sibling to uncheck, not the clicked button. The flag in the signal is
    // true for full screen and false for the default view.
    connect(m_pDefaultView, &VirtualButton::signalClicked, this,
            [this] { onOptionClicked(m_pFullView, [this] { emit signalZoomView(false); }); });
    connect(m_pFullView, &VirtualButton::signalClicked, this,
            [this] { onOptionClicked(m_pDefaultView, [this] { emit signalZoomView(true); }); });
}

void ViewPatternWidget::initOrientationGroup()
{
    m_pOrientationGroup = new QWidget(this);
    QVBoxLayout *layout = groupLayout(m_pOrientationGroup);
    // Both options use the same background pictures; what tells them apart is the icon, title and
    // ratio laid over them.
    m_pLandscape = option(QStringLiteral("orientation"), kOrientationOptionSize, m_pOrientationGroup);
    m_pPortrait = option(QStringLiteral("orientation"), kOrientationOptionSize, m_pOrientationGroup);
    m_pLandscape->setObjectName(QStringLiteral("LandscapeView"));
    m_pPortrait->setObjectName(QStringLiteral("PortraitView"));
    initLandscapeContent();
    initPortraitContent();
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_pLandscape);
    row->addWidget(m_pPortrait);
    layout->addWidget(groupTitle(tr("Screen orientation"), m_pOrientationGroup));
    layout->addLayout(row);

    // Here the flag in the signal is true for portrait, so landscape sends false.
    connect(m_pLandscape, &VirtualButton::signalClicked, this,
            [this] { onOptionClicked(m_pPortrait, [this] { emit signalViewPatternChanged(false); }); });
    connect(m_pPortrait, &VirtualButton::signalClicked, this,
            [this] { onOptionClicked(m_pLandscape, [this] { emit signalViewPatternChanged(true); }); });
}

void ViewPatternWidget::initViewOptionContent(VirtualButton *option, const QString &iconStyle, const QString &title,
                                              const QString &description)
{
    auto *layout = new QVBoxLayout(option);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(4);
    QLabel *icon = iconLabel(option, 14, iconStyle);
    QLabel *titleLabel =
        passThroughLabel(option, title, QLatin1String(kViewTitleStyle), Qt::AlignLeft | Qt::AlignVCenter);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(10);
    titleRow->addWidget(icon, 0, Qt::AlignVCenter);
    titleRow->addWidget(titleLabel, 1);
    // The style is empty because the description is rich text that carries its own font size and
    // colour in a span.
    QLabel *descriptionLabel = passThroughLabel(option, description, QString(), Qt::AlignLeft | Qt::AlignVCenter);
    auto *descriptionRow = new QHBoxLayout;
    // The left margin of 24 is the icon's 14 plus the title row's spacing of 10, so the
    // description starts right under the title.
    descriptionRow->setContentsMargins(24, 0, 0, 0);
    descriptionRow->addWidget(descriptionLabel);
    // Equal stretches above and below keep the two rows centred vertically in the fixed-height
    // option.
    layout->addStretch();
    layout->addLayout(titleRow);
    layout->addLayout(descriptionRow);
    layout->addStretch();
    if (option == m_pFullView)
        descriptionLabel->setObjectName(QStringLiteral("testTip"));
}

void ViewPatternWidget::initDefaultViewContent()
{
    // Both texts go into one arg call, which replaces the markers in a single pass; a marker
    // inside a translated text would therefore not be filled in by mistake.
    const QString description = QStringLiteral("<html><head/><body><p><span style=\"line-height:17px; font-size:12px; "
                                               "color:#8f8f91;\">%1<br>%2</span></p></body></html>")
                                    .arg(tr("Channels and sources are displayed"),
                                         tr("more suitable for users with large screens"));
    initViewOptionContent(m_pDefaultView,
                          QStringLiteral("QLabel{border-image:url(%1/defaultview.png);}").arg(m_strPictureFolder),
                          tr("Default"), description);
}

void ViewPatternWidget::initFullViewContent()
{
    const QString description = QStringLiteral("<html><head/><body><p><span style=\"line-height:17px; font-size:12px; "
                                               "color:#8f8f91;\">%1<br />%2</span></p></body></html>")
                                    .arg(tr("Channels and sources are hidden"),
                                         tr("much easier for users with small screens"));
    initViewOptionContent(m_pFullView,
                          QStringLiteral("QLabel{border-image:url(%1/fullview.png);}").arg(m_strPictureFolder),
                          tr("Full screen"), description);
}

void ViewPatternWidget::initOrientationContent(VirtualButton *option, const QString &iconStyle,
                                               const QString &title, const QString &ratio)
{
    auto *layout = new QVBoxLayout(option);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QLabel *icon = iconLabel(option, 12, iconStyle);
    QLabel *titleLabel =
        passThroughLabel(option, title, QLatin1String(kOrientationTitleStyle), Qt::AlignLeft | Qt::AlignVCenter);
    QLabel *ratioLabel = passThroughLabel(option, ratio, QLatin1String(kRatioStyle), Qt::AlignCenter);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(8);
    // The stretches on both sides keep icon and title together in the middle, above the centred
    // ratio.
    titleRow->addStretch();
    titleRow->addWidget(icon, 0, Qt::AlignVCenter);
    titleRow->addWidget(titleLabel);
    titleRow->addStretch();
    layout->addStretch();
    layout->addLayout(titleRow);
    layout->addWidget(ratioLabel);
    layout->addStretch();
    // All three labels have a :disabled style, unlike those of the view options, which are not
    // linked to their button.
    for (QLabel *label : {icon, titleLabel, ratioLabel})
        option->addLinkedWidget(label);
}

void ViewPatternWidget::initLandscapeContent()
{
    // The folder is given once though %1 occurs twice: arg replaces every occurrence of the
    // lowest-numbered marker, so the normal and the disabled icon both get it.
    initOrientationContent(m_pLandscape,
                           QStringLiteral("QLabel{background:transparent; image:url(%1/landscape.svg);} \n"
                                          "QLabel:disabled{background:transparent; image:url(%1/landscape_d.svg);}")
                               .arg(m_strPictureFolder),
                           tr("Landscape"), QStringLiteral("(16:9)"));
}

void ViewPatternWidget::initPortraitContent()
{
    initOrientationContent(m_pPortrait,
                           QStringLiteral("QLabel{background:transparent; image:url(%1/portrait.svg);} \n"
                                          "QLabel:disabled{background:transparent; image:url(%1/portrait_d.svg);}")
                               .arg(m_strPictureFolder),
                           tr("Portrait"), QStringLiteral("(9:16)"));
}

// Sets both buttons of each pair from one stored value, so exactly one of them is asked to be
// checked. It needs the buttons made by initUI.
void ViewPatternWidget::updateOptionStates()
{
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const bool zoom = settings->isZoomView();
    m_pFullView->setChecked(zoom);
    m_pDefaultView->setChecked(!zoom);
    const bool portrait = settings->isViewPortrait();
    m_pLandscape->setChecked(!portrait);
    m_pPortrait->setChecked(portrait);
    recordVideoManager *recorder = recordVideoManager::getInstance();
    // Only the orientation not in use is blocked: with portrait stored and a recording running,
    // landscape is disabled and portrait stays as it is.
    if (recorder->getIsInRecordingLogic() || recorder->getIsInPushStreamingLogic())
        (portrait ? m_pLandscape : m_pPortrait)->setButtonEnabled(false);
}

// Goes by the check marks on screen rather than the stored setting. With landscape checked the
// first test fails and portrait is disabled; with portrait checked landscape is, and the second
// test is not reached.
void ViewPatternWidget::slotUpdateOrientationState()
{
    if (m_pLandscape && !m_pLandscape->isChecked())
        m_pLandscape->setButtonEnabled(false);
    else if (m_pPortrait && !m_pPortrait->isChecked())
        m_pPortrait->setButtonEnabled(false);
}

void ViewPatternWidget::onOptionClicked(VirtualButton *other, const std::function<void()> &emitChoice)
{
    other->setChecked(false);
    hide();
    // The timer keeps its own copy of emitChoice, so the caller's temporary may go at once. With
    // this as its context, nothing is emitted if the panel is destroyed before the delay ends.
    QTimer::singleShot(kEmitDelayMs, this, emitChoice);
}

void ViewPatternWidget::paintEvent(QPaintEvent *event)
{
    // A QWidget subclass does not paint its style sheet background by itself; without this
    // PE_Widget call the picture set in initUI would not show.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
