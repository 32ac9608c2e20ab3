#pragma once

#include <cstdint>
#include <string>

#include "economy/IncomeRate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tumblewick {

/// The player's points, on the main camera's object: crediting with the income boost and the
/// Jack multiplier, spending and refunds, the income measured in ticks of 5 s, Jacks, offline
/// earnings, and the number notation every amount on screen goes through.
class Wallet final : public engine::Component {
public:
    /// Raised on every refresh of the points display: the shop entries, the upgrade panel and
    /// the dispenser panel re-check what the player can afford.
    static engine::Event<> PointsCheck;

    /// Seconds between two income ticks.
    static constexpr float kTickSeconds = 5;

    // --- What the scene supplies ---------------------------------------------------------------

    // --- Points and income ---------------------------------------------------------------------

    /// The points the player owns.
    double totalPoints = 15;
    /// The total at the last income tick, moved by spending and refunds so neither counts as
    /// income.
    double oldTotalPoints = 0;
    /// Income ticks in a row without income.
    int32_t zeroCheck = 0;
    /// The points display: the text of the object tagged "pointsTag", taken at start-up.
    engine::Ref<engine::Text> pointsText;
    /// The average display, set by ToggleAvgDisplay.
    engine::Ref<engine::Text> avgText;
    /// The "/s" line: what is credited per second, boost and Jacks included.
    engine::Ref<engine::Text> preJackTextAvg;
    /// The number of Jacks that can be taken now.
    engine::Ref<engine::Text> jackOffer;
    /// The number of Jacks owned; its parent is the Jack counter.
    engine::Ref<engine::Text> jackText;
    /// Jacks the current income entitles to (in total, not in addition).
    int32_t tempJacks = 0;
    /// Jacks owned.
    int32_t jacks = 0;
    /// The cover over the Jack button while no Jack can be taken.
    engine::Ref<engine::GameObject> jackAffordance;
    /// Seconds to the next income tick.
    float secondTimer = 0;
    /// The smoothed income per 5 s.
    double averagePoints = 0;
    /// Income of the running tick before the Jack multiplier.
    double preJackAverage = 0;
    /// The smoothed preJackAverage.
    double jackAverage = 0;
    /// jackAverage of the previous tick.
    double oldPreJackAverage = 0;
    /// averagePoints of the previous tick.
    double oldAverage = 0;
    /// Most offline seconds credited (48 hours).
    int32_t idleEarningLimit = 172800;
    /// The player has been asked for a store review; kept in saves.
    bool popAsked = false;
    /// Epoch seconds of the last offline-earnings computation.
    int64_t epocCurrentTime = 0;
    /// Offline seconds credited by the last computation, boost included.
    int64_t idleTime = 0;
    /// The income boost's multiplier; the boost controller sets it at start-up.
    double boostMP = 1;
    /// The Jack multiplier: 1 without Jacks, and 0.05 more for every Jack.
    double jackMP = 1;
    /// At least one piece is placed; income ticks run only then.
    bool piecesOnField = false;
    /// The fun page has not been unlocked in this run yet.
    bool checkForFun = true;

    // --- More that the scene supplies ----------------------------------------------------------

    /// The Jack button: a click takes the Jacks on offer.
    engine::Ref<engine::Button> jackButton;
    /// The control that shows the average display.
    engine::Ref<engine::Button> toggleAverageDisplay;
    /// The average display's panel.
    engine::Ref<engine::GameObject> avgDisplay;
    /// The startup panel, which tells the offline earnings.
    engine::Ref<engine::GameObject> startupPanel;
    /// The shop panel, whose fun page unlocks above 50000 points.
    engine::Ref<engine::GameObject> bottomPanel;

    // --- Operations ----------------------------------------------------------------------------

    /// Credits points earned: Credited(points) to the total, the pre-Jack points to the income
    /// that decides the Jacks.
    void addPoints(double points);
    /// What crediting points adds to the total now, with this wallet's boost and Jack factor.
    double Credited(double points) const;
    /// Points credited per second lately, as the "/s" line shows them.
    double IncomePerSecond() const { return incomeRate_.PerSecond(); }
    /// Takes points from the total when they are there; false (and no change) otherwise,
    /// including for a NaN.
    bool SpendPoints(double points);
    /// Gives points back to the total; pair it with RefundOffset so it is not counted as income.
    void RefundPoints(double points);
    /// Moves the income baseline up by a refund so that the refund does not count as income.
    void RefundOffset(double refund);
    /// Replaces the total (loading a save).
    void SetPoints(double points);
    /// The points the player owns.
    double GetPoints() const { return totalPoints; }
    /// The smoothed income per 5 s.
    double GetAverage() const { return averagePoints; }
    /// Sets the income boost's multiplier.
    void BoostPoints(double booster) { boostMP = booster; }
    /// Adds to the pre-Jack income of the running tick.
    void AddPreJack(double num) { preJackAverage += num; }
    /// Jacks owned.
    int32_t GetJacks() const { return jacks; }
    /// Sets the Jacks owned (loading a save) and the Jack multiplier that goes with them.
    void SetJacks(int32_t sentJacks);
    /// Control: takes the Jacks on offer, with a message.
    void BuyJacks();
    /// Whether the player has been asked for a store review.
    bool GetReviewAsked() const { return popAsked; }
    /// Records whether the player has been asked for a store review.
    void SetReviewAsked(bool answer) { popAsked = answer; }
    /// The piece registry's report: true when a piece is added, false when the last one goes.
    void SetPiecesOnField(bool pieces);
    /// Control: shows the average display and takes its text.
    void ToggleAvgDisplay();
    /// Shows the total as "$" + shortNotation and raises PointsCheck.
    void setPointsText();

    /// Credits the offline earnings since oldEpoc at avgIdle points per 5 s (48 hours at most,
    /// counted twice by the boost); the startup panel tells the amount when pop is set or the
    /// player was away more than five minutes. lastBoostTime takes no part.
    void IdleTimeCalcs(int64_t oldEpoc, double avgIdle, int64_t lastBoostTime, bool pop = true);

    /// The number notation of every amount shown: whole numbers below 1000, thousands
    /// separators below a million, then " M", " B", " T", " Q" with two decimals, and from 10^18
    /// a mantissa with an exponent that is a multiple of 3 ("1.50 e18").
    static std::string shortNotation(double value);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void IncomeTick();
    void JackCheck();
    void ShowHelp(const std::string& text);
    void ShowJackCounter();
    void TellTimeAway(double earned);
    void TakeJacks(int32_t owned);
    void ShowIncomeRate();

    IncomeRate incomeRate_;
};

}  // namespace tumblewick
