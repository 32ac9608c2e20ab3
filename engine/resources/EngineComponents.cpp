/*
 * Tells a ComponentRegistry which engine components templates can name, which of their fields can
 * be set and how enum values are spelled. Each group function registers its types and chains
 * fields onto the returned builder: Field assigns a data member directly, while Property goes
 * through a getter and setter so the component can react. No component is made here; the registry
 * just stores functions that create one and reach its fields later. The strings are the keys and
 * values templates use, so renaming one breaks the templates that contain it.
 */
#include "engine/resources/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TextRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

// Adds the properties the four collider types share. It is a template over the concrete collider
// because the builder, its casts and its type check are made for one T. These names must not
// repeat one the caller has already added: AddField logs a taken name as an error and drops the
// later field.
template <class T>
void AddColliderFields(ComponentTypeBuilder<T>& builder) {
    builder.Property("isTrigger", &T::isTrigger, &T::SetIsTrigger)
        .Property("offset", &T::offset, &T::SetOffset)
        .Property("friction", &T::friction, &T::SetFriction)
        .Property("bounciness", &T::bounciness, &T::SetBounciness)
        .Property("density", &T::density, &T::SetDensity);
}

// Nearly everything here is a Property rather than a Field, so a value from a template takes the
// same setter as a change made by game code.
void RegisterPhysics(ComponentRegistry& r) {
    // RegisterEnum clears the enum's table before filling it, so a second call for the same enum
    // replaces these names instead of adding to them. A new enumerator needs its own row here
    // before templates can name it.
    r.RegisterEnum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                     {"Kinematic", RigidbodyType2D::Kinematic},
                                     {"Static", RigidbodyType2D::Static}});
    r.Register<Rigidbody2D>("Rigidbody2D")
        .Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property("useAutoMass", &Rigidbody2D::useAutoMass, &Rigidbody2D::SetUseAutoMass)
        .Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Property("linearDamping", &Rigidbody2D::linearDamping, &Rigidbody2D::SetLinearDamping)
        .Property("angularDamping", &Rigidbody2D::angularDamping, &Rigidbody2D::SetAngularDamping)
        .Property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation)
        .Property("bullet", &Rigidbody2D::bullet, &Rigidbody2D::SetBullet)
        .Property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated);

    // Register returns a temporary builder, which could not bind to the helper's non-const
    // reference. The Property call returns an lvalue reference to it, and the temporary lives
    // until the whole statement ends, so passing the chain on is valid. The collider's own fields
    // therefore come first in the registered order, then the shared ones.
    AddColliderFields(
        r.Register<CircleCollider2D>("CircleCollider2D")
            .Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius));
    AddColliderFields(
        r.Register<BoxCollider2D>("BoxCollider2D")
            .Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize)
            .Property("edgeRadius", &BoxCollider2D::edgeRadius, &BoxCollider2D::SetEdgeRadius));
    AddColliderFields(
        r.Register<PolygonCollider2D>("PolygonCollider2D")
            .Property("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints));
    AddColliderFields(
        r.Register<EdgeCollider2D>("EdgeCollider2D")
            .Property("points", &EdgeCollider2D::points, &EdgeCollider2D::SetPoints)
            .Property("edgeRadius", &EdgeCollider2D::edgeRadius, &EdgeCollider2D::SetEdgeRadius));

    // Property takes the field type from the getter's result. Wrapping the connected body in a Ref
    // makes this a reference field, which templates write as a path to another object; the setter
    // unwraps it again with Get(). The motor's two values are likewise exposed as separate fields,
    // although the joint reads and sets them as one JointMotor2D.
    r.Register<WheelJoint2D>("WheelJoint2D")
        .Property(
            "connectedBody",
            [](const WheelJoint2D& j) { return Ref<Rigidbody2D>(j.connectedBody()); },
            [](WheelJoint2D& j, Ref<Rigidbody2D> body) { j.SetConnectedBody(body.Get()); })
        .Property("anchor", &WheelJoint2D::anchor, &WheelJoint2D::SetAnchor)
        .Property("autoConfigureConnectedAnchor", &WheelJoint2D::autoConfigureConnectedAnchor,
                  &WheelJoint2D::SetAutoConfigureConnectedAnchor)
        .Property("connectedAnchor", &WheelJoint2D::connectedAnchor,
                  &WheelJoint2D::SetConnectedAnchor)
        .Property("suspensionAngle", &WheelJoint2D::suspensionAngle,
                  &WheelJoint2D::SetSuspensionAngle)
        .Property("frequency", &WheelJoint2D::frequency, &WheelJoint2D::SetFrequency)
        .Property("dampingRatio", &WheelJoint2D::dampingRatio, &WheelJoint2D::SetDampingRatio)
        .Property("enableCollision", &WheelJoint2D::enableCollision,
                  &WheelJoint2D::SetEnableCollision)
        .Property("useMotor", &WheelJoint2D::useMotor, &WheelJoint2D::SetUseMotor)
        .Property(
            "motorSpeed", [](const WheelJoint2D& j) { return j.motor().motorSpeed; },
            [](WheelJoint2D& j, float speed) {
                // Start from the current motor, since SetMotor takes the whole record. With a
                // torque of 50 already set, a speed of 300 gives {300, 50}; a fresh JointMotor2D
                // would lose the 50.
                JointMotor2D m = j.motor();
                m.motorSpeed = speed;
                j.SetMotor(m);
            })
        .Property(
            "maxMotorTorque", [](const WheelJoint2D& j) { return j.motor().maxMotorTorque; },
            [](WheelJoint2D& j, float torque) {
                // The mirror of motorSpeed: the copy carries the current speed along, so the two
                // fields can be set in either order.
                JointMotor2D m = j.motor();
                m.maxMotorTorque = torque;
                j.SetMotor(m);
            });
}

// The sprite is a small record in code; templates set its parts as flat fields so a shape
// sprite reads "shape": "Disc", "size": [0.5, 0.5] without a record codec.
template <class V>
auto SpritePart(V Sprite::*part) {
    // Returns a getter and a setter for one part of the sprite. Both capture the member pointer by
    // value, because the parameter is gone once this returns, and hold nothing else: the builder
    // accepts only small, trivially copyable accessors that fit FieldAccess::State. The getter
    // returns a copy, which makes V the field's type.
    return std::pair{[part](const SpriteRenderer& r) { return r.sprite().*part; },
                     [part](SpriteRenderer& r, V value) {
                         // Change one part of a copy and set the whole sprite again. A template
                         // giving "shape" and then "size" runs this twice, and the second run
                         // starts from a sprite that already has the new shape.
                         Sprite sprite = r.sprite();
                         sprite.*part = std::move(value);
                         r.SetSprite(sprite);
                     }};
}

// The controllers templates may name; they are built once and shared by every animator.
enum class ControllerName { None, Flip };

// The controller is built on the first call and kept for the rest of the program. Every call gives
// the same pointer, and the "controller" getter relies on that: it recognizes Flip by address, not
// by content.
const std::shared_ptr<const AnimatorController>& FlipController() {
    static const auto flip = std::make_shared<const AnimatorController>(AnimatorController::Flip());
    return flip;
}

// The setter behind the Animator's "controller" field. None has to return early, because the last
// line reads a state from the controller and there is none after SetController(nullptr).
void SetControllerByName(Animator& animator, ControllerName name) {
    if (name == ControllerName::None) {
        animator.SetController(nullptr);
        return;
    }
    // This comes before Play, which takes the state name from the controller just set. front()
    // also requires that controller to have at least one state.
    animator.SetController(FlipController());
    // A copy rests at the end of its first state, so it keeps the transform it is placed with
    // (a mirrored piece stays mirrored) until the game plays a state.
    animator.Play(animator.controller()->states.front().name, 0, 1);
}

// Adds the fields shared by the sprite, mesh, particle and text renderers, and returns the same
// builder so callers can chain their own. sortingOrder may be declared in a base of T: Field
// accepts a member of any class T derives from.
template <class T>
ComponentTypeBuilder<T>& AddRendererFields(ComponentTypeBuilder<T>& builder) {
    return builder.Field("sortingOrder", &T::sortingOrder)
        .Property("material", &T::sharedMaterial, &T::SetSharedMaterial);
}

void RegisterDrawing(ComponentRegistry& r) {
    r.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth);

    r.RegisterEnum<SpriteShape>({{"Disc", SpriteShape::Disc},
                                 {"RoundedBox", SpriteShape::RoundedBox},
                                 {"Eyes", SpriteShape::Eyes}});
    // Property copies each accessor into the field's state, so these locals may go out of scope
    // when the function returns. All four setters write to the same Sprite, each leaving the other
    // three parts as they were.
    auto [getShape, setShape] = SpritePart(&Sprite::shape);
    auto [getSize, setSize] = SpritePart(&Sprite::size);
    auto [getPivot, setPivot] = SpritePart(&Sprite::pivot);
    auto [getCorner, setCorner] = SpritePart(&Sprite::cornerRadius);
    // The builder gets a name because AddRendererFields needs an lvalue. It only refers to the
    // registered type, so the fields stay when it is destroyed.
    auto sprite = r.Register<SpriteRenderer>("SpriteRenderer");
    AddRendererFields(sprite)
        .Property("shape", getShape, setShape)
        .Property("size", getSize, setSize)
        .Property("pivot", getPivot, setPivot)
        .Property("cornerRadius", getCorner, setCorner)
        .Field("color", &SpriteRenderer::color)
        .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX)
        .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY);

    auto mesh = r.Register<MeshRenderer>("MeshRenderer");
    AddRendererFields(mesh).Property("mesh", &MeshRenderer::mesh, &MeshRenderer::SetMesh);

    // Apart from the material, these are plain members: a template value is assigned with no
    // setter call, so nothing in the component runs at that moment.
    auto particles = r.Register<ParticleSystem>("ParticleSystem");
    AddRendererFields(particles)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("spreadDegrees", &ParticleSystem::spreadDegrees)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("playOnStart", &ParticleSystem::playOnStart)
        .Field("trails", &ParticleSystem::trails)
        .Field("trailLifetime", &ParticleSystem::trailLifetime);

    auto text = r.Register<TextRenderer>("TextRenderer");
    AddRendererFields(text)
        .Field("text", &TextRenderer::text)
        .Field("fontSize", &TextRenderer::fontSize)
        .Field("color", &TextRenderer::color)
        .Field("alignment", &TextRenderer::alignment)
        .Field("shadowOffset", &TextRenderer::shadowOffset)
        .Field("shadowOpacity", &TextRenderer::shadowOpacity);

    // ControllerName is private to this file, but it goes through the registry like any other
    // enum. That lets a template choose a controller by a word.
    r.RegisterEnum<ControllerName>(
        {{"None", ControllerName::None}, {"Flip", ControllerName::Flip}});
    r.Register<Animator>("Animator")
        .Property(
            "controller",
            [](const Animator& a) {
                // Anything but the shared Flip controller reads as None, whether the animator has
                // no controller or one that game code supplied.
                return a.controller() == FlipController().get() ? ControllerName::Flip
                                                                : ControllerName::None;
            },
            SetControllerByName)
        .Field("speed", &Animator::speed);
}

// Adds the two fields Button, Toggle and InputField have in common. Slider lists the same two keys
// itself in RegisterWidgets, so a changed key has to be changed there too.
template <class T>
ComponentTypeBuilder<T>& AddSelectableFields(ComponentTypeBuilder<T>& builder) {
    return builder.Field("interactable", &T::interactable)
        .Field("targetGraphic", &T::targetGraphic);
}

void RegisterUi(ComponentRegistry& r) {
    r.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    r.RegisterEnum<CanvasScaler::ScaleMode>(
        {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
    r.Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    // Layout values go through setters, unlike the plain members of the canvas types above.
    r.Register<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    r.Register<UiImage>("UiImage")
        .Field("color", &UiImage::color)
        .Field("raycastTarget", &UiImage::raycastTarget)
        .Field("cornerRadius", &UiImage::cornerRadius)
        .Field("borderWidth", &UiImage::borderWidth)
        .Field("borderColor", &UiImage::borderColor)
        .Field("shadowSoftness", &UiImage::shadowSoftness)
        .Field("shadowColor", &UiImage::shadowColor);
    // A field keeps a pointer to the registry's enum tables, not a copy of the names. Reading a
    // field therefore also works when its enum is registered after the field itself, as long as
    // that happens before the read.
    r.RegisterEnum<TextAlign>(
        {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    r.RegisterEnum<VerticalAlign>({{"Top", VerticalAlign::Top},
                                   {"Middle", VerticalAlign::Middle},
                                   {"Bottom", VerticalAlign::Bottom}});
    r.Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("verticalAlignment", &Text::verticalAlignment)
        .Field("wrap", &Text::wrap)
        .Field("richText", &Text::richText)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("backingColor", &Text::backingColor)
        .Field("backingPadding", &Text::backingPadding)
        .Field("backingRadius", &Text::backingRadius);
    auto button = r.Register<Button>("Button");
    AddSelectableFields(button);
    auto toggle = r.Register<Toggle>("Toggle");
    // isOn is written through SetIsOnWithoutNotify, as InputField's text and Slider's value are
    // through their own WithoutNotify setters. Keep to these variants, so that filling in a new
    // copy is not handled like a change made by the user.
    AddSelectableFields(toggle)
        .Field("graphic", &Toggle::graphic)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    auto field = r.Register<InputField>("InputField");
    AddSelectableFields(field)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Property(
            "text", [](const InputField& f) { return f.text(); },
            [](InputField& f, std::string text) { f.SetTextWithoutNotify(text); });
}

void RegisterWidgets(ComponentRegistry& r) {
    // The range and wholeNumbers are registered ahead of value, and the type keeps its fields in
    // that order.
    r.Register<Slider>("Slider")
        .Field("interactable", &Slider::interactable)
        .Field("targetGraphic", &Slider::targetGraphic)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
    // Templates can set just these two fields; whatever else a RawImage holds stays as its
    // constructor left it.
    r.Register<RawImage>("RawImage")
        .Field("color", &RawImage::color)
        .Field("raycastTarget", &RawImage::raycastTarget);
    r.RegisterEnum<ScrollRect::MovementType>(
        {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
         {"Elastic", ScrollRect::MovementType::Elastic},
         {"Clamped", ScrollRect::MovementType::Clamped}});
    r.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("inertia", &ScrollRect::inertia)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

// The key "clip" stands for clipPath and SetClipPath, so a template gives what those accept.
// playOnAwake is the one field here that is assigned directly.
void RegisterSound(ComponentRegistry& r) {
    r.Register<AudioSource>("AudioSource")
        .Property("clip", &AudioSource::clipPath, &AudioSource::SetClipPath)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace

// Fills whichever registry it is given, so one other than the default can have the engine types
// too. Call it once per registry: a second call would log every component name as registered twice
// and replace each type. The groups share no component name, so none of them replaces another's
// type.
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterPhysics(registry);
    RegisterDrawing(registry);
    RegisterUi(registry);
    RegisterWidgets(registry);
    RegisterSound(registry);
}

}  // namespace engine
