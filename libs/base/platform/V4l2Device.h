#pragma once

#include <QString>
#include <QVector>

// One V4L2 device node, open for queries while the object lives. The one
// listing of the machine's video capture nodes, for the capture library and
// the camera engine alike, and of its v4l2loopback nodes, one of which the
// studio's virtual camera feeds.
class V4l2Device
{
public:
    // A node as a listing reports it.
    struct CaptureNode
    {
        QString node;   // e.g. "/dev/video0"
        QString card;   // the name the driver reports; may be empty
    };

    // What VIDIOC_QUERYCAP tells of a node.
    struct Identity
    {
        QString driver;
        QString card;
        quint32 caps = 0;   // the node's own abilities (device caps where reported)

        bool captures() const;
        bool outputs() const;
        bool isLoopback() const;
        // The studio's virtual camera: a loopback node with the studio's label.
        bool isStudioCamera() const;
    };

    // The card label a v4l2loopback device made for the studio carries.
    static QString studioCameraLabel();

    // Opens the node non-blocking, so a busy camera never stalls a query.
    explicit V4l2Device(const QString &node);
    ~V4l2Device();
    V4l2Device(const V4l2Device &) = delete;
    V4l2Device &operator=(const V4l2Device &) = delete;

    bool isOpen() const;
    // The card name of a node that captures video, single- or multi-planar;
    // false for a node that cannot be queried or captures nothing.
    bool captureCard(QString &card) const;
    bool identify(Identity &identity) const;
    // The same for a node the caller opened itself.
    static bool identify(int fd, Identity &identity);

    // The capture nodes "video<N>" of folder in node-number order (video2
    // before video10); nodes that cannot be opened or do not capture video
    // are left out, and so is the studio's own virtual camera, which would
    // show the studio its own picture. The folder is "/dev" but for tests.
    static QVector<CaptureNode> captureNodes(const QString &folder = QStringLiteral("/dev"));
    // The v4l2loopback nodes of folder in node-number order, whichever way
    // they work at the moment (a node made with exclusive_caps=1 shows output
    // until someone writes to it, then capture).
    static QVector<CaptureNode> loopbackNodes(const QString &folder = QStringLiteral("/dev"));

private:
    // The "video<N>" nodes of folder whose identity passes keep.
    template <typename Keep>
    static QVector<CaptureNode> listNodes(const QString &folder, Keep keep);

    int m_fd = -1;
};
