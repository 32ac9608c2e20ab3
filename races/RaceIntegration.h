#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"
#include "races/RaceNames.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace tumblewick {

class RaceBall;

/// The local race: up to 100 named marbles hang on the race pegs, are released together, and
/// the first ten into a goal are listed in finishing order. It keeps the names (the player's
/// names file, else the game's), spawns and releases the field, stops and resets races, and
/// answers the race controls. It lives on the scene's script object, where race marbles and
/// pegs find it.
class RaceIntegration final : public engine::Component {
public:
    /// The fewest and most marbles a race takes.
    static constexpr int kMinRacers = 2;
    static constexpr int kMaxRacers = 100;

    /// Raised to destroy every race marble.
    static engine::Event<> KillAllRaceBalls;
    /// Raised to flip every name tag between shown and hidden.
    static engine::Event<> ToggleMarbleName;

    /// The loaded race names, by place in the field.
    std::vector<std::string> raceNames;
    /// The marbles of the current race, by name.
    std::map<std::string, engine::Ref<RaceBall>> ownedBall;
    /// Where the player types the number of racers.
    engine::Ref<engine::InputField> numberBallsRacingInput;
    /// The last number read from that field.
    int numberBallsRacing = 0;
    /// The finish list.
    engine::Ref<engine::Text> finishedNameList;
    /// The marble spawned last.
    engine::Ref<engine::GameObject> newBall;
    /// Marbles that have finished in this race.
    int finishedPlace = 0;
    /// How many finishers are listed.
    int winnerLimit = 10;
    /// A race has been started and not stopped.
    bool inRace = false;
    /// Content path of the race marble template.
    std::string raceBall = "Races/RaceBall";
    /// The current race pegs; they register themselves.
    engine::Ref<engine::GameObject> raceStarterPegs;
    /// Where the pegs were at the last spawn.
    engine::Vec3 raceStarterPos;
    /// The game's own names file, below the content folder.
    std::string contentNames{kRaceNamesFile};
    /// Content path of the race controls, and where in the interface they go.
    std::string controlsTemplate = "Races/RaceControls";
    engine::Ref<engine::GameObject> controlsParent;
    /// The made race controls; the fields below are found in them by their object names.
    engine::Ref<engine::GameObject> controls;
    engine::Ref<engine::Button> startRaceButton;
    engine::Ref<engine::Button> stopRaceButton;
    engine::Ref<engine::Button> toggleNamesButton;
    engine::Ref<engine::Button> clearNamesButton;
    engine::Ref<engine::Button> deletePegsButton;
    engine::Ref<engine::Button> useNamesButton;
    engine::Ref<engine::InputField> namesInput;

    /// Called by the pegs when they are made.
    void SetStarterPegs(engine::GameObject& racePegs);
    /// Re-reads the number of racers and, when it is valid, respawns the field.
    void RaceNumberChanged();
    /// Destroys every race marble and hangs numberBallsRacing new ones on the pegs.
    void SpawnRaceMarbles();
    /// Control: (re)starts the race.
    void StartRace();
    /// Control: stops the race, clears the finish list and hangs a fresh field on the pegs.
    void StopRace();
    /// Empties the number field and destroys every race marble.
    void CleanBalls();
    /// Releases every marble of the field that still exists.
    void DetachMyBalls();
    /// Control: removes the pegs and ends the race, forgetting the field, names and finishers.
    void DeleteRacePiece();
    /// Control: forgets the field, the names and the finish list.
    void ClearNames();
    /// The name of the marble at place num of the field (from 0).
    std::string GetName(int num) const;
    /// A race marble reached the goal.
    void Finished(const std::string& finishedName);
    /// Control: shows or hides every name tag.
    void ToggleMarbleNames();
    /// Control: stores the names typed into namesInput as the player's names file and races
    /// with them.
    void UseRaceNames();
    /// Reads the names again: the player's file, else the game's.
    void LoadNames();

    /// What the state snapshot and the race controls show.
    const std::vector<std::string>& finishers() const { return finishers_; }
    const std::vector<std::string>& fieldNames() const { return fieldNames_; }
    bool tagsShown() const { return tagsShown_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void MakeControls();
    void ShowFinishList();
    void WireControls();

    // The listed finishers and the names of the field, in spawn order.
    std::vector<std::string> finishers_;
    std::vector<std::string> fieldNames_;
    bool tagsShown_ = true;
};

}  // namespace tumblewick
