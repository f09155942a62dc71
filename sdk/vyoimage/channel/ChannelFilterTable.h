#pragma once

#include "vyoimage/VyoFilterTypes.h"

#include <QMetaType>
#include <QMutex>

#include <map>
#include <memory>
#include <string>
#include <vector>

class BeautyFilterBase;
class BgOperatorBase;

// One channel's filters: the filter object of each installed kind (a beauty
// filter, a stand-alone background operator, or none for a kind whose object
// is not made here) and the newest parameter set of each kind. Objects are created and deleted on the channel thread only; the kind
// list and the parameter sets are also read by the studio's threads, under
// the table's lock.
class ChannelFilterTable
{
public:
    using ParameterSet = std::map<std::string, double>;

    struct BackgroundPicture
    {
        std::string path;
        bool blur = false;
        bool transparent = false;
        bool greenScreen = false;
    };

    struct AvatarModel
    {
        std::string modelPath;
        std::string backgroundPath;
        std::string loadingPath;
        bool paused = false;
        bool blur = false;
        bool transparent = false;
    };

    // What one record asks of the channel, in the order the channel is told:
    // add the kind, the background picture, the avatar model, the parameters.
    struct Request
    {
        bool add = false;
        bool faceDetect = false;
        bool sendPicture = false;
        BackgroundPicture picture;
        bool sendAvatar = false;
        // The parameter call of kind 13 sets the pause flag and initialises
        // the 3D background at once, on the caller's thread.
        bool initAvatar = false;
        AvatarModel avatar;
        bool sendParameters = true;
        ParameterSet parameters;
    };

    // The record of a parameter call: a (kind, code) pair without a row asks
    // for nothing but an empty parameter set. A null record reads as that.
    static Request readParameterRecord(int kind, int code, const void *record);
    // The record of an add call, read by kind alone.
    static Request readAddRecord(int kind, const void *record);

    // Installed-kind bits of a kind, 0 for none.
    static int kindBits(int kind);
    static bool needsFaceDetector(int kind);
    // Kinds 10 and 11 never enter the table.
    static bool entersTable(int kind);

    ChannelFilterTable();
    ~ChannelFilterTable();
    Q_DISABLE_COPY(ChannelFilterTable)

    // Any thread.
    std::vector<int> kinds() const;
    bool holds(int kind) const;
    bool parameters(int kind, ParameterSet &set) const;
    void storeParameters(int kind, const ParameterSet &set);
    void forgetParameters(int kind);

    // Channel thread only.
    void install(int kind, std::unique_ptr<BeautyFilterBase> filter, std::unique_ptr<BgOperatorBase> op = nullptr);
    void erase(int kind);
    void clear();
    BeautyFilterBase *filter(int kind) const;
    BgOperatorBase *backgroundOperator(int kind) const;
    bool isEmpty() const;
    bool holdsOnlyMarker() const;
    int installedBits() const { return m_installedBits; }

private:
    struct Objects
    {
        std::unique_ptr<BeautyFilterBase> filter;
        std::unique_ptr<BgOperatorBase> op;
    };

    mutable QMutex m_mutex;
    std::map<int, Objects> m_filters;
    std::map<int, ParameterSet> m_parameters;
    int m_installedBits = 0;   // channel thread
};

Q_DECLARE_METATYPE(ChannelFilterTable::ParameterSet)
Q_DECLARE_METATYPE(std::string)
