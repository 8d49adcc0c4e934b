/*
 * Plays one quiz scenario by script from sign-in to the end popup. After sign-in a witness looks
 * at the scenes between frames and gathers what passes too quickly for the script, and the test
 * judges the collection once the script is over.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/graphics/graphic_manager.h"
#include "engine/models/model_object.h"
#include "engine/sound/sound.h"
#include "platform/store/files.h"
#include "tests/e2e/drive_script.h"
#include "tests/support/required.h"
#include "tests/support/screen.h"
#include "tests/support/trainee_fixture.h"

namespace orvale {
namespace {

// Notes what a script cannot wait for: the sounds, the model and the curtain.
struct Witness {
    void Watch() {
        for (const Sound* sound : Scenes().FindAll<Sound>()) {
            if (sound->Source().IsPlaying()) sounds.insert(sound->GetNode().Name());
        }
        if (const ModelObject* model = Scenes().Find<ModelObject>()) {
            // The exchange runs only once the angle is passed and yields the old value, so one
            // screenshot is taken, in the first such frame.
            if (model->GetNode().Euler().y > 70 && !std::exchange(modelTurned, true)) SaveScreenshot("quiz-model.png");
        }
        // Once black has been seen, the note stays, although the curtain opens again.
        fadedToBlack |= GraphicManager::Instance().Fade().GetColor() == kBlack;
    }

    std::set<std::string> sounds;
    bool modelTurned = false;
    bool fadedToBlack = false;
};

TEST(QuizScript, PlaysFromTheListToTheEndPopup) {
    TraineeFixture trainee;
    trainee.cloud.PublishSamples({"quiz"});
    ASSERT_TRUE(trainee.SignIn());
    Witness witness;
    trainee.app.clock.step = 1.0 / 32;
    trainee.app.betweenFrames = [&] { witness.Watch(); };

    ASSERT_TRUE(trainee.app.Drive(Required(ReadTextFile(DriveScript("quiz.drive")))));
    EXPECT_THAT(witness.sounds, testing::UnorderedElementsAre("tap", "wrong", "right", "finish"));
    EXPECT_TRUE(witness.modelTurned);
    EXPECT_TRUE(witness.fadedToBlack);
    // The search includes inactive nodes, so a model that is merely hidden would fail here.
    EXPECT_FALSE(Scenes().Find<ModelObject>(Lookup::IncludeInactive));
}

}  // namespace
}  // namespace orvale
