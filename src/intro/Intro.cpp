/*
 * Builds the intro's console script as a list of timed steps and plays it frame by frame against
 * the backend clock. PopulateConsoleAction fills actions and resets the runner. Each RunIntroStep
 * call subtracts the elapsed time from remaining and updates the current step; once its time is
 * up, it ends and frees that step and starts the next. StepMayDraw tells the screen whether the
 * coming call may draw, and DrawSplash is what the three splash steps call.
 */
#include "intro/Intro.h"

#include <string>

#include <GL/glew.h>

#include "platform/Backend.h"
#include "intro/ConsoleChanges.h"
#include "render/IndexedMesh.h"
#include "render/Material.h"
#include "render/Texture.h"

namespace {

const glm::vec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const glm::vec4 kYellow(1.0f, 1.0f, 0.0f, 1.0f);
const glm::vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);
const glm::vec4 kBlue(0.0f, 0.5f, 1.0f, 1.0f);
constexpr const char16_t* kFailure = u"---------------- CATASTROPHIC FAILURE ----------------";

// The runner's lead-in: the first step waits this long, whatever its duration.
constexpr double kLeadIn = 3.0;

} // namespace

void Intro::PopulateConsoleAction()
{
    // Resetting the runner as well lets the script be rebuilt and replayed from its lead-in.
    actions.clear();
    current = 0;
    remaining = 0.0;
    clockStarted = false;
    auto Add = [this](std::unique_ptr<IntroAction> action) { actions.push_back(std::move(action)); };
    auto Text = [&Add](float duration, std::vector<TextSpan> spans) {
        Add(MakeTextAction(duration, std::move(spans), kIntroFont));
    };
    auto Splash = [this, &Add](int index) {
        // Only the update hook is set, so the picture is drawn on every frame of the four seconds
        // and MayDraw is true for the step.
        Add(MakeLambdaAction(4.0f, nullptr, nullptr, [this, index](ConsoleLines&, float) { DrawSplash(index); }));
    };

    // Step 1 is never started: it only holds the lead-in.
    Text(1.0f, {{kWhite, u" "}}); // 1
    Splash(0); // 2
    Splash(1); // 3
    Splash(2); // 4
    Text(1.0f, {{kWhite, u"ALERT: Anomalous behavior detected in"}, {kBlue, u" System Logs"}}); // 5
    Text(0.5f, {{kWhite, u"[WARNING] Unexplained glitches and system malfunctions observed..."}}); // 6
    Text(0.5f, {{kWhite, u"Dispatching SeeNoEvil.exe..."}}); // 7
    Text(0.5f, {{kWhite, u"[SeeNoEvil.exe] Hello world! : V4.564, Rev4"}}); // 8
    Text(0.5f, {{kWhite, u"Initiating emergency response procedures..."}}); // 9
    Text(0.5f, {{kYellow, u"[WARNING] Anomalies consistent with ghostly interference..."}}); // 10
    Text(0.1f, {{kYellow, u"Unrecognised internal error"}}); // 11
    Text(0.1f, {{kYellow, u"Swapspace compromised"}}); // 12
    Text(1.0f, {{kWhite, u"Initiating spectral analysis..."}}); // 13
    // Scrambles what is printed so far for half a second, then puts the texts back.
    Add(MakeChangeAction(0.5f, &ScrambleConsole, true)); // 14
    Text(0.1f, {{kWhite, u"****** Breach Map ******"}}); // 15
    Text(0.1f, {{kWhite, u"*               ->[]<- *"}}); // 16
    Text(0.1f, {{kWhite, u"*     @                *"}}); // 17
    Text(0.1f, {{kWhite, u"*                      *"}}); // 18
    Text(0.1f, {{kWhite, u"*         &            *"}}); // 19
    Text(0.1f, {{kWhite, u"*                  D   *"}}); // 20
    Text(0.1f, {{kWhite, u"*                      *"}}); // 21
    Text(0.1f, {{kWhite, u"*      MN              *"}}); // 22
    Text(0.1f, {{kWhite, u"*                $     *"}}); // 23
    Text(0.1f, {{kWhite, u"*                      *"}}); // 24
    Text(0.1f, {{kWhite, u"************************"}}); // 25
    Text(2.0f, {{kWhite, u"Running diagnostics..."}}); // 26
    // The staircase lasts two seconds before the saved texts are put back.
    Add(MakeChangeAction(2.0f, &TruncateDiagnostics, true)); // 27
    Text(0.1f, {{kWhite, u""}}); // 28
    Text(0.1f, {{kWhite, u"|-------------------------I-----| mhz"}}); // 29
    Text(0.1f, {{kWhite, u"|----I--------------------------| Rad/s"}}); // 30
    Text(0.1f, {{kWhite, u"|-------------------I-----------| 65/24 U/D"}}); // 31
    Text(0.1f, {{kWhite, u"|-----------I-------------------| TeraFlops"}}); // 32
    Text(0.1f, {{kWhite, u"|-----------------------------I-| % you will die"}}); // 33
    Text(1.0f, {{kWhite, u""}}); // 34
    Text(0.5f, {{kBlue, u"Attempting exorcism routines..."}}); // 35
    Text(0.5f, {{kRed, u"Emergency response failed! Ghost entity bypassing safeguards..."}}); // 36
    Text(0.5f, {{kYellow, u"Error: Irregular data patterns indicative of paranormal interference... [EMERGENCY OVERRIDE]"}}); // 37
    Text(0.5f, {{kRed, u"[ERROR] Systems compromised! Prepare for spectral intrusion..."}}); // 38
    Text(0.5f, {{kWhite, u"So Long, and thanks for all the files"}}); // 39
    Text(0.5f, {{kWhite, u"Error: Unable to locate source of anomaly... [EMERGENCY OVERRIDE]"}}); // 40
    Text(0.5f, {{kWhite, u"Running ghost containment protocols..."}}); // 41
    Text(0.1f, {{kRed, kFailure}}); // 42
    // Every line, including the one just printed, reads the failure text; this and the next four
    // changes keep what they leave.
    Add(MakeChangeAction(1.0f, std::u16string(kFailure))); // 43
    // Three scrambles one second apart; each runs only when its step starts, so the noise holds
    // still for its second.
    for (int i = 0; i < 3; ++i)
        Add(MakeChangeAction(1.0f, &ScrambleConsole, false)); // 44 to 46
    // A one-second hold.
    Add(MakeChangeAction(1.0f, [](ConsoleLines&) {}, false)); // 47
    for (int i = 0; i < 5; ++i)
        Text(0.1f, {{kWhite, u""}}); // 48 to 52
    Text(0.1f, {{kWhite, u"                      __________  "}}); // 53
    Text(0.1f, {{kWhite, u"                     /   ,,____,,   \\:."}}); // 54
    Text(0.1f, {{kWhite, u"                     |__| [][][] |__|:  :"}}); // 55
    Text(0.1f, {{kWhite, u"                      /  [][][]  \\   :  :"}}); // 56
    Text(0.1f, {{kWhite, u"                     /   [][][]   \\   :  :   "}, {kWhite, u"Home is Calling..."}}); // 57
    Text(0.1f, {{kWhite, u"                    /    [][][]    \\   .."}}); // 58
    Text(0.1f, {{kWhite, u"                    |____________|"}}); // 59
    for (int i = 0; i < 5; ++i)
        Text(0.1f, {{kWhite, u""}}); // 60 to 64
    Text(1.0f, {{kWhite, u""}}); // 65
}

bool Intro::RunIntroStep(ConsoleLines& lines)
{
    if (current >= actions.size())
        return true;
    const double now = CurrentBackend().GetTime();
    if (!clockStarted) {
        clockStarted = true;
        lastTime = now;
        remaining = kLeadIn;
    }
    remaining -= now - lastTime;
    lastTime = now;

    IntroAction& action = *actions[current];
    // Progress is the share of the duration already spent, e.g. 0.6 for a 0.5 s step with 0.2 s
    // left; during the lead-in it is below 0 (1 − 3 = −2 at first for step 1), and it can pass 1
    // on the frame the time runs out.
    action.Update(lines, static_cast<float>((action.duration - remaining) / action.duration));
    if (remaining <= 0.0) {
        action.End(lines);
        // Freeing the ended step leaves a null slot, which StepMayDraw skips.
        actions[current].reset();
        ++current;
        // The overshoot is dropped, so a long frame delays the script instead
        // of skipping steps: every step lasts at least one frame.
        if (current < actions.size()) {
            // The next step starts in this same call, but its first Update waits for the next
            // frame.
            actions[current]->Start(lines);
            remaining = actions[current]->duration;
        }
    }
    return false;
}

bool Intro::StepMayDraw() const
{
    // One RunIntroStep can end the current step and start the next, so both are checked.
    for (size_t i = current; i < actions.size() && i <= current + 1; ++i)
        if (actions[i] && actions[i]->MayDraw())
            return true;
    return false;
}

void Intro::DrawSplash(int index) const
{
    // Any index outside 0 to 2 finds no picture and draws nothing.
    Texture* picture = index >= 0 && index < 3 ? splash.pictures[index] : nullptr;
    if (!splash.material || !splash.quad || !picture)
        return;
    glDisable(GL_DEPTH_TEST);
    picture->BindToSlot(0);
    // Height over width keeps the picture's shape: an 800 × 400 picture gives aspect 0.5 and scale
    // (0.5, 0.25); a zero width falls back to 1.
    const float aspect = picture->size.x > 0 ? static_cast<float>(picture->size.y) / picture->size.x : 1.0f;
    splash.material->SetVec2("scale", glm::vec2(0.5f, 0.5f * aspect));
    splash.material->SetVec2("position", glm::vec2(0.0f, 0.0f));
    splash.material->SetFloat("rotation", 0.0f);
    splash.material->Bind();
    splash.quad->Draw();
}
