#pragma once

namespace VyoPainterBase {

// Whether the board decoder took the last board data it was given, as the
// clipboard asks it after a paste of board data. The data manager, which
// keeps the result, implements it. Interface thread only.
class BoardLoadState
{
public:
    virtual ~BoardLoadState() = default;

    virtual bool lastLoadResult() const = 0;
};

} // namespace VyoPainterBase
