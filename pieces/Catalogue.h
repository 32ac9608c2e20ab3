#pragma once

#include <span>
#include <string>
#include <string_view>

#include "persistence/PieceCodes.h"

namespace tumblewick {

/// One piece type: its five-character type code and its catalogue name (ending in a size tag).
struct CatalogueEntry {
    std::string_view code;
    std::string_view name;
};

/// Codes of the pieces whose "SpeedBooster" renderers draw in the booster render queue.
inline constexpr std::string_view kSpeedBoosterCodes[] = {"ID005", "ID009", "ID011", "ID022"};

/// The shop's base page in shop order; the demo variant when demo is true.
std::span<const CatalogueEntry> BasePage(bool demo = false);
/// The shop's fun page in shop order; empty in the demo variant.
std::span<const CatalogueEntry> FunPage(bool demo = false);
/// Whether a type code is a fun piece's ("IDF" and two digits).
bool IsFunCode(std::string_view code);
/// Whether the active scene's name selects the demo variant (it contains "Demo").
bool IsDemoScene(std::string_view sceneName);

/// The entry with this code on either page of the full catalogue, or nullptr.
const CatalogueEntry* FindByCode(std::string_view code);

/// A piece template's name: code, "_", catalogue name.
std::string TemplateName(const CatalogueEntry& entry);
/// A shop button's name: the template name followed by "Spawner".
std::string ButtonName(const CatalogueEntry& entry);
/// A placed piece's name up to "(Clone)" (the whole name when it has none).
std::string_view NameBeforeClone(std::string_view placedName);

/// Whether a template belongs to a catalogue name (its name contains it).
bool TemplateMatchesCatalogueName(std::string_view templateName, std::string_view catalogueName);
/// Whether a template belongs to a placed piece (its name contains the placed name up to
/// "(Clone)").
bool TemplateMatchesPlacedPiece(std::string_view templateName, std::string_view placedName);
/// Whether a template belongs to a button code (its name contains the code).
bool TemplateMatchesCode(std::string_view templateName, std::string_view code);
/// Whether a shop button belongs to a placed piece: the button's name contains the placed
/// name up to its first "_" (the code).
bool ButtonMatchesPlacedPiece(std::string_view buttonName, std::string_view placedName);
/// The catalogue entry of a saved piece's name, which must be exactly a known code, "_", that
/// code's catalogue name, "(Clone)" and a running number; nullptr for any other name.
const CatalogueEntry* SavedPieceEntry(std::string_view savedName);
/// Whether a shop button belongs to a saved piece on loading: the button is exactly the one of
/// the saved name's catalogue entry (SavedPieceEntry).
bool ButtonMatchesSavedPiece(std::string_view buttonName, std::string_view savedName);

/// Whether the name's type code (its first five characters) is exactly one of the codes, so a
/// running number or a renamed piece never decides a type.
bool NameHasAnyCode(std::string_view name, std::span<const std::string_view> codes);

/// Whether text contains part anywhere. Regions and a few roles are recognised by a fragment of
/// their names ("Booster", "Catcher", "Bonus"); piece types never are, they compare codes.
bool Contains(std::string_view text, std::string_view part);

}  // namespace tumblewick
