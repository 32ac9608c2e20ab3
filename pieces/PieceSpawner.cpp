/*
 * Creates pieces from content templates and hands them to the game through PieceEditing. Awake
 * fills allPieces; SpawnPiece then instantiates, names, sets up, colours, selects and places a
 * piece before recording it. Without a PieceEditing the piece is still created, but nothing
 * selects or records it. The running number pieceNum is shared by all spawns.
 */
#include "pieces/PieceSpawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "pieces/Catalogue.h"
#include "pieces/Dispenser.h"
#include "pieces/PieceEditing.h"
#include "pieces/SlideScript.h"
#include "services/GameContent.h"

namespace tumblewick {

namespace {

constexpr const char* kPieceFolder = "Pieces/";
// Bought pieces come in above the field and a little off centre, so two bought in a row do
// not sit exactly on top of each other before they are placed.
constexpr float kSpawnHeight = 25;

bool Taken(const std::vector<std::string>& names, const std::string& candidate) {
    return std::find(names.begin(), names.end(), candidate) != names.end();
}

}  // namespace

void PieceSpawner::Awake() {
    // On failure allPieces stays empty, so later SpawnPiece calls create nothing and return
    // pieceNum unchanged.
    auto templates = engine().Service<GameContent>().resources().LoadAll(kPieceFolder);
    if (!templates.ok()) {
        engine::Log::Error("PieceSpawner: the piece templates did not load: " + templates.error());
        return;
    }
    allPieces = templates.value();
}

int64_t PieceSpawner::SpawnPiece(const std::string& pieceName, bool loaded, engine::Vec3 piecePos,
                                 engine::Vec3 pieceScale, int up1, int up2, int up3, bool spawnRNG,
                                 engine::Color mainCol, engine::Color highCol, engine::Color shdCol,
                                 bool dragged) {
    PieceEditing* editing = FindPieceEditing(engine());
    // A saved "ID002_TubeSlide4x2(Clone)7" gives the key "ID002_TubeSlide4x2"; a bought piece
    // keeps its given name as a fragment to search for.
    const std::string key = loaded ? std::string(NameBeforeClone(pieceName)) : pieceName;
    for (const engine::Template* tmpl : allPieces) {
        // A loaded piece is its own template exactly; a bought one is found by its button's name.
        if (loaded ? tmpl->name() != key : !Contains(tmpl->name(), key)) continue;
        // Needs a template with at least one object, since the first one supplies the rotation.
        engine::GameObject& instance =
            engine::Instantiate(engine(), *tmpl, piecePos, tmpl->objects.front().rotation.z);
        instance.SetLocalScale(pieceScale);
        auto* slide = instance.GetComponent<SlideScript>();

        std::string candidate;
        if (loaded) {
            if (slide) slide->StartLoaded();
            candidate = pieceName;
        } else {
            engine::Random& random = engine().random();
            // Each offset lies between -1 and 1. With a turn of 90 degrees, r1 = 1 and r2 = 0 move
            // the piece one unit up in y rather than along x.
            const float r1 = random.Range(-1.0f, 1.0f);
            const float r2 = random.Range(-1.0f, 1.0f);
            // Along the piece's own turned axes; its scale takes no part.
            const float turn = instance.rotation() * std::numbers::pi_v<float> / 180;
            const engine::Vec3 p = instance.position();
            instance.SetPosition({p.x + r1 * std::cos(turn) - r2 * std::sin(turn),
                                  p.y + r1 * std::sin(turn) + r2 * std::cos(turn),
                                  p.z + kSpawnHeight});
            candidate = instance.name() + std::to_string(pieceNum);
        }
        // Read anew for each template, so a piece recorded earlier in this loop counts as taken.
        const std::vector<std::string> names =
            editing ? editing->GetPieceNames() : std::vector<std::string>{};
        // If the numbers 3 and 4 are taken and pieceNum is 3, the loop ends with 5. A loaded piece
        // can therefore come back under a different number.
        while (Taken(names, candidate)) {
            ++pieceNum;
            candidate = (loaded ? key + "(Clone)" : instance.name()) + std::to_string(pieceNum);
        }
        // The final name is set before selection and recording, because the registry finds a piece
        // by its name.
        instance.SetName(candidate);

        const std::string_view type = PieceTypeOf(instance);
        if (type == kDispenserCode) {
            if (auto* dispenser = instance.GetComponentInChildren<Dispenser>(true))
                dispenser->SetUpgrades(up1, up2, up3, spawnRNG);
        } else if (NameHasAnyCode(type, kWheelMotorCodes) && up1 == kMotorOn && slide) {
            // ToggleMotor flips the state instead of setting it, so it is called only when the
            // stored level says on.
            slide->ToggleMotor();
        }

        if (auto* renderer = instance.GetComponentInChildren<engine::Renderer>(true)) {
            engine::Material& material = renderer->material();
            material.SetColor(engine::Material::kColorMain, mainCol);
            material.SetColor(engine::Material::kColorHighlight, highCol);
            material.SetColor(engine::Material::kColorShade, shdCol);
        }

        // BetterSpawn takes no piece argument, so the new piece is selected before it runs.
        if (slide && editing) editing->SelectSlide(*slide);
        if (slide) {
            // A dragged piece skips automatic placement and the boundary check here.
            if (dragged) {
                slide->StartDragged();
            } else if (!slide->wasLoaded && editing) {
                editing->BetterSpawn();
                instance.SetPosition(slide->PieceBoundaryCheck(instance.position()));
            }
        }

        // Recording comes last so that the stored position and scale are those after placement.
        if (editing)
            editing->AddPiece(candidate, instance.position(), instance.localScale(), up1, up2, up3,
                              spawnRNG, mainCol, highCol, shdCol);
        // Also counts loaded pieces, so the returned number is one past the last value tried here.
        ++pieceNum;
    }
    return pieceNum;
}

void PieceSpawner::KillAllPieces(bool refund) {
    // Pieces are gathered before any is deleted, so DeleteMe cannot disturb the search. Each Ref
    // is tested before use, as its object may be gone by then.
    goDelete.clear();
    for (engine::GameObject* piece : engine().FindGameObjectsWithTag("slideTag"))
        goDelete.emplace_back(piece);
    for (const engine::Ref<engine::GameObject>& piece : goDelete)
        if (piece)
            if (auto* slide = piece->GetComponent<SlideScript>()) slide->DeleteMe(refund);
}

}  // namespace tumblewick
