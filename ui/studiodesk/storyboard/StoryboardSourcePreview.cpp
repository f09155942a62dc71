/*
 * Shows a small picture of a source while the pointer is on its button. filter() receives the
 * widgets' events, reads channel, source and page from the button's properties, looks the source
 * up in the snapshot and calls show(). Leaving the button starts a delayed hide, while a press
 * elsewhere closes the preview at once. m_popup and m_anchor describe the open preview, and
 * m_generation rises with each show or close so that a pending hide can tell it is out of date.
 * The snapshot is only pointed to, so it must stay alive as long as previews are used.
 */
#include "StoryboardSourcePreview.h"

#include "studiodesk/storyboard/AutoRecordWindowChrome.h"
#include "studiodesk/storyboard/CurrentSceneAutoRecordScriptCheck.h"
#include "studiodesk/storyboard/CurrentSceneSourceSelectorDialog.h"
#include "studiodesk/storyboard/SourcePreviewDialog.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

StoryboardSourcePreview::StoryboardSourcePreview(QWidget *window, const CurrentSceneStoryboardSnapshot *snapshot)
    : QObject(window), m_window(window), m_snapshot(snapshot)
{
}

void StoryboardSourcePreview::show(QWidget *anchor, const QImage &picture, const QString &title)
{
    if (!anchor)
        return;
    // Makes a hide still pending for the previous preview do nothing.
    ++m_generation;
    if (m_popup)
        m_popup->close();

    auto *popup = new SourcePreviewDialog(m_window);
    popup->setObjectName(QStringLiteral("currentSceneSourcePreview"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    popup->setModal(false);
    popup->setFixedSize(272, 160);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *panel = new QFrame(popup);
    panel->setObjectName(QStringLiteral("sourcePreviewPanel"));
    panel->setFixedSize(256, 144);
    panel->setStyleSheet(QStringLiteral("QFrame#sourcePreviewPanel { background: transparent; border: none; }"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto *image = new QLabel(panel);
    image->setObjectName(QStringLiteral("sourcePreviewImage"));
    image->setFixedSize(256, 144);
    image->setAlignment(Qt::AlignCenter);
    const QString placeholder = QCoreApplication::translate("CurrentSceneStoryboardWindow", "Preview unavailable");
    image->setPixmap(renderSourcePreviewPixmap(picture, placeholder, nullptr, popup->devicePixelRatioF()));
    image->setAccessibleName(picture.isNull() ? placeholder : title);
    panelLayout->addWidget(image);
    layout->addWidget(panel);
    configureAutoRecordCustomWindowChrome(popup, 0);

    m_anchor = anchor;
    m_popup = popup;
    // A closed popup is destroyed later, perhaps when the next one is already open; that one's
    // pointers must then stay. The null test is needed because a QPointer has already cleared
    // itself by the time destroyed() is emitted.
    connect(popup, &QObject::destroyed, this, [this, popup] {
        if (m_popup == popup || !m_popup) {
            m_popup.clear();
            m_anchor.clear();
        }
    });
    popup->move(placement(anchor, popup->size()));
    popup->show();
}

// Centres the popup below the anchor's parent, or below the anchor if it has none, with a 6 px
// gap. For a 100x60 parent at (500, 300) and a 272x160 popup this gives x = 549 - 136 = 413 and y
// = 300 + 60 + 6 = 366.
QPoint StoryboardSourcePreview::placement(const QWidget *anchor, const QSize &size)
{
    const QWidget *host = anchor->parentWidget() ? anchor->parentWidget() : anchor;
    const QPoint topLeft = host->mapToGlobal(QPoint(0, 0));
    const QPoint centre = host->mapToGlobal(host->rect().center());
    int x = centre.x() - size.width() / 2;
    int y = topLeft.y() + host->height() + 6;
    const QScreen *screen = QGuiApplication::screenAt(centre);
    if (!screen)
        return {x, y};
    const QRect area = screen->availableGeometry().adjusted(4, 4, -4, -4);
    // Without room below, it goes above: a parent top of 900 gives 900 - 160 - 6 = 734.
    if (y + size.height() > area.bottom())
        y = topLeft.y() - size.height() - 6;
    // QRect::right() is the last pixel inside, hence the + 1: with right() at 1915 a 272 px popup
    // may start at 1644 at most. If the popup is larger than the area, the left and top edges win.
    x = std::max(area.left(), std::min(x, area.right() - size.width() + 1));
    y = std::max(area.top(), std::min(y, area.bottom() - size.height() + 1));
    return {x, y};
}

// Waits 120 ms so that a brief slip off the button does not make the preview flicker.
void StoryboardSourcePreview::scheduleHide()
{
    const qint64 generation = m_generation;
    const QPointer<QWidget> popup = m_popup;
    const QPointer<QWidget> anchor = m_anchor;
    QTimer::singleShot(120, this, [this, generation, popup, anchor] {
        // Another show or close in the meantime makes this hide obsolete.
        if (generation != m_generation || popup != m_popup || anchor != m_anchor)
            return;
        // The pointer is back on the button, so the preview stays. Being over the popup does not
        // count.
        if (anchor && QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()).contains(QCursor::pos()))
            return;
        close();
    });
}

void StoryboardSourcePreview::close()
{
    ++m_generation;
    m_anchor.clear();
    if (!m_popup)
        return;
    // The members are cleared before the popup closes, so events caused by the closing find no
    // open preview in filter().
    QWidget *popup = m_popup;
    m_popup.clear();
    popup->close();
}

// Takes events of arbitrary objects, so each step first checks what it was given. It returns
// nothing and therefore cannot hold an event back.
void StoryboardSourcePreview::filter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The widget type is tested before the static_cast below. Presses on the popup, the anchor or
    // their children leave the preview open.
    if (type == QEvent::MouseButtonPress && m_popup && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        const bool onPopup = widget == m_popup || m_popup->isAncestorOf(widget);
        const bool onAnchor = m_anchor && (widget == m_anchor || m_anchor->isAncestorOf(widget));
        if (!onPopup && !onAnchor)
            close();
    }
    if (type != QEvent::Enter && type != QEvent::Leave)
        return;
    auto *button = qobject_cast<QPushButton *>(watched);
    if (!button)
        return;
    const bool enter = type == QEvent::Enter;
    const QString name = button->objectName();
    // These buttons act on the source, so a preview left from the neighbouring picture goes away
    // at once instead of after the delay.
    if (enter && (name == QLatin1String("sourceChangeButton") || name == QLatin1String("sourceVisibilityButton")
                  || name == QLatin1String("pageChangeButton")))
        close();
    const QString hoverStyle = QStringLiteral("background:transparent;color:%1;font-size:9px;")
                                   .arg(enter ? QStringLiteral("#3344E8") : QStringLiteral("#596273"));
    // Here the label is a sibling of the button, so it is looked up among the parent's direct
    // children; the page button contains its label.
    if (name == QLatin1String("sourceChangeButton") && button->parentWidget()) {
        if (auto *text = button->parentWidget()->findChild<QLabel *>(QStringLiteral("sourceChangeText"), Qt::FindDirectChildrenOnly))
            text->setStyleSheet(hoverStyle);
    } else if (name == QLatin1String("pageChangeButton")) {
        if (auto *action = button->findChild<QLabel *>(QStringLiteral("sourcePageAction")))
            action->setStyleSheet(hoverStyle);
    }
    // Only buttons carrying this property open a preview; the others end here.
    if (!button->property("sourcePreviewChannelId").isValid())
        return;
    if (!enter) {
        // A late leave from a button that is no longer the anchor must not hide the preview of the
        // current one.
        if (button == m_anchor)
            scheduleHide();
        return;
    }
    // Coming back to the same button keeps the popup; a pending hide then finds the pointer on the
    // anchor and gives up.
    if (button == m_anchor && m_popup)
        return;
    const QString channelId = button->property("sourcePreviewChannelId").toString();
    const QString sourceId = button->property("sourcePreviewSourceId").toString();
    // The default page gives way to a number in the page field beside the button: "7" previews
    // page 7, while empty or non-numeric text keeps the default.
    int page = button->property("sourcePreviewDefaultPage").toInt();
    if (button->parentWidget()) {
        if (auto *editor = button->parentWidget()->findChild<QLineEdit *>(QStringLiteral("pageEditor"), Qt::FindDirectChildrenOnly)) {
            bool ok = false;
            const int typed = editor->text().toInt(&ok);
            if (ok)
                page = typed;
        }
    }
    const QString sourceName = sourceDisplayName(channelId, sourceId);
    // A five-page source gets "Name - Page 1" even on its first page; a single-page source on page
    // 1 gets just its name.
    const QString title = page > 1 || pageCount(channelId, sourceId) > 1
        ? QCoreApplication::translate("CurrentSceneStoryboardWindow", "%1 - Page %2").arg(sourceName).arg(page)
        : sourceName;
    show(button, sourcePicture(channelId, sourceId, page), title);
}

QString StoryboardSourcePreview::sourceDisplayName(const QString &channelId, const QString &sourceId) const
{
    // The search ends at the first channel with this id; a source found only in another channel
    // does not count.
    for (const CurrentSceneStoryboardChannel &channel : m_snapshot->channels) {
        if (channel.channelId != channelId)
            continue;
        for (const CurrentSceneSourceOption &option : channel.sources) {
            if (option.sourceId == sourceId)
                return option.name;
        }
        return QString();
    }
    return QString();
}

QImage StoryboardSourcePreview::sourcePicture(const QString &channelId, const QString &sourceId,
                                                             int page) const
{
    // An unknown source gives a null image, which show() turns into the placeholder.
    const CurrentSceneSourceOption *option = CurrentSceneAutoRecordScriptCheck::findSourceOption(*m_snapshot, channelId, sourceId);
    return option ? sourceOptionImage(*option, page) : QImage();
}


int StoryboardSourcePreview::pageCount(const QString &channelId, const QString &sourceId) const
{
    const CurrentSceneSourceOption *option = CurrentSceneAutoRecordScriptCheck::findSourceOption(*m_snapshot, channelId, sourceId);
    return option ? option->pageCount : 0;
}

// Draws at twice the needed resolution and shrinks the result, which smooths the rounded edges. At
// a ratio of 1.5 the canvas is 768x432 and the pixmap 384x216, shown as 256x144.
QPixmap renderSourcePreviewPixmap(const QImage &picture, const QString &placeholderText, bool *isPlaceholder,
                                  qreal devicePixelRatio)
{
    const qreal ratio = std::max<qreal>(1.0, devicePixelRatio);
    const qreal scale = 2 * ratio;
    QImage canvas(qRound(256 * scale), qRound(144 * scale), QImage::Format_ARGB32_Premultiplied);
    // Lets all the drawing below use 256x144 coordinates whatever the real pixel size is.
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    {
        // The inner block ends the painter before the canvas is changed and scaled.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        QPainterPath border;
        border.addRoundedRect(QRectF(0, 0, 256, 144), 8, 8);
        painter.fillPath(border, QColor(QStringLiteral("#D8DDE6")));
        // Inset by 1 px, so the grey fill beneath remains visible as a border.
        const QRectF inner(1, 1, 254, 142);
        QPainterPath clip;
        clip.addRoundedRect(inner, 7, 7);
        painter.setClipPath(clip, Qt::ReplaceClip);
        painter.fillPath(clip, QColor(QStringLiteral("#EEF1F7")));
        if (isPlaceholder)
            *isPlaceholder = picture.isNull();
        if (picture.isNull()) {
            painter.setPen(QColor(QStringLiteral("#77839B")));
            painter.drawText(inner, Qt::AlignCenter, placeholderText);
        } else {
            // Fits the whole picture without cropping: 800x600 becomes about 189x142, centred with
            // the background showing at both sides.
            const QSizeF fitted = QSizeF(picture.size()).scaled(inner.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), fitted);
            target.moveCenter(inner.center());
            painter.drawImage(target, picture);
        }
    }
    // The scaling below counts in real pixels, so the drawing ratio is dropped here and the
    // screen's ratio is set on the finished pixmap.
    canvas.setDevicePixelRatio(1);
    QPixmap pixmap = QPixmap::fromImage(canvas.scaled(qRound(256 * ratio), qRound(144 * ratio), Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
