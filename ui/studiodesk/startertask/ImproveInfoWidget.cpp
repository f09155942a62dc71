/*
 * Asks two single-choice questions and posts the answers to the web service. The constructor fills
 * two button groups, whose button ids are the values to be sent, and Confirm stays disabled until
 * both groups have a checked button. Confirm builds a JSON body and passes it to the web proxy,
 * whose signals later bring the result back to the slots here. Success closes and so deletes the
 * dialog; a failed request or a refused answer shows a short error tip and leaves the choices as
 * they are.
 */
#include "ImproveInfoWidget.h"

#include "CommonWebProxy.h"
#include "SettingsDataManager.h"
#include "studiodesk/startertask/StarterTaskManager.h"
#include "VyoUtils.h"
#include "feedbackTipWidget.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Options run left to right and wrap after the fourth.
constexpr int kChoiceColumns = 4;
// Every language but Chinese reports the first answer 999 higher.
constexpr int kEnglishKnowOffset = 999;
constexpr int kErrorTipMs = 3000;

const char kOptionSheet[] = "QPushButton{border:none; border-radius:6px; background:#F5F6F7; color:#626265; font-size:14px;}"
                            "QPushButton:hover{background:#EBECED;}"
                            "QPushButton:checked{border:none; border-radius:6px; background:#D7E7FC; color:#1F1F22; font-size:14px;}";

} // namespace

ImproveInfoWidget::ImproveInfoWidget(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/surface/resources/surface/common/dialog_bg.png"), 17, 14, 19, 22, true,
                                  true, parent)
{
    setObjectName(QStringLiteral("ImproveInfoWidget"));
    setFixedSize(708, 612);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    // The ids are what the service receives, so they must not be renumbered when the order on
    // screen changes. The captions are only marked for translation here, because a static table is
    // filled once; buildQuestion translates them each time a dialog is built. The last member just
    // names the button object.
    static const Choice knowChoices[] = {
        {1, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Lumetra"), "Lumetra"},
        {2, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Google search"), "sousuo"},
        {3, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Facebook"), "gonghao"},
        {4, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Twitter"), "shipinhao"},
        {5, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Tik tok"), "xiaohongshu"},
        {6, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Youtube"), "douyin"},
        {7, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Friends"), "pengyou"},
        {8, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Other"), "qita"},
    };
    static const Choice useChoices[] = {
        {1, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Teaching/Training"), "Teaching/Training"},
        {2, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Sales"), "Sales"},
        {3, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Support"), "Support"},
        {4, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Customer Success"), "Customer Success"},
        {5, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Influencer"), "Influencer"},
        {6, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Marketing"), "Marketing"},
        {7, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Operations"), "Operations"},
        {8, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Design"), "Design"},
        {9, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Product"), "Product"},
        {10, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Engineering"), "Engineering"},
        {11, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Human Resources"), "Human Resources"},
        {12, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Lawyer"), "Lawyer"},
        {13, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Consultation"), "Consultation"},
        {14, QT_TRANSLATE_NOOP("ImproveInfoWidget", "Other"), "Other"},
    };
    // Both groups must exist before buildQuestion, which adds the options to them.
    m_pKnowGroup = new QButtonGroup(this);
    m_pUseGroup = new QButtonGroup(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(33, 26, 35, 34);
    layout->setSpacing(0);
    layout->addWidget(buildTitleRow());
    layout->addSpacing(24);
    // The count is passed along because the array arrives in buildQuestion as a plain pointer.
    layout->addWidget(buildQuestion(tr("How did you hear about us?"), knowChoices, int(std::size(knowChoices)), m_pKnowGroup));
    layout->addSpacing(32);
    layout->addWidget(buildQuestion(tr("How are you planning to use Ocuvi?"), useChoices, int(std::size(useChoices)),
                                    m_pUseGroup));
    layout->addStretch();
    layout->addWidget(buildButtonRow());
    // Either group can complete the answers, so both lead to the slot that updates Confirm. The
    // connection comes after buildButtonRow, which creates that button.
    for (QButtonGroup *group : {m_pKnowGroup, m_pUseGroup})
        connect(group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
                &ImproveInfoWidget::slotOptionStateChanged);
    // As a child of the dialog the proxy is destroyed with it, and an answer arriving after that
    // finds no slot to call.
    m_pWebProxy = new CommonWebProxy(this);
    m_pWebProxy->needRetryAfterTokenRefreshed();
    connect(m_pWebProxy, &CommonWebProxy::signalCommonRequestSucced, this, &ImproveInfoWidget::slotUpdateInfoFinished);
    // Both kinds of failure show the same tip; the slot takes no arguments and ignores what the
    // signals may carry.
    connect(m_pWebProxy, &CommonWebProxy::signalCommonRequestFailed, this, &ImproveInfoWidget::slotShowErrToast);
    connect(m_pWebProxy, &CommonWebProxy::signalServerReturnError, this, &ImproveInfoWidget::slotShowErrToast);
}

QWidget *ImproveInfoWidget::buildTitleRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pTitleLabel = new QLabel(tr("Update your profile"), row);
    m_pTitleLabel->setFixedHeight(22);
    m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pTitleLabel->setStyleSheet(QStringLiteral(
        "QLabel{border:none; background:transparent; color:#1F1F22; font-size:16px; font-weight:Medium;}"));
    m_pCloseBtn = new QPushButton(row);
    m_pCloseBtn->setObjectName(QStringLiteral("closeBtn"));
    m_pCloseBtn->setFixedSize(16, 16);
    m_pCloseBtn->setCursor(Qt::PointingHandCursor);
    m_pCloseBtn->setStyleSheet(QStringLiteral(
        "QPushButton{border:none; background:transparent; image:url(:/surface/resources/surface/publish/close16.svg);}"
        "QPushButton:hover{image:url(:/surface/resources/surface/publish/close16_hover.svg);}"));
    connect(m_pCloseBtn, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(m_pTitleLabel, 0, Qt::AlignVCenter);
    layout->addStretch();
    layout->addWidget(m_pCloseBtn, 0, Qt::AlignVCenter);
    return row;
}

// Builds one question with its option grid and registers the options in the given group. The group
// belongs to the dialog and not to the section, so the answers can be read later without searching
// the widgets.
QWidget *ImproveInfoWidget::buildQuestion(const QString &question, const Choice *choices, int count, QButtonGroup *group)
{
    auto *section = new QWidget(this);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    auto *label = new QLabel(question, section);
    label->setFixedHeight(20);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(
        QStringLiteral("QLabel{border:none; background:transparent; color:#1F1F22; font-size:14px; font-weight:400;}"));
    layout->addWidget(label);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);
    // In an exclusive group a click on the checked option does not uncheck it, so a question once
    // answered stays answered.
    group->setExclusive(true);
    for (int i = 0; i < count; ++i) {
        auto *option = new QPushButton(QCoreApplication::translate("ImproveInfoWidget", choices[i].caption), section);
        option->setObjectName(QLatin1String(choices[i].objectName));
        // Four options of 148 and three gaps of 16 take 640, just what the side margins of 33 and
        // 35 leave of the dialog's width of 708.
        option->setFixedSize(148, 40);
        option->setCheckable(true);
        option->setAutoExclusive(true);
        option->setCursor(Qt::PointingHandCursor);
        option->setStyleSheet(QLatin1String(kOptionSheet));
        // Option 5, counted from 0, lands in row 1, column 1. Fourteen options take four rows,
        // with two in the last.
        grid->addWidget(option, i / kChoiceColumns, i % kChoiceColumns, Qt::AlignCenter);
        // The id given here is what checkedId returns when the answers are sent.
        group->addButton(option, choices[i].id);
    }
    layout->addLayout(grid);
    return section;
}

QWidget *ImproveInfoWidget::buildButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_pCancelBtn = new QPushButton(tr("Cancel"), row);
    m_pCancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    m_pCancelBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:#FFFFFF; border:1px solid #EBECED; border-radius:6px; font-size:14px; color:#1F1F22;}"
        "QPushButton:hover{background:#F5F5F5;} QPushButton:pressed{background:#EBECED;}"));
    m_pConfirmBtn = new QPushButton(tr("Confirm"), row);
    m_pConfirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    m_pConfirmBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:#4257FF; border:none; border-radius:6px; font-size:14px; color:#FFFFFF;}"
        "QPushButton:hover{background:#6778FF;} QPushButton:pressed{background:#3B4EE5;}"
        "QPushButton:disabled{background:#DBDDDF; color:#8F8F91;}"));
    // No option is checked at the start, so there is nothing to send yet.
    m_pConfirmBtn->setEnabled(false);
    for (QPushButton *button : {m_pCancelBtn, m_pConfirmBtn}) {
        button->setFixedSize(148, 40);
        button->setCursor(Qt::PointingHandCursor);
    }
    layout->addStretch();
    layout->addWidget(m_pCancelBtn);
    layout->addWidget(m_pConfirmBtn);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pConfirmBtn, &QPushButton::clicked, this, &ImproveInfoWidget::slotReportInformation);
    return row;
}

// Runs on a click in either group and looks at both, so the order in which the questions are
// answered does not matter.
void ImproveInfoWidget::slotOptionStateChanged(QAbstractButton *button)
{
    Q_UNUSED(button)
    m_pConfirmBtn->setEnabled(m_pKnowGroup->checkedButton() && m_pUseGroup->checkedButton());
}

void ImproveInfoWidget::slotReportInformation()
{
    // The slot is public and can be called without the button. With nothing checked, checkedId
    // would give -1, and that would be sent as an answer.
    if (!m_pKnowGroup->checkedButton() || !m_pUseGroup->checkedButton())
        return;
    int know = m_pKnowGroup->checkedId();
    const int use = m_pUseGroup->checkedId();
    const QString language = StarterTaskManager::webLanguage(SettingsDataManager::Instance()->getLanguage());
    // In English the first option is sent as 1000 and the eighth as 1007; otherwise they go out as
    // 1 and 8. The second answer is not shifted.
    if (language == QLatin1String("en"))
        know += kEnglishKnowOffset;
    const QJsonObject body{{QStringLiteral("language"), language},
                           {QStringLiteral("platform"), 1},
                           {QStringLiteral("knowMethod"), know},
                           {QStringLiteral("useMethod"), use}};
    // The result comes through the proxy's signals, so the dialog stays open until
    // slotUpdateInfoFinished accepts it.
    m_pWebProxy->sendRequest(
        QStringLiteral("%1%2").arg(VyoUtils::getOcuviDomainUrl(1), QStringLiteral("/api/v1/newcomer/done/user-info")),
        QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

void ImproveInfoWidget::slotShowErrToast()
{
    // The tip is anchored at the middle of the dialog's width, 22 pixels below its top edge.
    feedbackTipWidget::popupWidget(mapToGlobal(QPoint(width() / 2, 22)), this, feedbackTipWidget::ICON_ERROR,
                                   tr("Network exception"), kErrorTipMs);
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    // The anchor was used as the left edge, so the tip moves back by half its own width, which is
    // known only now that it exists. A tip 200 wide placed at x 354 moves to 254 and is centred on
    // 354.
    tip->move(tip->x() - tip->width() / 2, tip->y());
}

void ImproveInfoWidget::slotUpdateInfoFinished(const QByteArray &resData)
{
    // Unreadable JSON or a missing or mistyped level gives an empty object, so the chain needs no
    // checks between its steps.
    const QJsonObject data = QJsonDocument::fromJson(resData).object().value(QStringLiteral("data")).toObject();
    if (data.isEmpty())
        return;
    // A missing isSuccess reads as false and counts as a refusal, so success has to be stated by
    // the service.
    if (!data.value(QStringLiteral("isSuccess")).toBool()) {
        slotShowErrToast();
        return;
    }
    qInfo() << "update file succeed";
    // The proxy that is emitting this signal is a child of the dialog. Deletion on close is
    // deferred, so both outlive this call.
    close();
}
