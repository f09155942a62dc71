#pragma once

#include <QFlags>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPoint>

#include <functional>

class QAbstractScrollArea;
class QComboBox;
class QGestureRecognizer;
class QWidget;

// The one entry through which a widget receives the library's gestures. A
// widget grabs a kind; on the first grab of a kind the hub makes its
// recogniser and registers it with Qt, which from then on runs it on the
// widget's input. The hub drops kinds that conflict with a new grab, forgets
// destroyed widgets, and is the object through which recognisers signal.
// Everything runs on the GUI thread.
class VyoGesture : public QObject
{
    Q_OBJECT

public:
    enum Type {
        Unknown = 0,
        Mouse = 0x1,
        PainterEraser = 0x2,
        PainterMouse = 0x4,
        TwoFingerHScroll = 0x8,
        TwoFingerVScroll = 0x10,
        TwoFingerScroll = 0x20,
        OneTwoFingerHScroll = 0x40,
        OneTwoFingerVScroll = 0x80,
        OneTwoFingerScroll = 0x100,
        TwoFingerHSwipe = 0x200,
        TwoFingerVSwipe = 0x400,
        OneTwoFingerHSwipe = 0x800,
        OneTwoFingerVSwipe = 0x1000,
        FourFingerGrab = 0x2000,
        TwoFingerScale = 0x4000,
        SingleFingerQuickSwipe = 0x8000,
        PainterTwoFingerScale = 0x10000,
        MultiWritting = 0x20000,
        MouseLongPress = 0x40000,
        TwoFingerBoxSelect = 0x100000,
        TwoFingerCefScroll = 0x200000,
        MaskMouse = Mouse | PainterMouse,
        MaskHScrollSwipe = TwoFingerHScroll | TwoFingerScroll | OneTwoFingerHScroll | OneTwoFingerScroll
            | TwoFingerHSwipe | OneTwoFingerHSwipe | SingleFingerQuickSwipe,
        MaskVScrollSwipe = TwoFingerVScroll | TwoFingerScroll | OneTwoFingerVScroll | OneTwoFingerScroll
            | TwoFingerVSwipe | OneTwoFingerVSwipe | SingleFingerQuickSwipe,
    };
    Q_ENUM(Type)
    Q_DECLARE_FLAGS(Types, Type)

    // Makes the recogniser of one kind; Qt takes ownership of what it returns.
    using RecognizerFactory = std::function<QGestureRecognizer *()>;

    static VyoGesture *instance();

    // Offers the recogniser of a single kind, made on the kind's first grab.
    // Refused for masks, combinations, Unknown, MouseLongPress and kinds
    // whose recogniser is already registered.
    static bool setRecognizerFactory(Type kind, const RecognizerFactory &factory);

    // Makes source receive the kind's gestures; destination (the source when
    // null) is recorded for the pair. False for a kind without a recogniser.
    static bool grab(QWidget *source, Type kind, QWidget *destination = nullptr);
    static void ungrab(QWidget *source, Type kind);
    // The gesture type Qt gave the kind's recogniser; Qt::CustomGesture when none.
    static Qt::GestureType type(Type kind);
    static bool grabbed(QObject *source, Type kind, QWidget *destination = nullptr);
    static QList<QObject *> grabbedList();
    // OneTwoFingerScroll (and Mouse with it) when oneOrTwoFinger, else TwoFingerScroll.
    static bool grabScroller(QWidget *widget, bool oneOrTwoFinger);
    static bool grabComboBoxScroller(QComboBox *comboBox);
    static bool grabScrollAreaScroller(QAbstractScrollArea *scrollArea);
    static void cancelAllGesture(QObject *target, const QString &reason);

    // The kinds a source holds (what grabbed() reads).
    static Types grabbedTypes(QObject *source);

signals:
    void singleFingerQuickSwiped(QWidget *widget, bool isLeftToRight);
    void scaleAboutToStart(QObject *obj);
    void scalePanned(QObject *obj, const QPoint &pt);
    void painterScaleUpdated(QObject *obj, double totalScale, double scale);
    void scaleUpdated(QObject *obj, double scaleH, double scaleV);
    void scaleEnded(QObject *obj);
    void swipeStart(QObject *obj, Qt::Orientation orientation, int totalDelta, int lastDelta);
    void swipeUpdate(QObject *obj, Qt::Orientation orientation, int totalDelta, int lastDelta);
    void swipeFinished(QObject *obj, Qt::Orientation orientation, int totalDelta, int lastDelta);
    void fourFingerTouchTriggered(const QPoint &p);

private slots:
    void onSourceDestroyed(QObject *source);
    void onDestinationDestroyed(QObject *destination);

private:
    explicit VyoGesture(QObject *parent = nullptr);

    static bool registerRecognizer(Type kind);
    static void ungrabConflictFor(QWidget *source, Type kind);
    static bool isSingleRecognizerKind(Type kind);

    using SourceKind = QPair<QObject *, int>;

    // The kinds' factories, until their recognisers are registered.
    QHash<int, RecognizerFactory> m_factories;
    // Kind -> the gesture type Qt returned; entries are never removed.
    QMap<int, Qt::GestureType> m_gestureTypes;
    // Source -> the kinds it holds; a source holding nothing is removed.
    QHash<QObject *, Types> m_grabbedGestures;
    // (source, kind) -> destination of that grab.
    QHash<SourceKind, QObject *> m_grabbedSrcDest;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VyoGesture::Types)

#include "VyoGestureEvents.h"
