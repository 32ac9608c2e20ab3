#pragma once

#include <string>
#include <string_view>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Result.h"
#include "engine/resources/Template.h"

namespace engine {

// The template format. A template file holds one object tree; every key may be left out:
//
//   { "name": "ID015_TubeWheelHolder4x2",            the file's name (the only allowed value)
//     "tag": "slideTag", "layer": 9, "active": true,  layer 0 to 31
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],   local; degrees
//     "components": [ { "type": "SlideScript", "enabled": true, "snappy": true }, ... ],
//     "children": [ { "name": "InBlock", ... } ] }
//
// A component entry names a registered type; its other keys are that type's fields. A
// reference field holds the path of an object from the root: "." is the root itself,
// "WheelParent/Wheel" a grandchild. A scene file holds an array of such trees, one per root
// object. Unknown keys, unknown types and fields, values of the wrong form and references to
// nothing are errors: the whole file fails to load.

/// Where a template's text comes from.
struct TemplateSource {
    /// The content path, without extension ("Pieces/ID015_TubeWheelHolder4x2"); its last part
    /// is the root object's name in a template file.
    std::string path;
    /// The file as messages name it ("content/Pieces/ID015_TubeWheelHolder4x2.json").
    std::string file;
};

/// Reads and checks a template file's text. A failure names the file, the object path, the
/// component and the field at fault:
/// `content/Pieces/X.json: object "X/InBlock", component "BoxCollider2D", field "size":
/// expected [x, y] numbers, got "big"`.
Result<Template> ParseTemplate(std::string_view text, const TemplateSource& source,
                               const ComponentRegistry& registry);
/// Reads and checks a scene file's text (an array of object trees); the scene is named after
/// the last part of the source path.
Result<SceneTemplate> ParseScene(std::string_view text, const TemplateSource& source,
                                 const ComponentRegistry& registry);

}  // namespace engine
