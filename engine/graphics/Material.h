#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

/// How a material turns a renderer's shape into pixels.
enum class MaterialKind : uint8_t {
    /// Vertex, sprite and line colours as they are, multiplied by "_Color".
    Unlit,
    /// Sprites: the image or built-in shape tinted by the renderer's colour and "_Color".
    Sprite,
    /// Placed pieces: the mesh's three channels take "_ColorMain", "_ColorHighlight" and
    /// "_ColorShade"; "_XRay" makes the piece see-through; "_HighlightVisibility" shows a glowing
    /// selection outline ("_SelectionHighlightColor", "_SelectionHighlightWidth",
    /// "_SelectionHighlightGlowIntensity") with marching ants in "_MarchingAntsColor".
    Piece,
    /// Lines one world unit apart over the renderer's area, "_GridThickness" wide in "_Color".
    Grid,
    /// The renderer's area shaded from "_ColorTop" down to "_ColorBottom" (backgrounds).
    Gradient,
};

/// Four floats, the value of a vector property.
struct MaterialVector {
    /// The components in order.
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr bool operator==(const MaterialVector&) const = default;
};

/// A look shared by renderers: a kind, named float, colour and vector properties and a render
/// queue. Properties the kind does not read are kept (and ignored), so game code can set any
/// name. Copyable: a renderer's own instance is a copy of the shared material.
class Material {
public:
    /// A property value.
    using Value = std::variant<float, Color, MaterialVector>;

    /// The render queue of a new material; lower queues draw first within a sorting order.
    static constexpr int kDefaultRenderQueue = 2000;

    // The property names the kinds read (see MaterialKind).

    /// Tint of Unlit and Sprite looks; line colour of the Grid look.
    static constexpr std::string_view kColor = "_Color";
    /// Piece body colour (mesh channel Main).
    static constexpr std::string_view kColorMain = "_ColorMain";
    /// Piece lit-edge colour (mesh channel Highlight).
    static constexpr std::string_view kColorHighlight = "_ColorHighlight";
    /// Piece shadow colour (mesh channel Shade).
    static constexpr std::string_view kColorShade = "_ColorShade";
    /// Piece selection highlight: 0 hidden, 1 shown.
    static constexpr std::string_view kHighlightVisibility = "_HighlightVisibility";
    /// Colour of the selection outline and its glow.
    static constexpr std::string_view kSelectionHighlightColor = "_SelectionHighlightColor";
    /// Half width of the selection outline as a share of the screen height.
    static constexpr std::string_view kSelectionHighlightWidth = "_SelectionHighlightWidth";
    /// Strength and reach of the glow around the outline (0 none).
    static constexpr std::string_view kSelectionHighlightGlowIntensity =
        "_SelectionHighlightGlowIntensity";
    /// Colour of the dashes running along the selection outline.
    static constexpr std::string_view kMarchingAntsColor = "_MarchingAntsColor";
    /// How see-through a piece's body is, 0 to 1.
    static constexpr std::string_view kXRay = "_XRay";
    /// Grid line width in world units.
    static constexpr std::string_view kGridThickness = "_GridThickness";
    /// Gradient colour at the top.
    static constexpr std::string_view kColorTop = "_ColorTop";
    /// Gradient colour at the bottom.
    static constexpr std::string_view kColorBottom = "_ColorBottom";

    /// A material of the given kind with no properties set (every kind has defaults).
    explicit Material(MaterialKind kind = MaterialKind::Unlit, std::string name = {});
    /// A copy with the same kind, properties and queue (and a version of its own).
    Material(const Material& other);
    /// Takes other's kind, properties and queue (and a new version).
    Material& operator=(const Material& other);

    /// The name shown in messages.
    std::string name;
    /// How the material draws.
    MaterialKind kind() const { return kind_; }
    /// Makes the material draw another way; its properties stay.
    void SetKind(MaterialKind kind);

    /// The render queue: the third sort key after sorting layer and order in layer.
    int renderQueue() const { return renderQueue_; }
    /// Moves the material to another render queue.
    void SetRenderQueue(int queue);

    /// Sets a float property, replacing a value of any type under that name.
    void SetFloat(std::string_view property, float value);
    /// Sets a colour property, replacing a value of any type under that name.
    void SetColor(std::string_view property, Color value);
    /// Sets a vector property, replacing a value of any type under that name.
    void SetVector(std::string_view property, MaterialVector value);

    /// The float property, or fallback when it is missing or not a float.
    float GetFloat(std::string_view property, float fallback = 0) const;
    /// The colour property, or fallback when it is missing or not a colour.
    Color GetColor(std::string_view property, Color fallback = colors::kWhite) const;
    /// The vector property, or fallback when it is missing or not a vector.
    MaterialVector GetVector(std::string_view property, MaterialVector fallback = {}) const;
    /// Whether a property of any type has this name.
    bool HasProperty(std::string_view property) const { return Find(property) != nullptr; }
    /// The value under this name, or nullptr.
    const Value* Find(std::string_view property) const;
    /// Every property in the order it was first set.
    const std::vector<std::pair<std::string, Value>>& properties() const { return properties_; }

    /// Changes with every change of kind, property or queue, and differs between any two
    /// materials, so renderers can cache what they derive from it.
    uint64_t version() const { return version_; }

private:
    void Set(std::string_view property, Value value);
    void Touch();

    MaterialKind kind_;
    std::vector<std::pair<std::string, Value>> properties_;
    int renderQueue_ = kDefaultRenderQueue;
    uint64_t version_;
};

}  // namespace engine
