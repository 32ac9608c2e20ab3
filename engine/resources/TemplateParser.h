#pragma once

#include <functional>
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
//
// Any object may instead be a copy of a template file, with only what differs written out:
//
//   { "template": "UI Assets/Option Toggle", "name": "Music Toggle", "position": [0, -75, 0],
//     "components": [ { "type": "Toggle", "isOn": true } ],
//     "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "Music" } ] } ] }
//
// Plain keys replace the template's. A component entry changes the template's component of
// that type (the second entry of a type, its second one), field by field; a child entry
// changes the template's child of that name, key by key, as deep as needed. A reference keeps
// the root of the file it is written in: the template's own ones point into the copy, an
// override's from its own file's root. Templates may use templates, but never themselves.
// An unknown template, a component or child the template does not have, and a field the
// component does not have are errors like any other, naming the file the key is written in.

/// Where a template's text comes from.
struct TemplateSource {
    /// The content path, without extension ("Pieces/ID015_TubeWheelHolder4x2"); its last part
    /// is the root object's name in a template file.
    std::string path;
    /// The file as messages name it ("content/Pieces/ID015_TubeWheelHolder4x2.json").
    std::string file;
};

/// A template file as an object naming it sees it: read, not yet checked, because its fields
/// are checked together with each object's overrides.
struct TemplateDocument {
    /// Where it was read from; path is the normal form that templates are told apart by.
    TemplateSource source;
    /// The object tree.
    OrderedJson json;
};

/// Finds a template file by content path ("UI Assets/Option Toggle"); the failure names the
/// file and what is wrong with it.
using TemplateLookup = std::function<Result<const TemplateDocument*>(std::string_view path)>;

/// Reads and checks a template file's text. A failure names the file, the object path, the
/// component and the field at fault:
/// `content/Pieces/X.json: object "X/InBlock", component "BoxCollider2D", field "size":
/// expected [x, y] numbers, got "big"`.
/// Objects that name a template find it through lookup; without one they may not.
Result<Template> ParseTemplate(std::string_view text, const TemplateSource& source,
                               const ComponentRegistry& registry,
                               const TemplateLookup& lookup = {});
/// Reads and checks a scene file's text (an array of object trees); the scene is named after
/// the last part of the source path.
Result<SceneTemplate> ParseScene(std::string_view text, const TemplateSource& source,
                                 const ComponentRegistry& registry,
                                 const TemplateLookup& lookup = {});

}  // namespace engine
