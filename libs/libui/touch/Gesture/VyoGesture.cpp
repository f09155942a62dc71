/*
 * Keeps the books between widgets, gesture kinds and Qt's recogniser registry. The constructor
 * only stores factories; grab() has the kind's recogniser made and registered if needed, drops
 * conflicting kinds, asks Qt for the gesture and then records what the source holds and where it
 * is destined. ungrab() and the two destroyed slots undo those records. Two tables must agree: the
 * kinds held per source, and the destination per source and kind.
 */
#include "VyoGesture.h"

#include "VyoGestureRecognizer.h"
#include "VyoFourFingerGrabRecognizer.h"
#include "VyoMouseRecognizer.h"
#include "VyoMultiWrittingRecognizer.h"
#include "VyoPainterEraserRecognizer.h"
#include "VyoPainterMouseRecognizer.h"
#include "VyoSingleFingerQuickSwipeRecognizer.h"
#include "VyoTwoFingerBoxSelectRecognizer.h"
#include "VyoTwoFingerCefScrollerRecognizer.h"
#include "VyoTwoFingerScaleRecognizer.h"
#include "VyoTwoFingerScrollerRecognizer.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDebug>
#include <QGestureRecognizer>
#include <QMetaEnum>
#include <QScroller>
#include <QWidget>

#include <array>

namespace {

// Groups whose members exclude each other on one widget, in the order they
// are asked: a kind in two groups is judged by the first.
constexpr std::array<VyoGesture::Type, 3> conflictGroups = {
    VyoGesture::MaskMouse, VyoGesture::MaskHScrollSwipe, VyoGesture::MaskVScrollSwipe};

// Subtracting one clears the lowest set bit and sets those below it, so one bit leaves nothing:
// 0x20 & 0x1f is 0, while 0x5 & 0x4 is 4.
bool isSingleBit(int value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

}

VyoGesture::VyoGesture(QObject *parent) : QObject(parent)
{
    // The library's own recognisers; made on their kind's first grab.
    m_factories.insert(PainterMouse, [] { return new VyoPainterMouseRecognizer; });
    // The long-touch mode is a host's choice; the hub's own is off.
    m_factories.insert(Mouse, [] { return new VyoMouseRecognizer(Mouse, false); });
    m_factories.insert(PainterEraser, [] { return new VyoPainterEraserRecognizer; });
    m_factories.insert(MultiWritting, [] { return new VyoMultiWrittingRecognizer; });
    m_factories.insert(FourFingerGrab, [] { return new VyoFourFingerGrabRecognizer; });
    m_factories.insert(TwoFingerScale, [] { return new VyoTwoFingerScaleRecognizer(TwoFingerScale); });
    m_factories.insert(PainterTwoFingerScale, [] { return new VyoTwoFingerScaleRecognizer(PainterTwoFingerScale); });
    m_factories.insert(TwoFingerBoxSelect, [] { return new VyoTwoFingerBoxSelectRecognizer; });
    m_factories.insert(TwoFingerCefScroll, [] { return new VyoTwoFingerCefScrollerRecognizer; });
    // The lambda copies the kind, because the loop variable is gone by the time a grab calls the
    // factory.
    for (Type kind : {TwoFingerHScroll, TwoFingerVScroll, TwoFingerScroll, OneTwoFingerHScroll, OneTwoFingerVScroll,
                      OneTwoFingerScroll, TwoFingerHSwipe, TwoFingerVSwipe, OneTwoFingerHSwipe, OneTwoFingerVSwipe})
        m_factories.insert(kind, [kind] { return VyoTwoFingerScrollerRecognizer::forKind(kind); });
    m_factories.insert(SingleFingerQuickSwipe, [this] { return new VyoSingleFingerQuickSwipeRecognizer(this); });
}

VyoGesture *VyoGesture::instance()
{
    static VyoGesture hub;
    return &hub;
}

bool VyoGesture::isSingleRecognizerKind(Type kind)
{
    // The enum lookup turns away single bits that have no name, such as 0x80000. MouseLongPress
    // has one but is excluded by hand.
    return isSingleBit(kind) && kind != MouseLongPress && QMetaEnum::fromType<Type>().valueToKey(kind);
}

bool VyoGesture::setRecognizerFactory(Type kind, const RecognizerFactory &factory)
{
    VyoGesture *hub = instance();
    // Once a kind is registered its factory is never called again, so a late offer is refused
    // instead of being silently ignored.
    if (!factory || !isSingleRecognizerKind(kind) || hub->m_gestureTypes.contains(kind)) {
        qWarning() << "No recogniser can be offered for" << kind;
        return false;
    }
    hub->m_factories.insert(kind, factory);
    return true;
}

// Runs at most one successful registration per kind; later calls return true from the first test.
// After a failure the factory stays stored, so the next grab tries again.
bool VyoGesture::registerRecognizer(Type kind)
{
    VyoGesture *hub = instance();
    if (hub->m_gestureTypes.contains(kind))
        return true;
    if (!isSingleRecognizerKind(kind) || !hub->m_factories.contains(kind))
        return false;
    QGestureRecognizer *recognizer = hub->m_factories.value(kind)();
    if (!recognizer)
        return false;
    const Qt::GestureType registered = QGestureRecognizer::registerRecognizer(recognizer);
    // 0: Qt refused it (its create() made no gesture) and did not keep it.
    if (registered == Qt::GestureType(0)) {
        delete recognizer;
        return false;
    }
    // type() answers CustomGesture for a kind without a recogniser, so that value can't be stored
    // as a registered type.
    if (registered == Qt::CustomGesture)
        return false;
    // From here m_gestureTypes stands for the kind, and the spent factory can go.
    hub->m_factories.remove(kind);
    hub->m_gestureTypes.insert(kind, registered);
    return true;
}

Qt::GestureType VyoGesture::type(Type kind)
{
    return instance()->m_gestureTypes.value(kind, Qt::CustomGesture);
}

bool VyoGesture::grab(QWidget *source, Type kind, QWidget *destination)
{
    if (!source) {
        qWarning() << "No widget to grab" << kind << "on";
        return false;
    }
    if (!registerRecognizer(kind)) {
        qInfo() << "Unkown VyoGesture Type: " << kind;
        return false;
    }
    VyoGesture *hub = instance();
    QObject *recorded = destination ? destination : source;
    // A repeated grab only moves the destination: grabbing Mouse for one widget and then for
    // another leaves the second recorded. Qt's grab and the conflict check are skipped, and the
    // unique connection keeps the slot from being attached twice.
    if (grabbed(source, kind)) {
        connect(recorded, &QObject::destroyed, hub, &VyoGesture::onDestinationDestroyed, Qt::UniqueConnection);
        hub->m_grabbedSrcDest.insert({source, kind}, recorded);
        return true;
    }
    qInfo() << "grab gesture" << source << kind;
    ungrabConflictFor(source, kind);
    // Without this attribute Qt delivers no touch events to the widget, and the recogniser would
    // have nothing to work on.
    source->setAttribute(Qt::WA_AcceptTouchEvents);
    source->grabGesture(type(kind), Qt::GestureFlags());
    if (kind == TwoFingerScale)
        source->grabGesture(Qt::PanGesture, Qt::GestureFlags());
    hub->m_grabbedGestures[source] |= kind;
    hub->m_grabbedSrcDest.insert({source, kind}, recorded);
    connect(source, &QObject::destroyed, hub, &VyoGesture::onSourceDestroyed, Qt::UniqueConnection);
    connect(recorded, &QObject::destroyed, hub, &VyoGesture::onDestinationDestroyed, Qt::UniqueConnection);
    return true;
}

// Drops the kinds that share the new kind's group and leaves the rest. A source holding Mouse
// (0x1) and TwoFingerHScroll (0x8) that grabs OneTwoFingerHScroll (0x40) loses only 0x8, since
// Mouse is outside the horizontal group.
void VyoGesture::ungrabConflictFor(QWidget *source, Type kind)
{
    const Types held = grabbedTypes(source);
    if (!held)
        return;
    const auto group = std::find_if(conflictGroups.begin(), conflictGroups.end(),
                                    [kind](Type mask) { return (mask & kind) == kind; });
    if (group == conflictGroups.end())
        return;
    const int conflicting = int(held) & int(*group) & ~int(kind);
    if (!conflicting)
        return;
    qInfo() << "ungrab conflict gesture" << Types(conflicting) << "for" << kind;
    // Goes through ungrab() bit by bit, since Qt knows each kind by its own gesture type and each
    // has its own destination entry.
    for (int bit = 1; bit && bit <= conflicting; bit <<= 1) {
        if (conflicting & bit)
            ungrab(source, Type(bit));
    }
}

void VyoGesture::ungrab(QWidget *source, Type kind)
{
    VyoGesture *hub = instance();
    if (source && hub->m_gestureTypes.contains(kind)) {
        source->ungrabGesture(type(kind));
        // A source left with no kinds loses its entry, so grabbedList() returns just the sources
        // that still hold something.
        const Types remaining = grabbedTypes(source) & ~Types(kind);
        qInfo() << "ungrab gesture" << source << kind;
        if (remaining)
            hub->m_grabbedGestures.insert(source, remaining);
        else
            hub->m_grabbedGestures.remove(source);
    }
    hub->m_grabbedSrcDest.remove({source, kind});
}

VyoGesture::Types VyoGesture::grabbedTypes(QObject *source)
{
    return instance()->m_grabbedGestures.value(source);
}

bool VyoGesture::grabbed(QObject *source, Type kind, QWidget *destination)
{
    const Types held = grabbedTypes(source);
    // Unknown asks whether the source holds nothing. A mask needs all its bits: a source with
    // Mouse alone (0x1) doesn't hold MaskMouse (0x5).
    const bool holds = kind == Unknown ? !held : (held & kind) == kind;
    if (!holds || !destination)
        return holds;
    // Destinations are stored under single kinds, so a mask or Unknown combined with a destination
    // finds no entry and gives false.
    return instance()->m_grabbedSrcDest.value({source, kind}) == destination;
}

QList<QObject *> VyoGesture::grabbedList()
{
    return instance()->m_grabbedGestures.keys();
}

bool VyoGesture::grabScroller(QWidget *widget, bool oneOrTwoFinger)
{
    if (!grab(widget, oneOrTwoFinger ? OneTwoFingerScroll : TwoFingerScroll))
        return false;
    // Mouse shares no conflict group with the scroll kinds, so this second grab keeps the first,
    // though it drops a held PainterMouse.
    return oneOrTwoFinger ? grab(widget, Mouse) : true;
}

bool VyoGesture::grabComboBoxScroller(QComboBox *comboBox)
{
    if (!comboBox)
        return false;
    // Qt's own scroller does the work here, on the viewport that receives the view's input. The
    // hub records nothing, so grabbed() doesn't report it.
    QScroller::grabGesture(comboBox->view()->viewport(), QScroller::TouchGesture);
    return true;
}

bool VyoGesture::grabScrollAreaScroller(QAbstractScrollArea *scrollArea)
{
    if (!scrollArea)
        return false;
    QScroller::grabGesture(scrollArea->viewport(), QScroller::TouchGesture);
    return true;
}

void VyoGesture::cancelAllGesture(QObject *target, const QString &reason)
{
    VyoGestureRecognizer::cancelAllGesture(target, reason);
}

void VyoGesture::onSourceDestroyed(QObject *source)
{
    // The object is already being destroyed when this runs, so its pointer serves only as a key
    // and is never dereferenced.
    m_grabbedGestures.remove(source);
    for (auto it = m_grabbedSrcDest.begin(); it != m_grabbedSrcDest.end();) {
        if (it.key().first == source)
            it = m_grabbedSrcDest.erase(it);
        else
            ++it;
    }
}

// Forgets the destination but not the grab: the source goes on holding the kind. When an object is
// its own destination both slots run for it, and the later one finds nothing left to erase.
void VyoGesture::onDestinationDestroyed(QObject *destination)
{
    for (auto it = m_grabbedSrcDest.begin(); it != m_grabbedSrcDest.end();) {
        if (it.value() == destination)
            it = m_grabbedSrcDest.erase(it);
        else
            ++it;
    }
}
