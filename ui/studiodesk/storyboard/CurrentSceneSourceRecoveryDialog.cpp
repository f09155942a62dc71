/*
 * Builds a one-button notice that lists, column by column, the segments whose material is missing.
 * The text is composed once in the constructor and put in a read-only view. The view starts at its
 * greatest height and is then fitted to its wrapped text from the event loop, again after each
 * document size change. Each fit that alters the height also resizes the dialog around it.
 */
#include "CurrentSceneSourceRecoveryDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The view's height follows its wrapped text, at most the dialog's limit.
void fitDetailsView(CurrentSceneSourceRecoveryDialog *dialog, QPlainTextEdit *view)
{
    QTextDocument *document = view->document();
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    qreal textHeight = 0;
    // The heights of the blocks are added up because the layout of a plain text edit reports its
    // document size in lines, not in pixels.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        textHeight += layout->blockBoundingRect(block).height();
    // The fraction is rounded up and two pixels are added, so the last line isn't cut: 100.4
    // becomes 103, while 400 is held at 280 and the view scrolls.
    const int wanted = std::min(CurrentSceneSourceRecoveryDialog::kMaxDetailsHeight,
                                static_cast<int>(std::ceil(textHeight)) + 2);
    // Stopping at an unchanged height keeps a resize from setting off further needless layouts.
    if (view->height() == wanted)
        return;
    view->setFixedHeight(wanted);
    // The view sits in a nested layout whose cached size only a fresh
    // activation drops; the dialog's size hint would be stale without it.
    dialog->layout()->activate();
    dialog->adjustSize();
}

} // namespace

CurrentSceneSourceRecoveryDialog::CurrentSceneSourceRecoveryDialog(
    QWidget *parent, const QList<CurrentSceneStoryboardChannel> &columns,
    const QList<CurrentSceneSourceRecoveryEntry> &entries)
    : VyoConfirmDialog(parent, tr("Materials adjusted"), tr("Narration and other arrangements have been preserved."),
                       VyoConfirmDialog::ConfirmOnly, false, tr("Got it"),
                       QCoreApplication::translate("VyoConfirmDialog", "cancel"), true, QSize(420, 210), false)
{
    setObjectName(QStringLiteral("sourceRecoveryNotice"));

    auto *view = new QPlainTextEdit(this);
    view->setObjectName(QStringLiteral("sourceRecoveryDetails"));
    view->setReadOnly(true);
    QFont font = parent ? parent->font() : this->font();
    font.setPixelSize(13);
    view->setFont(font);
    // The fit counts block heights only, so a document margin would be missing from the result.
    view->document()->setDocumentMargin(0);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: #494949; }"));
    view->setPlainText(detailsText(columns, entries));

    QVBoxLayout *content = contentLayout();
    content->setSpacing(12);
    content->insertWidget(0, view, 0);
    // A provisional height until the first fit runs, which can then only keep or reduce it.
    view->setFixedHeight(kMaxDetailsHeight);

    // Fitted on the next turn, never inside the size report itself.
    const auto scheduleFit = [this, view] { QTimer::singleShot(0, this, [this, view] { fitDetailsView(this, view); }); };
    scheduleFit();
    connect(view->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            scheduleFit);
}

CurrentSceneSourceRecoveryDialog::~CurrentSceneSourceRecoveryDialog() = default;

QString CurrentSceneSourceRecoveryDialog::detailsText(const QList<CurrentSceneStoryboardChannel> &columns,
                                                      const QList<CurrentSceneSourceRecoveryEntry> &entries)
{
    QStringList paragraphs;
    // The columns drive the outer loop, so paragraphs follow column order whatever the order of
    // the entries; segments within a paragraph keep the entries' order.
    for (int i = 0; i < columns.size(); ++i) {
        const CurrentSceneStoryboardChannel &column = columns.at(i);
        QStringList segments;
        for (const CurrentSceneSourceRecoveryEntry &entry : entries) {
            // The zero-based row is shown from 1 and padded to two digits: 0 becomes "01" and 11
            // becomes "12".
            if (entry.channelId == column.channelId)
                segments << tr("Segment %1").arg(entry.segmentIndex + 1, 2, 10, QLatin1Char('0'));
        }
        if (segments.isEmpty())
            continue;
        // All three strings go into one arg call, which replaces them in a single pass, so a
        // column name that contains "%1" is shown as it is.
        const QString head = tr("%1 / Column %2 %3")
                                 .arg(segments.join(tr(", ")), QString::number(i + 1), column.name);
        paragraphs << head + QLatin1Char('\n')
                + tr("The original material is missing. This content area is hidden in the listed segments.");
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}
