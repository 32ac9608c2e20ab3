#pragma once

// Scenes shared by the graphics tests and the render benchmark, so a benchmark measures what a
// test proves.

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace enginetest {

/// Piece colours far apart from each other and from the background, easy to tell in pixels.
inline constexpr engine::Color kMain{0.2f, 0.7f, 0.3f, 1};
inline constexpr engine::Color kHighlight{0.95f, 0.9f, 0.2f, 1};
inline constexpr engine::Color kShade{0.1f, 0.2f, 0.6f, 1};
inline constexpr engine::Color kBackdrop{0.5f, 0.5f, 0.5f, 1};

/// A camera on an object tagged "MainCamera" at z -10.
inline engine::Camera& AddMainCamera(engine::Engine& e, engine::Vec2 at = {0, 0}, float size = 5) {
    engine::GameObject& o = e.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.SetPosition({at, -10});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = size;
    camera.backgroundColor = kBackdrop;
    return camera;
}

/// A 2 x 1.4 piece: a main body [-1, 1] x [-0.5, 0.5] with a highlight strip above it and a
/// shade strip below it, all meeting along shared edges.
inline std::shared_ptr<const engine::Mesh> PieceMesh() {
    using engine::MeshChannel;
    using engine::Vec2;
    auto mesh = std::make_shared<engine::Mesh>();
    const std::vector<Vec2> body{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}};
    const std::vector<Vec2> top{{-1, 0.5f}, {1, 0.5f}, {1, 0.7f}, {-1, 0.7f}};
    const std::vector<Vec2> bottom{{-1, -0.7f}, {1, -0.7f}, {1, -0.5f}, {-1, -0.5f}};
    mesh->AddPolygon(body, MeshChannel::Main);
    mesh->AddPolygon(top, MeshChannel::Highlight);
    mesh->AddPolygon(bottom, MeshChannel::Shade);
    return mesh;
}

/// A piece material in the test colours.
inline std::shared_ptr<engine::Material> PieceMaterial() {
    auto m = std::make_shared<engine::Material>(engine::MaterialKind::Piece, "Piece");
    m->SetColor(engine::Material::kColorMain, kMain);
    m->SetColor(engine::Material::kColorHighlight, kHighlight);
    m->SetColor(engine::Material::kColorShade, kShade);
    return m;
}

/// A placed piece at position showing mesh with material.
inline engine::MeshRenderer& AddPiece(engine::Engine& e, engine::Vec2 position,
                                      std::shared_ptr<const engine::Mesh> mesh,
                                      std::shared_ptr<engine::Material> material,
                                      std::string name = "Piece") {
    engine::GameObject& o = e.CreateObject(std::move(name));
    o.SetPosition({position, 0});
    auto& renderer = o.AddComponent<engine::MeshRenderer>(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

/// A marble: a body disc of the given diameter with a face (eyes) drawn over it.
inline engine::GameObject& AddMarble(engine::Engine& e, engine::Vec2 position,
                                     float diameter = 0.5f,
                                     engine::Color body = {0.84f, 0.11f, 0.64f, 1},
                                     engine::Color eyes = {0.2f, 0.1f, 0.3f, 1}) {
    engine::GameObject& o = e.CreateObject("Marble");
    o.SetPosition({position, 0});
    auto& disc = o.AddComponent<engine::SpriteRenderer>(engine::Sprite::Disc(diameter));
    disc.color = body;
    engine::GameObject& face = e.CreateObject("Face", &o);
    face.SetLocalPosition({0, 0, 0});
    auto& eyeSprite =
        face.AddComponent<engine::SpriteRenderer>(engine::Sprite::Eyes({diameter, diameter}));
    eyeSprite.color = eyes;
    eyeSprite.sortingOrder = 1;
    return o;
}

/// count marbles spread over a field of the given half size, in rows.
inline void AddMarbleField(engine::Engine& e, int count, engine::Vec2 halfSize = {8.5f, 4.8f}) {
    int columns = 40;
    for (int i = 0; i < count; ++i) {
        float x = -halfSize.x + 2 * halfSize.x * ((i % columns) + 0.5f) / columns;
        float y = -halfSize.y + 2 * halfSize.y * ((i / columns) % 25 + 0.5f) / 25;
        AddMarble(e, {x, y}, 0.35f);
    }
}

/// count pieces sharing one mesh and material, tiled over a field of the given half size.
inline void AddPieceField(engine::Engine& e, int count, engine::Vec2 halfSize = {8.5f, 4.8f}) {
    auto mesh = PieceMesh();
    auto material = PieceMaterial();
    int columns = 20;
    for (int i = 0; i < count; ++i) {
        float x = -halfSize.x + 2 * halfSize.x * ((i % columns) + 0.5f) / columns;
        float y = -halfSize.y + 2 * halfSize.y * ((i / columns) % 15 + 0.5f) / 15;
        auto& piece = AddPiece(e, {x, y}, mesh, material);
        piece.gameObject().SetLocalScale({0.35f, 0.35f, 1});
    }
}

}  // namespace enginetest
