#pragma once

#include <QObject>

struct VyoHidApi;
class QThread;
class RenkoPenReader;
class VyoHidDevice;

// The Renko USB pen with two keys: while present it is switched over to the
// program by a feature report and its keys are read on a thread of their own
// and relayed as keyDataChanged (bit 0 page up, bit 1 page down); it is
// switched back on removal, mode off, destruction and appAboutToQuit. GUI thread.
class RenkoPen : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 VendorId = 0x2571;
    static constexpr quint16 ProductId = 0x4101;
    static constexpr const char *ControlCollection = "col03";
    static constexpr const char *KeyCollection = "col02";

    explicit RenkoPen(QObject *parent = nullptr);
    // Over a given hidapi table; it must outlive the pen.
    RenkoPen(const VyoHidApi &api, QObject *parent);
    ~RenkoPen() override;

    void onPenInserted();
    void onPenRemoved();

signals:
    void keyDataChanged(char keyData);

public slots:
    void revertPen();
    void changeMode(bool on);

private:
    void sendSwitchBack();

    const VyoHidApi &m_api;
    RenkoPenReader *m_reader = nullptr;
    QThread *m_readerThread = nullptr;
    VyoHidDevice *m_controlDevice = nullptr;
    bool m_mode = false;
};
