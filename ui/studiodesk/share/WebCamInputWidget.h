#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

// A captioned, required input of the IP camera window: the field takes only
// what its pattern allows, keeps the last value accepted (trimmed), and shows
// an error line under itself until the next edit.
class WebCamInputWidget : public QWidget
{
    Q_OBJECT

public:
    WebCamInputWidget(QString caption, QString placeholder, QString pattern, QWidget *parent = nullptr);

    // The last accepted value; a field emptied and left shows it again.
    QString text() const { return m_strText; }
    void setErrorText(const QString &text);
    QString errorText() const;

private:
    void acceptText();

    const QString m_strCaption;
    const QString m_strPlaceholder;
    const QString m_strPattern;
    QString m_strText;
    QLineEdit *m_pLineEdit = nullptr;
    QLabel *m_pErrorLabel = nullptr;
};
