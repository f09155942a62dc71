#pragma once

#include "studiodesk/ChannelData.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QCoreApplication;
class QWidget;

// What the benchmarks of the studio's own classes share.
namespace StudioBench {

// The widget application of a benchmark that runs the studio's scenes, with
// a home of its own (settings, scenario, caches) and a virtual-camera queue
// named from prefix and the process: never the running studio's. At the end
// the scenario's last saves are written, the queue removed and the home with
// it. Hand it to BenchRatio::setApplicationFactory through a function that
// names the prefix.
QCoreApplication *application(int &argc, char **argv, const QByteArray &prefix);
// The benchmark's home while it runs.
QString homePath();

// A PDF of letter-sized pages, each with a coloured block and its number.
bool writePdf(const QString &path, int pages);
// Renders the PDF's page pictures into folder as the studio renders a PDF it
// is given, on a converter thread, and waits for the end; *pages gets the
// number of pages converted.
bool convertPdf(const QString &pdf, const QString &folder, int *pages = nullptr);

// A new source of a file of that kind, as the studio stores a file it is
// given.
SourceData fileSource(int type, int fileType, const QString &file);
// A new content area showing the source in the output's rectangle.
ChannelData channelShowing(const SourceData &source, const QRectF &geometry);

// A new scene of the studio's store holding exactly these channels, the
// first selected; its identifier.
QString addScene(const QList<ChannelData> &channels);

// Runs the events for ms.
void stay(int ms);
// Runs the events until done answers true; false after ms.
bool waitFor(const std::function<bool()> &done, int ms = 20000);

// Whether the clip page of the main window holds pieces pieces and is idle.
bool clipPageHolds(const QWidget &window, int pieces);
// Discards the clip page's pieces as the presenter does (its quit button, the
// confirmation accepted) and waits for the recording's end; empty, or what
// went wrong.
QString discardAtTheClipPage(const QWidget &window);

} // namespace StudioBench
