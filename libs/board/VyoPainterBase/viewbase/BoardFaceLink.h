#pragma once

#include <QObject>
#include <QPointer>

namespace VyoPainterBase {

// A face of a QObject held past the call that gave it: null once the
// object is gone. The object is found from the face, so a helper takes
// only the face. Interface thread only.
template <typename Face>
class BoardFaceLink
{
public:
    explicit BoardFaceLink(Face *face = nullptr)
        : m_alive(dynamic_cast<QObject *>(face))
        , m_face(face)
    {
    }

    Face *get() const { return m_alive ? m_face : nullptr; }
    Face *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    QPointer<QObject> m_alive;
    Face *m_face = nullptr;
};

} // namespace VyoPainterBase
