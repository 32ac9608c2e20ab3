#pragma once

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/Wallet.h"
#include "engine/scene/GameObject.h"
#include "marbles/BallSpawnerScript.h"
#include "marbles/TheBall.h"
#include "pieces/ButtonScript.h"
#include "pieces/PieceSpawner.h"
#include "tests/core/EditingFixture.h"
#include "tests/pieces/PieceField.h"

namespace piecetest {

/// One marble of a run, watched from release to removal.
struct RunMarble {
    engine::Ref<engine::GameObject> marble;
    /// What the wallet was credited while this marble was the only one, in points before the
    /// income boost and the Jacks.
    std::vector<double> credits;
    /// Gone after reaching the goal; lost when gone without.
    bool drained = false;
    bool gone = false;
    /// Seen phased: it sat still until the anti-stuck rule let it drop.
    bool phased = false;
    MarbleRecord record;
};

/// The game scene on an empty field, where runs are bought through the shop and played with the
/// game's dispensers and marbles.
class ShopRunTest : public editing_test::EditingTest {
protected:
    // Enough to buy any piece.
    static constexpr double kRich = 1e40;

    using EditingTest::EditingTest;

    void SetUp() override {
        EditingTest::SetUp();
        wallet = game->gameObject().GetComponent<tumblewick::Wallet>();
        ASSERT_NE(wallet, nullptr);
        engine::GameObject* holder = engine.FindWithTag("spawnerTag");
        ASSERT_NE(holder, nullptr);
        holder->GetComponent<tumblewick::PieceSpawner>()->KillAllPieces(false);
        game->DeSelectSlide(false);
        Frame();
    }
    /// Takes up the scene an earlier case of a shared session set up (see ChainRun).
    void UseSetUpScene() {
        game = session.game;
        wallet = game->gameObject().GetComponent<tumblewick::Wallet>();
    }
    void TearDown() override {
        tumblewick::Wallet::PointsCheck.Unsubscribe(this);
        // The stories go before the marbles do.
        for (RunMarble& m : marbles)
            if (m.marble)
                if (auto* recorder = m.marble->GetComponent<MarbleRecorder>())
                    recorder->record = nullptr;
    }

    /// A tap on the type's shop entry: it buys the piece and chains it after the selected one.
    engine::GameObject& Buy(const std::string& code) {
        wallet->SetPoints(kRich);
        engine::GameObject* button = game->GetButton(code);
        if (!button) throw std::runtime_error("no shop button for " + code);
        button->GetComponent<tumblewick::ButtonScript>()->SpawnMe();
        Frame();
        tumblewick::SlideScript* bought = game->selectedSlide.Get();
        if (!bought) throw std::runtime_error("buying " + code + " selected nothing");
        return bought->gameObject();
    }
    /// Mirrors the piece with a right click on it, as the player does.
    void Mirror(engine::GameObject& piece) {
        Click(ScreenOf(piece.position()), 1);
        Wait(0.6);
        ASSERT_LT(piece.localScale().x, 0) << piece.name() << " did not mirror";
    }
    /// The dispenser inside a dispenser piece.
    tumblewick::BallSpawnerScript& DispenserOf(engine::GameObject& piece) {
        engine::GameObject* outlet = piece.FindChild("BallSpawningChild");
        auto* dispenser = outlet ? outlet->GetComponent<tumblewick::BallSpawnerScript>() : nullptr;
        if (!dispenser) throw std::runtime_error(piece.name() + " is no dispenser");
        return *dispenser;
    }

    /// From now on every rise of the wallet is a credit to the newest marble on the field.
    void WatchCredits() {
        last_ = wallet->totalPoints;
        tumblewick::Wallet::PointsCheck.Subscribe(
            [this] {
                const double gained = wallet->totalPoints - last_;
                last_ = wallet->totalPoints;
                if (gained > 0 && !marbles.empty() && marbles.back().marble)
                    marbles.back().credits.push_back(gained / wallet->Credited(1));
            },
            this);
    }
    /// Plays frames for up to seconds, watching every marble, until enough have drained.
    void Play(double seconds, int enoughDrained = 1 << 30) {
        for (double t = 0; t < seconds && Drained() < enoughDrained; t += kFrame) {
            Frame();
            for (RunMarble& m : marbles) {
                if (m.gone) continue;
                if (!m.marble) {
                    m.gone = true;
                    m.drained = m.record.reachedGoal;
                } else if (auto* ball = m.marble->GetComponent<tumblewick::TheBall>()) {
                    m.phased = m.phased || ball->phased;
                }
            }
            for (engine::GameObject* ball : engine.FindGameObjectsWithTag("ballTag")) {
                if (std::any_of(marbles.begin(), marbles.end(),
                                [ball](const RunMarble& m) { return m.marble.Get() == ball; }))
                    continue;
                marbles.emplace_back();
                marbles.back().marble = ball;
                ball->AddComponent<MarbleRecorder>().record = &marbles.back().record;
            }
        }
    }
    int Drained() const {
        return static_cast<int>(std::count_if(marbles.begin(), marbles.end(),
                                              [](const RunMarble& m) { return m.drained; }));
    }
    int Lost() const {
        return static_cast<int>(
            std::count_if(marbles.begin(), marbles.end(),
                          [](const RunMarble& m) { return m.gone && !m.drained; }));
    }

    tumblewick::Wallet* wallet = nullptr;
    std::deque<RunMarble> marbles;

private:
    double last_ = 0;
};

}  // namespace piecetest
