/*
 * Checks that JSON templates become working engine components. Each test parses a literal with the
 * default component registry. The first two then instantiate the result in a fresh engine and read
 * the fields back from the live components, including references that the JSON gives as object
 * paths. The last one stays at the parsing step and checks that a wrong field is refused with an
 * error that helps to find it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateParser.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace {

// Templates are named after their file.
engine::Result<engine::Template> Parse(const std::string& name, const char* json) {
    // For "Viewer" this passes "Test/Viewer" and "Viewer.json". The callers give the same name as
    // the root object in their JSON.
    return engine::ParseTemplate(json, {"Test/" + name, name + ".json"},
                                 engine::ComponentRegistry::Default());
}

// The JSON mixes numbers, arrays, booleans, an enum name and a resource path, so each kind of
// value is followed from text to component.
TEST(EngineComponentTemplates, DrawingAndSoundFieldsReachTheirComponents) {
    auto parsed = Parse("Viewer", R"({
      "name": "Viewer", "tag": "MainCamera",
      "components": [
        { "type": "Camera", "orthographicSize": 12, "backgroundColor": [0.1, 0.2, 0.3],
          "depth": -1 },
        { "type": "AudioSource", "clip": "SFX/blip", "volume": 0.25, "loop": true }
      ],
      "children": [{ "name": "Marble", "components": [
        { "type": "SpriteRenderer", "shape": "RoundedBox", "size": [2, 0.5],
          "cornerRadius": 0.1, "color": [1, 0, 0, 0.5], "flipX": true, "sortingOrder": 3 }
      ]}]
    })");
    // This has to stop the test, because the parsed template is dereferenced below. The parse
    // error is printed as the reason.
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    engine::Engine e;
    engine::GameObject& root = engine::Instantiate(e, *parsed);
    auto* camera = root.GetComponent<engine::Camera>();
    auto* source = root.GetComponent<engine::AudioSource>();
    auto* sprite = root.FindChild("Marble")->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(camera && source && sprite);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12);
    EXPECT_FLOAT_EQ(camera->backgroundColor.b, 0.3f);
    // The JSON gives only three numbers for this colour, so the alpha of 1 has to be filled in.
    // The sprite's colour below gives four and keeps its own alpha of 0.5.
    EXPECT_FLOAT_EQ(camera->backgroundColor.a, 1);
    // The root carries the "MainCamera" tag, and the lookup has to return this very component, not
    // a copy.
    EXPECT_EQ(engine::Camera::Main(e), camera);
    EXPECT_EQ(source->clipPath(), "SFX/blip");
    // Keeping the path is not enough: it must also have led to a clip object.
    EXPECT_NE(source->clip(), nullptr);
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(sprite->sprite().shape, engine::SpriteShape::RoundedBox);
    EXPECT_FLOAT_EQ(sprite->sprite().size.x, 2);
    EXPECT_FLOAT_EQ(sprite->sprite().size.y, 0.5f);
    EXPECT_FLOAT_EQ(sprite->sprite().cornerRadius, 0.1f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    EXPECT_TRUE(sprite->flipX());
    EXPECT_EQ(sprite->sortingOrder, 3);
}

// Covers layout and control fields, then references between components, which are written as paths
// and must end up pointing at components of the instantiated tree.
TEST(EngineComponentTemplates, InterfaceFieldsAndReferencesReachTheirComponents) {
    auto parsed = Parse("Canvas", R"({
      "name": "Canvas",
      "components": [
        { "type": "Canvas", "sortingOrder": 2 },
        { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
          "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5 }
      ],
      "children": [
        { "name": "Switch", "components": [
            { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
              "pivot": [0, 1], "anchoredPosition": [20, -20], "sizeDelta": [300, 60] },
            { "type": "UiImage", "color": [0.2, 0.2, 0.3], "cornerRadius": 12 },
            { "type": "Toggle", "graphic": "Switch/Mark", "isOn": true,
              "targetGraphic": "Switch" }
          ],
          "children": [{ "name": "Mark", "components": [{ "type": "UiImage" }] }] },
        { "name": "Go", "components": [{ "type": "Button", "interactable": false }],
          "children": [{ "name": "Label", "components": [
            { "type": "Text", "text": "Go!\nNow", "fontSize": 40, "alignment": "Center",
              "verticalAlignment": "Middle", "bestFit": true }
          ]}] },
        { "name": "Field", "components": [
            { "type": "InputField", "textComponent": "Field/Text", "text": "abc" }
          ],
          "children": [{ "name": "Text", "components": [{ "type": "Text" }] }] }
      ]
    })");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    engine::Engine e;
    engine::GameObject& root = engine::Instantiate(e, *parsed);
    EXPECT_EQ(root.GetComponent<engine::Canvas>()->sortingOrder, 2);
    auto* scaler = root.GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(scaler->uiScaleMode, engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1280);

    engine::GameObject& toggleObject = *root.FindChild("Switch");
    auto* rect = toggleObject.GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 20);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 60);
    EXPECT_FLOAT_EQ(rect->pivot().y, 1);
    EXPECT_FLOAT_EQ(toggleObject.GetComponent<engine::UiImage>()->cornerRadius, 12);
    auto* toggle = toggleObject.GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // Reference paths start below the template's root, not at the object that holds the reference.
    // The toggle sits on "Switch" and still has to write "Switch/Mark" to reach its own child.
    EXPECT_EQ(toggle->graphic.Get(),
              root.FindChild("Switch/Mark")->GetComponent<engine::UiImage>());
    // A path may also name the object that holds the reference. The object is then searched for a
    // component of the wanted type, here its UiImage.
    EXPECT_EQ(toggle->targetGraphic.Get(), toggleObject.GetComponent<engine::UiImage>());

    EXPECT_FALSE(root.FindChild("Go")->GetComponent<engine::Button>()->interactable);
    auto* label = root.FindChild("Go/Label")->GetComponent<engine::Text>();
    // The raw string hands the backslash and the n to the parser as two characters, and JSON turns
    // them into one line break.
    EXPECT_EQ(label->text, "Go!\nNow");
    EXPECT_EQ(label->alignment, engine::TextAlign::Center);
    EXPECT_EQ(label->verticalAlignment, engine::VerticalAlign::Middle);
    EXPECT_TRUE(label->bestFit);

    auto* field = root.FindChild("Field")->GetComponent<engine::InputField>();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(field->textComponent.Get(),
              root.FindChild("Field/Text")->GetComponent<engine::Text>());
}

TEST(EngineComponentTemplates, WrongFieldsAreNamedInTheError) {
    struct Case {
        const char* json;
        // Every one of these has to occur somewhere in the error text.
        std::vector<const char*> fragments;
    };
    // The cases are an unknown enum name, a number where an enum name belongs, a path that leads
    // to no object and a word where a number belongs. For the enums the error must also offer a
    // valid name, such as "Disc" or "Center". The bad path must already fail in parsing, before
    // any object is built.
    const Case cases[] = {
        {R"({"name": "A", "components": [{ "type": "SpriteRenderer", "shape": "Star" }]})",
         {"shape", "Star", "Disc"}},
        {R"({"name": "A", "components": [{ "type": "Text", "alignment": 3 }]})",
         {"alignment", "Center"}},
        {R"({"name": "A", "components": [{ "type": "Toggle", "graphic": "Nowhere" }]})",
         {"graphic", "Nowhere"}},
        {R"({"name": "A", "components": [{ "type": "AudioSource", "volume": "loud" }]})",
         {"volume"}},
    };
    for (const Case& c : cases) {
        auto parsed = Parse("A", c.json);
        // Stops the whole test at the first template that is wrongly accepted, since there would
        // be no error text to search.
        ASSERT_FALSE(parsed.ok()) << c.json;
        // Looking for fragments leaves the wording of the messages free to change, as long as the
        // field and the offending value stay in them.
        for (const char* fragment : c.fragments)
            EXPECT_THAT(parsed.error(), testing::HasSubstr(fragment)) << c.json;
    }
}

}  // namespace
