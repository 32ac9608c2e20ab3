/*
 * Holds the shop's piece tables and the rules that tie template, button and piece names to their
 * entries. The pages are constant arrays handed out as spans, so an entry pointer from FindByCode
 * stays valid for the whole run. TemplateName builds the common stem, which ButtonName and
 * SavedPieceEntry extend, so a change to its format reaches both. Template lookups accept a
 * fragment of a name, while saved pieces must match in full.
 */
#include "pieces/Catalogue.h"

#include <algorithm>

namespace tumblewick {

namespace {

// Codes have gaps, so a position is not a code number: ID021 sits at index 20. Look entries up by
// code.
constexpr CatalogueEntry kBasePage[] = {
    {"ID000", "TubeTeleporterExit1x1"},
    {"ID001", "TubeTeleporterEntrance1x1"},
    {"ID002", "TubeSlide4x2"},
    {"ID003", "TubeSlide7x4"},
    {"ID004", "TubeCurveOpen5x5"},
    {"ID005", "TubeLoop4x2"},
    {"ID006", "TubeReverseTopEntranceVerticalExit2x3"},
    {"ID007", "TubeHalfPipe9x5"},
    {"ID008", "TubeSimple1x4"},
    {"ID009", "TubeAntiGravityLift4x5"},
    {"ID010", "TubeChanceSplitter3x2"},
    {"ID011", "TubeLoop7x4"},
    {"ID012", "TubeFunel3x2"},
    {"ID013", "TubeSlideBumpyClosed6x4"},
    {"ID014", "TubeChanceSplitter5x5"},
    {"ID015", "TubeWheelHolder4x2"},
    {"ID016", "TubeSlide4x3"},
    {"ID017", "TubeSlide7x6"},
    {"ID018", "TubeZigZag2x8"},
    {"ID019", "TubeSlide3x4"},
    {"ID021", "TubeSlide3x5"},
    {"ID022", "TubeRamp5x2"},
    {"ID023", "TubeCatcher4x4"},
    {"ID024", "TubeFunel7x5"},
    {"ID025", "TubeWave3x9"},
    {"ID026", "TubePachinko5x6"},
    {"ID027", "TubeRamp4x5"},
    {"ID028", "TubeWave3x6"},
    {"ID100", "Helix2x4"},
    {"ID105", "Offset5x3"},
    {"ID110", "FallLoop5x7"},
    {"ID115", "Bulge3x5"},
    {"ID120", "HangingLoop7x6"},
    {"ID125", "Snail7x9"},
};

// The demo's shorter base page keeps its own order, not the full page's.
constexpr CatalogueEntry kDemoBasePage[] = {
    {"ID000", "TubeTeleporterExit1x1"}, {"ID001", "TubeTeleporterEntrance1x1"},
    {"ID002", "TubeSlide4x2"},          {"ID004", "TubeCurveOpen5x5"},
    {"ID003", "TubeSlide7x4"},          {"ID022", "TubeRamp5x2"},
    {"ID023", "TubeCatcher4x4"},        {"ID011", "TubeLoop7x4"},
    {"ID015", "TubeWheelHolder4x2"},
};

constexpr CatalogueEntry kFunPage[] = {
    {"IDF00", "Bumper2x2"},
    {"IDF01", "TubeWheelHolderSolo1x1"},
    {"IDF02", "PinTypeC1x1"},
};

constexpr std::string_view kClone = "(Clone)";

}  // namespace

// An empty part is found in any text, so callers that cut a name down can end up matching
// everything.
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::span<const CatalogueEntry> BasePage(bool demo) {
    if (demo) return kDemoBasePage;
    return kBasePage;
}

// The demo gets an empty span, so callers can loop over the page without a special case.
std::span<const CatalogueEntry> FunPage(bool demo) {
    if (demo) return {};
    return kFunPage;
}

bool IsFunCode(std::string_view code) {
    return code.starts_with("IDF");
}

bool IsDemoScene(std::string_view sceneName) {
    return Contains(sceneName, "Demo");
}

const CatalogueEntry* FindByCode(std::string_view code) {
    // Both calls use the default demo = false, so ID005 is found although the demo page does not
    // list it.
    for (const auto& page : {BasePage(), FunPage()})
        for (const CatalogueEntry& entry : page)
            if (entry.code == code) return &entry;
    return nullptr;
}

std::string TemplateName(const CatalogueEntry& entry) {
    return std::string(entry.code) + "_" + std::string(entry.name);
}

std::string ButtonName(const CatalogueEntry& entry) {
    return TemplateName(entry) + "Spawner";
}

std::string_view NameBeforeClone(std::string_view placedName) {
    // Without the marker find gives npos, and substr then keeps the whole name. The result points
    // into the caller's text and must not outlive it.
    return placedName.substr(0, placedName.find(kClone));
}

bool TemplateMatchesCatalogueName(std::string_view templateName, std::string_view catalogueName) {
    return Contains(templateName, catalogueName);
}

bool TemplateMatchesPlacedPiece(std::string_view templateName, std::string_view placedName) {
    return Contains(templateName, NameBeforeClone(placedName));
}

bool TemplateMatchesCode(std::string_view templateName, std::string_view code) {
    return Contains(templateName, code);
}

bool ButtonMatchesPlacedPiece(std::string_view buttonName, std::string_view placedName) {
    // "ID002_TubeSlide4x2(Clone)7" is cut to "ID002"; a name without "_" is searched for whole.
    return Contains(buttonName, placedName.substr(0, placedName.find('_')));
}

const CatalogueEntry* SavedPieceEntry(std::string_view savedName) {
    const CatalogueEntry* entry = FindByCode(TypeCode(savedName));
    if (!entry) return nullptr;
    // For ID002 the stem is "ID002_TubeSlide4x2(Clone)", so a right code with another piece's name
    // fails here.
    const std::string stem = TemplateName(*entry) + std::string(kClone);
    if (!savedName.starts_with(stem)) return nullptr;
    const std::string_view number = savedName.substr(stem.size());
    if (number.empty()) return nullptr;
    // Digits are checked one by one and never converted, so a long number cannot overflow.
    for (char c : number)
        if (c < '0' || c > '9') return nullptr;
    return entry;
}

bool ButtonMatchesSavedPiece(std::string_view buttonName, std::string_view savedName) {
    const CatalogueEntry* entry = SavedPieceEntry(savedName);
    // The entry is tested first because ButtonName needs one to dereference.
    return entry && buttonName == ButtonName(*entry);
}

bool NameHasAnyCode(std::string_view name, std::span<const std::string_view> codes) {
    const std::string_view own = TypeCode(name);
    for (std::string_view code : codes)
        if (own == code) return true;
    return false;
}

}  // namespace tumblewick
