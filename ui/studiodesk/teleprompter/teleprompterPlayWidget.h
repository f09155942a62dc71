#pragma once

#include <QWidget>

class QPlainTextEdit;

// The prompter window: a top-level window showing a script file. It deletes
// itself when it closes.
class teleprompterPlayWidget : public QWidget
{
    Q_OBJECT

public:
    explicit teleprompterPlayWidget(QWidget *parent = nullptr);

    // Reads the file as UTF-8 into the window; an unreadable file is logged
    // and leaves the window empty.
    void setLoadFilePath(const QString &filePath);
    QString scriptText() const;

signals:
    void sig_jumpToEditorWidget();
    void sig_closeWidget();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPlainTextEdit *m_pScriptView = nullptr;
};
