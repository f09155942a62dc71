#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QStackedWidget;
class QSvgWidget;
class QWidget;
class noNetworkQRWidget;

// The pieces the phone-mirroring pages of the mirroring window and of the
// share window are built from. Main thread.
namespace MirrorPageParts {

enum QrPage { QrCodePage = 0, QrFailedPage = 1, QrWaitingPage = 2 };

extern const char kHeadingStyle[];
extern const char kTextStyle[];

// Plain, word-wrapped text.
QLabel *textLabel(const QString &text, const char *style, QWidget *parent);
// The 8 x 8 blue dot in front of a network line.
QLabel *dot(QWidget *parent);
QLabel *picture(const QString &path, const QSize &size, QWidget *parent);
QWidget *centredRow(QWidget *child, QWidget *parent);

// The QR area of the companion-app page: the code, the failure page with
// its two refresh controls and the waiting page, showing the waiting page.
struct QrArea
{
    QStackedWidget *stack = nullptr;
    QSvgWidget *code = nullptr;
    noNetworkQRWidget *refresh = nullptr;
    QPushButton *refreshLink = nullptr;
    noNetworkQRWidget *waiting = nullptr;
};
QrArea buildQrArea(QWidget *parent, int codeMargin, int captionWidth);

} // namespace MirrorPageParts
