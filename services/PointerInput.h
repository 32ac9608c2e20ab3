#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace tumblewick {

/// The pointer as pieces, shop buttons, dispensers and pegs read it: the game core's pointer
/// reader on the main camera's object is one.
class PointerInput : public engine::Component {
public:
    /// Where the pointer is, in screen pixels.
    virtual engine::Vec3 GetInputPosition() const = 0;
    /// The pointer was pressed this frame.
    virtual bool DownClick() const = 0;
    /// The pointer was released this frame.
    virtual bool UpClick() const = 0;
    /// The middle button (or its stand-in) was pressed this frame.
    virtual bool MidClick() const = 0;
};

}  // namespace tumblewick
