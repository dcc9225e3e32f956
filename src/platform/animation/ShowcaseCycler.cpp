/*
 * Parses the "name=value" texts once in Start, against the parameter types of the Animator on the
 * same object, and keeps the usable ones as settings. Update then writes those settings on each
 * frame and counts down to the next restart. The parameters go in before Restart runs, so a
 * restarted state meets them already set.
 */
#include "platform/animation/ShowcaseCycler.h"

#include <cstdlib>

#include "platform/animation/Animator.h"
#include "platform/animation/SpriteAnimation.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(ShowcaseCycler)

void ShowcaseCycler::Reflect(TypeBuilder<ShowcaseCycler>& t) {
    t.Field("parameters", &ShowcaseCycler::parameters)
        .Field("play", &ShowcaseCycler::play)
        .Field("trigger", &ShowcaseCycler::trigger)
        .Field("every", &ShowcaseCycler::every)
        .Field("firstAfter", &ShowcaseCycler::firstAfter);
}

void ShowcaseCycler::Start() {
    untilNext_ = firstAfter;
    Animator* animator = GetComponent<Animator>();
    for (const std::string& p : parameters) {
        const size_t eq = p.find('=');
        Setting s;
        // Splits at the first '='. Without one, substr takes the whole text as the name and the
        // value stays empty, which is refused below.
        s.name = p.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : p.substr(eq + 1);
        const auto type = animator ? animator->ParameterType(s.name) : std::nullopt;
        char* end = nullptr;
        // The test for an empty value matters: strtof and strtol would leave `end` at the
        // terminator and let it pass as 0.
        bool ok = type.has_value() && !value.empty();
        if (ok) {
            switch (*type) {
                case AnimatorParameterType::Float:
                    // The number must use up the whole value: "4" passes, while "4x" stops at the
                    // x and is refused.
                    s.f = std::strtof(value.c_str(), &end);
                    ok = *end == '\0';
                    break;
                case AnimatorParameterType::Int:
                    s.i = static_cast<int>(std::strtol(value.c_str(), &end, 10));
                    ok = *end == '\0';
                    break;
                case AnimatorParameterType::Bool:
                case AnimatorParameterType::Trigger:
                    ok = value == "true" || value == "false";
                    s.b = value == "true";
                    break;
            }
        }
        if (!ok) {
            Log::Warning(LogPrefix() + ": cannot set '" + p +
                         "' (no such parameter on its Animator, or a value of the wrong kind)");
            continue;
        }
        // Refused entries never get this far, so the cast back to the enum in Update does not meet
        // the -1 of an unset kind.
        s.kind = static_cast<int>(*type);
        settings_.push_back(std::move(s));
    }
}

void ShowcaseCycler::Update() {
    if (Animator* animator = GetComponent<Animator>()) {
        for (const Setting& s : settings_) {
            switch (static_cast<AnimatorParameterType>(s.kind)) {
                case AnimatorParameterType::Float:
                    animator->SetFloat(s.name, s.f);
                    break;
                case AnimatorParameterType::Int:
                    animator->SetInteger(s.name, s.i);
                    break;
                case AnimatorParameterType::Bool:
                    animator->SetBool(s.name, s.b);
                    break;
                case AnimatorParameterType::Trigger:
                    // "name=false" on a trigger is accepted but does nothing; "name=true" sets it
                    // again on each frame.
                    if (s.b) animator->SetTrigger(s.name);
                    break;
            }
        }
    }
    // Zero or less turns the restarts off, while the parameters above are still written.
    if (every <= 0) return;
    untilNext_ -= Time::deltaTime();
    if (untilNext_ > 0) return;
    // Adding keeps the overshoot, so the rhythm does not drift: with `every` at 1, a countdown
    // that ends at -0.03 goes on from 0.97.
    untilNext_ += every;
    Restart();
}

// An Animator takes precedence, even when `play` and `trigger` are both empty; the SpriteAnimation
// is then left alone.
void ShowcaseCycler::Restart() {
    if (Animator* animator = GetComponent<Animator>()) {
        if (!play.empty()) animator->Play(play);
        if (!trigger.empty()) animator->SetTrigger(trigger);
    } else if (SpriteAnimation* clip = GetComponent<SpriteAnimation>()) {
        clip->Play();
    }
}

}  // namespace ms
