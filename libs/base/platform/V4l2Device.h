#pragma once

#include <QString>
#include <QVector>

// One V4L2 device node, open for queries while the object lives. The one
// listing of the machine's video capture nodes, for the capture library and
// the camera engine alike.
class V4l2Device
{
public:
    // A node that captures video, as the listing reports it.
    struct CaptureNode
    {
        QString node;   // e.g. "/dev/video0"
        QString card;   // the name the driver reports; may be empty
    };

    // Opens the node non-blocking, so a busy camera never stalls a query.
    explicit V4l2Device(const QString &node);
    ~V4l2Device();
    V4l2Device(const V4l2Device &) = delete;
    V4l2Device &operator=(const V4l2Device &) = delete;

    bool isOpen() const;
    // The card name of a node that captures video, single- or multi-planar;
    // false for a node that cannot be queried or captures nothing.
    bool captureCard(QString &card) const;

    // The capture nodes "video<N>" of folder in node-number order (video2
    // before video10); nodes that cannot be opened or do not capture video
    // are left out. The folder is "/dev" but for tests.
    static QVector<CaptureNode> captureNodes(const QString &folder = QStringLiteral("/dev"));

private:
    int m_fd = -1;
};
