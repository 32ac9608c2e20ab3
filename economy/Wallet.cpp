/*
 * Keeps the player's point total and turns what is earned into a smoothed income, a per-second
 * rate and an offer of Jacks. addPoints credits the total and, separately, the sum without the
 * Jack multiplier. Update counts down to IncomeTick, which compares the total with its value at
 * the last tick, blends the difference into the averages and lets JackCheck work out the offer
 * that BuyJacks takes. Methods here that change the total end in setPointsText, which redraws the
 * display and raises PointsCheck.
 */
#include "economy/Wallet.h"

#include <algorithm>
#include <cmath>

#include "economy/JackFactor.h"
#include "economy/NumberFormat.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/GamePanels.h"
#include "services/HelpMessages.h"

namespace tumblewick {

namespace {

// The smoothing weights are single-precision constants widened to float64: the averages, and
// with them the Jacks and the offline earnings, depend on their exact values.
constexpr double kKeepWeight = static_cast<double>(0.8f);
constexpr double kNewWeight = static_cast<double>(0.2f);
constexpr int kEmptyTicksToReset = 3;
constexpr double kFunPagePoints = 50000;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string AverageText(double perTick) {
    return "$" + FormatShortest(perTick) + " avg";
}

}  // namespace

engine::Event<> Wallet::PointsCheck;

void Wallet::Start() {
    engine::GameObject& self = gameObject();
    if (engine::GameObject* display = engine().FindWithTag("pointsTag"))
        pointsText = display->GetComponent<engine::Text>();
    if (jackButton) jackButton->onClick.Subscribe(this, &Wallet::BuyJacks);
    if (toggleAverageDisplay)
        toggleAverageDisplay->onClick.Subscribe(this, &Wallet::ToggleAvgDisplay);
    setPointsText();
}

void Wallet::OnDestroy() {
    if (jackButton) jackButton->onClick.Unsubscribe(this);
    if (toggleAverageDisplay) toggleAverageDisplay->onClick.Unsubscribe(this);
}

// The timer is tested before it is lowered, so a tick runs in the frame after it drops below zero.
// It also runs down on an empty field, so a piece placed after more than 5 s of emptiness gets a
// tick at the next update.
void Wallet::Update() {
    if (secondTimer < 0 && piecesOnField) IncomeTick();
    const float dt = engine().time().deltaTime;
    secondTimer -= dt;
    if (piecesOnField && incomeRate_.Advance(dt)) ShowIncomeRate();
    if (averagePoints < 0) averagePoints = 0;
    if (checkForFun && totalPoints > kFunPagePoints) {
        // Cleared before the panel is looked up, so the unlock is tried once even when there is no
        // shop panel.
        checkForFun = false;
        if (auto* shop = bottomPanel ? bottomPanel->GetComponent<SlidingPanel>() : nullptr)
            shop->EnableFun();
    }
}

void Wallet::IncomeTick() {
    secondTimer = kTickSeconds;
    // Spending since the last tick lowers the baseline, so it never shows as negative income.
    if (totalPoints < oldTotalPoints) oldTotalPoints = totalPoints;
    double income = totalPoints - oldTotalPoints;
    // Four fifths of the old average plus one fifth of the new income: an average of 100 and a
    // tick of 200 give about 120, shown as about 1440 per minute.
    averagePoints = oldAverage * kKeepWeight + income * kNewWeight;
    // Per minute, unabbreviated: the average display is for players who want the exact figure.
    if (avgText) avgText->text = AverageText(averagePoints * 12);
    // Must come before JackCheck, which reads jackAverage, and before the running sum is cleared
    // for the next tick.
    jackAverage = oldPreJackAverage * kKeepWeight + preJackAverage * kNewWeight;
    oldAverage = averagePoints;
    oldTotalPoints = totalPoints;
    JackCheck();
    preJackAverage = 0;
    oldPreJackAverage = jackAverage;
    if (income == 0) {
        // The third empty tick in a row drops what is left of the smoothing, which would otherwise
        // only shrink by a fifth per tick.
        if (++zeroCheck == kEmptyTicksToReset) {
            zeroCheck = 0;
            jackAverage = oldPreJackAverage = oldAverage = 0;
        }
    } else {
        zeroCheck = 0;
    }
}

void Wallet::JackCheck() {
    if (jackAverage == 0) return;
    // The average covers one tick, so it is divided by the tick's 5 s: 500 per tick is looked up
    // as 100 per second.
    std::optional<int32_t> entitled = JacksEntitled(jackAverage / kTickSeconds);
    // Beyond what the Jack table covers the offer stays as it was, and nothing can be taken.
    tempJacks = entitled.value_or(0);
    if (!entitled) return;
    int32_t available = tempJacks - jacks;
    if (available <= 0) {
        SetText(jackOffer, "0");
        SetShown(jackAffordance, true);
    } else {
        SetShown(jackAffordance, false);
        SetText(jackOffer, shortNotation(available));
    }
}

double Wallet::Credited(double points) const {
    return CreditedPoints(points, boostMP, jackMP);
}

void Wallet::addPoints(double points) {
    const double credited = Credited(points);
    totalPoints += credited;
    incomeRate_.Credit(credited);
    // Leaves the Jack multiplier out, so owning Jacks does not raise the income that entitles to
    // more of them.
    preJackAverage += PreJackPoints(points, boostMP);
    setPointsText();
}

bool Wallet::SpendPoints(double points) {
    // Written as a negated comparison because a NaN compares false with everything; testing points
    // > totalPoints would let it through.
    if (!(points <= totalPoints)) return false;
    totalPoints -= points;
    setPointsText();
    return true;
}

void Wallet::RefundPoints(double points) {
    totalPoints += points;
    setPointsText();
}

void Wallet::RefundOffset(double refund) {
    oldTotalPoints += refund;
}

void Wallet::SetPoints(double points) {
    totalPoints = points;
    setPointsText();
}

void Wallet::SetJacks(int32_t sentJacks) {
    TakeJacks(sentJacks);
    if (jacks > 0) ShowJackCounter();
}

// Shared by loading and buying: a negative count becomes 0, and jackMP is renewed together with
// the count so the two stay in step.
void Wallet::TakeJacks(int32_t owned) {
    jacks = std::max(owned, 0);
    jackMP = JackFactor(jacks);
    if (jacks > 0) SetText(jackText, std::to_string(jacks));
}

void Wallet::BuyJacks() {
    if (jacks >= tempJacks) return;
    if (jacks == 0) ShowJackCounter();
    // Taken before TakeJacks overwrites jacks; afterwards the difference would be 0.
    const int32_t added = tempJacks - jacks;
    TakeJacks(tempJacks);
    // The boost over the earnings without Jacks, which is what the Jacks changed.
    ShowHelp("Added " + std::to_string(added) + " Jacks! Earnings now boosted " +
             FormatGrouped(JackBoostPercent(jackMP)) + "%");
    SetText(jackOffer, "0");
    SetShown(jackAffordance, true);
}

void Wallet::ShowJackCounter() {
    if (jackText && jackText->gameObject().parent())
        jackText->gameObject().parent()->SetActive(true);
}

void Wallet::SetPiecesOnField(bool pieces) {
    piecesOnField = pieces;
    if (pieces) return;
    // An empty field earns nothing; a new run's line counts from its own first piece.
    incomeRate_.Reset();
    ShowIncomeRate();
    averagePoints = oldAverage = 0;
    if (avgText) avgText->text = AverageText(averagePoints);
}

void Wallet::ShowIncomeRate() {
    SetText(preJackTextAvg, "$" + shortNotation(incomeRate_.PerSecond()) + "/s");
}

void Wallet::ToggleAvgDisplay() {
    SetShown(avgDisplay, true);
    if (engine::GameObject* tagged = engine().FindWithTag("avgPointsTag"))
        avgText = tagged->GetComponent<engine::Text>();
}

void Wallet::setPointsText() {
    SetText(pointsText, "$" + shortNotation(totalPoints));
    PointsCheck.Raise();
}

void Wallet::ShowHelp(const std::string& text) {
    engine().Service<HelpMessages>().TriggerHelp(text);
}

std::string Wallet::shortNotation(double value) {
    if (value == 0) return "0";
    if (value < 1000) return FormatFixed(value, 0);
    if (value < 1e6) return FormatGrouped(value);
    struct Unit {
        double limit;
        double scale;
        const char* suffix;
    };
    static constexpr Unit kUnits[] = {
        {1e9, 1e6, " M"}, {1e12, 1e9, " B"}, {1e15, 1e12, " T"}, {1e18, 1e15, " Q"}};
    for (const Unit& unit : kUnits)
        if (value < unit.limit) return FormatFixed(value / unit.scale, 2) + unit.suffix;
    // Positive infinity and NaN fail all the limits above and must stop here, since converting
    // their logarithm to an integer would be undefined.
    if (!std::isfinite(value)) return FormatFixed(value, 2);
    // Rounds the power of ten down to a multiple of 3: 2.5e19 has a logarithm of about 19.4, which
    // gives exponent 18 and the text "25.00 e18".
    auto exponent = static_cast<int32_t>(3 * std::floor(std::log10(value) / 3));
    return FormatFixed(value * std::pow(10.0, -exponent), 2) + " e" + std::to_string(exponent);
}

}  // namespace tumblewick
