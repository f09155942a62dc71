#include "teleprompterPlayWidget.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

teleprompterPlayWidget::teleprompterPlayWidget(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_pScriptView(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("teleprompterPlayWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_pScriptView->setReadOnly(true);
    auto *editButton = new QPushButton(tr("Edit"), this);
    editButton->setObjectName(QStringLiteral("teleprompterEditButton"));
    connect(editButton, &QPushButton::clicked, this, &teleprompterPlayWidget::sig_jumpToEditorWidget);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pScriptView, 1);
    layout->addWidget(editButton, 0, Qt::AlignRight);
    resize(480, 320);
}

void teleprompterPlayWidget::setLoadFilePath(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "teleprompterPlayWidget: cannot read the script" << file.errorString();
        m_pScriptView->clear();
        return;
    }
    m_pScriptView->setPlainText(QString::fromUtf8(file.readAll()));
}

QString teleprompterPlayWidget::scriptText() const
{
    return m_pScriptView->toPlainText();
}

void teleprompterPlayWidget::closeEvent(QCloseEvent *event)
{
    emit sig_closeWidget();
    QWidget::closeEvent(event);
}
