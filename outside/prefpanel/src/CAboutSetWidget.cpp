/*
 * Builds the about page and turns the owner's answer to an update check into exactly one signal. A
 * click disables the button and emits sig_checkUpdate; setUpdateAnswer enables it again, so the
 * owner has to answer every request, failed ones too, or the button stays disabled. The running
 * version is read from QCoreApplication, which must have it before the page is built.
 */
#include "CAboutSetWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutSetWidget::CAboutSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CAboutSetWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(12);
    auto *title = new QLabel(tr("About"), this);
    title->setStyleSheet(QStringLiteral("QLabel{color:#1F1F22; font-size:14px; font-weight:600;}"));
    column->addWidget(title);
    auto *name = new QLabel(QCoreApplication::applicationName(), this);
    name->setStyleSheet(QStringLiteral("QLabel{color:#1F1F22; font-size:18px; font-weight:600;}"));
    column->addWidget(name);
    m_pVersionLabel = new QLabel(tr("Version %1").arg(QCoreApplication::applicationVersion()), this);
    m_pVersionLabel->setStyleSheet(QStringLiteral("QLabel{color:#454A6C; font-size:12px;}"));
    column->addWidget(m_pVersionLabel);
    m_pCheckButton = new QPushButton(tr("Check for updates"), this);
    m_pCheckButton->setObjectName(QStringLiteral("checkUpdateButton"));
    m_pCheckButton->setCursor(Qt::PointingHandCursor);
    m_pCheckButton->setFixedHeight(32);
    column->addWidget(m_pCheckButton, 0, Qt::AlignLeft);
    column->addStretch();
    connect(m_pCheckButton, &QPushButton::clicked, this, [this] {
        m_pCheckButton->setEnabled(false);
        emit sig_checkUpdate();
    });
}

// The tests run in a fixed order and each ends the call. The forced case comes before the url
// test, so an answer without a url still leads to sig_updateForceClose.
void CAboutSetWidget::setUpdateAnswer(const QString &errorText, const QString &version, const QString &url,
                                      const QString &compatible)
{
    m_pCheckButton->setEnabled(true);
    if (!errorText.isEmpty() || version.isEmpty()) {
        emit sig_showToastTips(tr("The update check failed, please try again later"), 1);
        return;
    }
    const QString current = QCoreApplication::applicationVersion();
    if (version == current) {
        emit sig_showToastTips(tr("You are using the latest version"), 0);
        return;
    }
    if (isForcedUpdate(current, compatible)) {
        emit sig_updateForceClose();
        return;
    }
    if (url.isEmpty()) {
        emit sig_showToastTips(tr("The update check failed, please try again later"), 1);
        return;
    }
    emit sig_updateOffered(version, url, compatible);
}

bool CAboutSetWidget::isForcedUpdate(const QString &current, const QString &compatible)
{
    const QStringList mine = current.split(QLatin1Char('.'));
    const QStringList lowest = compatible.split(QLatin1Char('.'));
    // An empty text splits into one part, so a missing compatible forces nothing.
    if (mine.size() != 4 || lowest.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (mine.at(i).toInt() != lowest.at(i).toInt())
            return mine.at(i).toInt() < lowest.at(i).toInt();
    }
    return false;
}
